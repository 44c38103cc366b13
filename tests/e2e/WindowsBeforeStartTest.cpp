// A plain C caller that shows windows before InitializeAddin: there is no
// application object for them yet, so nothing is shown and the process
// goes on.
#include "E2E.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

int spacingReports = 0;
int uninstallCalls = 0;
void Uninstall()
{
    ++uninstallCalls;
}
void SpacingChanged(int32_t, VbaBool)
{
    ++spacingReports;
}

int slideSizeCalls = 0;
void SlideSizeApplied(int32_t, double, double, int32_t, int32_t)
{
    ++slideSizeCalls;
}

} // namespace

TEST(WindowsBeforeStart, ShowNothingAndDoNotEndTheProcess)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const std::u16string text = u"text";
    ZUVO_EXPORT_FN(showZuvoMsgBox)(text.c_str(), text.c_str(), 1, 1);
    ZUVO_EXPORT_FN(popup)();
    ZUVO_EXPORT_FN(showLoader)();
    ZUVO_EXPORT_FN(showInstallerLoader)();
    ZUVO_EXPORT_FN(closeLoader)();
    ZUVO_EXPORT_FN(closeInstallerLoader)();
    ZUVO_EXPORT_FN(showReleaseNotes)();
    EXPECT_EQ(ZUVO_EXPORT_FN(getZuvoMsgBox)(), -1);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowChangeMatrixSpacing)(100, 50, SpacingChanged), -1);
    EXPECT_EQ(spacingReports, 0);
    float value = -7;
    int32_t type = -7, relPos = -7, options = -7;
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowMagicResize)(&value, &type, &relPos, &options, 144, 72), -1);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(type + relPos + options, -21);
    ZUVO_EXPORT_FN(showResizeSlides)(3, 8.27, 11.69, SlideSizeApplied);
    EXPECT_EQ(slideSizeCalls, 0);
    // The colour tools: no picker, and Edit Colors parks nothing to fetch.
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowColorPicker)(), -1);
    const EditColorsColorStruct colours[] = {{0x336699, 1, 1}, {0x336699, 2, 4}};
    const int32_t themes[10] = {};
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowEditColor)(1, 2, 0, colours, 2, themes), 0);
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowEditColor)(1, 2, 0, nullptr, 2, themes), -1);
    int32_t from = -7, to = -7, roles = -7, newColor = -7;
    int32_t changed[2] = {-7, -7};
    EXPECT_EQ(ZUVO_EXPORT_FN(EditColorGetResult)(&from, &to, &roles, &newColor, changed), -1);
    EXPECT_EQ(from + to + roles + newColor + changed[0] + changed[1], -42);
    // Returns at once, reading and writing no settings.
    ZUVO_EXPORT_FN(ShowSettings)(0, Uninstall);
    ZUVO_EXPORT_FN(ShowSettings)(2, nullptr);
    EXPECT_EQ(uninstallCalls, 0);
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("/UserSettings.json"))));
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}
