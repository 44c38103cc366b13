#include "StaticHelper.h"

#include <gtest/gtest.h>

using zuvo::StaticHelper;

struct HomeCase {
    const char* home;
    const char* library;
};

class LibraryPathForHome : public ::testing::TestWithParam<HomeCase> {};

TEST_P(LibraryPathForHome, TakesTheTwoFoldersBelowTheRoot)
{
    EXPECT_EQ(StaticHelper::LibraryPathForHome(QString::fromUtf8(GetParam().home)), QString::fromUtf8(GetParam().library));
}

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

INSTANTIATE_TEST_SUITE_P(Table, ArchitectureForMachine,
                         ::testing::Values(MachineCase{"x86_64", "x64"}, MachineCase{"i386", "x64"},
                                           MachineCase{"arm64", "arm64"}, MachineCase{"aarch64", "unknown"},
                                           MachineCase{QByteArray("x86_\0\0" "64", 8), "x64"}, // zero bytes skipped
                                           MachineCase{"", "unknown"}));
