/*
 * Table-driven checks of pure StaticHelper functions that turn a home folder, a version string or
 * a machine name into fixed forms. Each table pairs an input with the exact expected output. The
 * tables cover short, empty and malformed inputs.
 */
#include "core/Paths.h"

#include <gtest/gtest.h>

#include <array>

namespace StaticHelper = zuvo::StaticHelper;

struct HomeCase {
    const char* home;
    const char* library;
};

class LibraryPathForHome : public ::testing::TestWithParam<HomeCase> {};

TEST_P(LibraryPathForHome, TakesTheTwoFoldersBelowTheRoot)
{
    EXPECT_EQ(StaticHelper::LibraryPathForHome(QString::fromUtf8(GetParam().home)), QString::fromUtf8(GetParam().library));
}

// The first two folders below the root are kept and Library is appended, so a container home
// collapses to /Users/name/Library. A shorter path keeps itself, and a trailing slash adds no
// empty folder.
INSTANTIATE_TEST_SUITE_P(
    Table, LibraryPathForHome,
    ::testing::Values(HomeCase{"/Users/name", "/Users/name/Library"},
                      HomeCase{"/Users/name/Library/Containers/com.host/Data", "/Users/name/Library"},
                      HomeCase{"/home/ana/", "/home/ana/Library"},
                      HomeCase{"/root", "/root/Library"}, // too shallow: that folder itself
                      HomeCase{"/", "/Library"}));

struct VersionCase {
    const char* text;
    const char* version;
};

class NormalizeVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(NormalizeVersion, FourPartsPaddedOrCut)
{
    EXPECT_EQ(StaticHelper::NormalizeVersion(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().version));
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeVersion,
                         ::testing::Values(VersionCase{"2.5", "2.5.0.0"}, VersionCase{"1.2.3.4.5", "1.2.3.4"},
                                           VersionCase{"", "0.0.0.0"}, VersionCase{"1..2", "1.2.0.0"},
                                           VersionCase{"10.0.1.7", "10.0.1.7"}));

struct MachineCase {
    QByteArray machine;
    const char* architecture;
};

class ArchitectureForMachine : public ::testing::TestWithParam<MachineCase> {};

TEST_P(ArchitectureForMachine, NamesTheProcessorFamily)
{
    EXPECT_EQ(StaticHelper::ArchitectureForMachine(GetParam().machine), QString::fromUtf8(GetParam().architecture));
}

// Only x86_64 and i386 give x64, and only arm64 gives arm64; aarch64 and empty input give unknown.
// The eight-byte case embeds two zero bytes that are skipped.
INSTANTIATE_TEST_SUITE_P(Table, ArchitectureForMachine,
                         ::testing::Values(MachineCase{"x86_64", "x64"}, MachineCase{"i386", "x64"},
                                           MachineCase{"arm64", "arm64"}, MachineCase{"aarch64", "unknown"},
                                           MachineCase{QByteArray("x86_\0\0" "64", 8), "x64"}, // zero bytes skipped
                                           MachineCase{"", "unknown"}));

struct VersionNumbersCase {
    const char* text;
    VersionStruct numbers;
};

class VersionNumbers : public ::testing::TestWithParam<VersionNumbersCase> {};

TEST_P(VersionNumbers, FillsTheFourFields)
{
    const VersionStruct v = StaticHelper::VersionNumbers(QString::fromUtf8(GetParam().text));
    const VersionStruct& e = GetParam().numbers;
    // Comparing arrays reports all four fields in one failure message.
    EXPECT_EQ((std::array{v.Major, v.Minor, v.Build, v.Revision}), (std::array{e.Major, e.Minor, e.Build, e.Revision}));
}

// As in NormalizeVersion, empty parts are dropped. A part that is not a whole int32, such as x, 2b
// or 2147483648, becomes 0, while -2147483648 fits. Blanks around the text give all zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionNumbers,
    ::testing::Values(VersionNumbersCase{"99.99.99.99", {99, 99, 99, 99}}, VersionNumbersCase{"1.4", {1, 4, 0, 0}},
                      VersionNumbersCase{"1.2.3.4.5", {1, 2, 3, 4}}, VersionNumbersCase{"1..2", {1, 2, 0, 0}},
                      VersionNumbersCase{"+7.-3.x.2b", {7, -3, 0, 0}}, VersionNumbersCase{"", {0, 0, 0, 0}},
                      VersionNumbersCase{"2147483647.2147483648.-2147483648.-", {2147483647, 0, INT32_MIN, 0}},
                      VersionNumbersCase{" 1.2 ", {0, 0, 0, 0}}));
