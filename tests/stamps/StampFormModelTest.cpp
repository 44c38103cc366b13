// The stamp form's save rules over the real settings store.
#include "core/Paths.h"
#include "core/SettingsHelper.h"
#include "stamps/StampFormModel.h"
#include "stamps/StampsHelper.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Each test starts from freshly saved default settings, so the stored list begins with the seven
// default stamps that the counts below start from.
class StampForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user data folder must exist before SaveSettings writes into it.
        ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
        SettingsHelper::SetCurrent(SettingsModel());
        SettingsHelper::SaveSettings();
    }

    // Builds a form from the stamp found under the name, with fixed fill, outline and text colours
    // and three offered designs. An empty name still yields add mode; see AnEmptyNameAlwaysAdds.
    static StampFormModel Form(const QString& name, bool editMode)
    {
        const StampLookup lookup = StampsHelper::GetStampModelFromSettings(name);
        EditColorModel fill, outline, text;
        fill.setSelectedColor(QColor(163, 201, 98));
        outline.setSelectedColor(Qt::white);
        text.setSelectedColor(Qt::white);
        return StampFormModel(name, lookup.stamp, fill, outline, text, editMode, nullptr,
                              {"Stamp_1", "Stamp_2", "Stamp_3"});
    }

    static std::vector<StampModelRef> Stored()
    {
        // Reloading first makes the tests read what save wrote to the store, not only the
        // in-memory model.
        SettingsHelper::ReloadSettings();
        return SettingsHelper::Current().savedStampsModel->stampsList;
    }
};

} // namespace

TEST_F(StampForm, PresetsPositionAndDesignFromTheStamp)
{
    StampFormModel form = Form("Review", true);
    EXPECT_TRUE(form.editMode);
    // The default "Review" stamp sits at top right with design Stamp_3, which is one of the
    // offered designs.
    EXPECT_EQ(form.selectedStampPosition, StampPosition::topRight);
    EXPECT_EQ(form.selectedImageName, "Stamp_3");
    // "Stamp_9" is not among the offered designs, so no design is preselected.
    StampFormModel unknownDesign("X", std::make_shared<StampModel>("X", "Stamp_9"), {}, {}, {}, true, nullptr,
                                 {"Stamp_1"});
    EXPECT_EQ(unknownDesign.selectedImageName, "");
}

TEST_F(StampForm, AnEmptyNameAlwaysAdds)
{
    // editMode is passed as true, yet the empty name turns the form into an add.
    EXPECT_FALSE(Form("", true).editMode);
}

class InvalidName : public StampForm, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(InvalidName, StoresNothingAndKeepsTheFormOpen)
{
    // The name is set after construction so that only the save rule is under test; the store must
    // keep its seven defaults.
    StampFormModel form = Form("", false);
    form.stampName = QString::fromUtf16(GetParam());
    EXPECT_EQ(form.save(), StampFormModel::SaveOutcome::InvalidName);
    EXPECT_EQ(form.newStampModel, nullptr);
    EXPECT_EQ(Stored().size(), 7u);
}

// The no-break space counts as blank, just like ordinary spaces, tabs and newlines.
INSTANTIATE_TEST_SUITE_P(Names, InvalidName, ::testing::Values(u"", u"   ", u"\t\n", u"\u00a0"));

TEST_F(StampForm, AddStoresTheUntrimmedNameWithTheChosenValues)
{
    StampFormModel form = Form("", false);
    form.stampName = " Ready";
    form.selectedStampPosition = StampPosition::center;
    form.selectDesign("Stamp_2");
    // colorModel returns a reference, so setting the colour here changes what save stores.
    form.colorModel("outline").setSelectedColor(QColor(0, 0, 255));
    EXPECT_EQ(form.save(), StampFormModel::SaveOutcome::Added);
    // An add leaves winRes false; only an edit sets it.
    EXPECT_FALSE(form.winRes);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 8u);
    const StampModel& added = *stored.back();
    EXPECT_EQ(added.name, " Ready");
    EXPECT_EQ(added.position, StampPosition::center);
    EXPECT_EQ(added.design, "Stamp_2");
    EXPECT_EQ(added.fillColor, 6474147); // 0xA3C962 read as RRGGBB, stored as BBGGRR
    // QColor(0, 0, 255) is 0x0000FF as RRGGBB, which is stored as BBGGRR 0xFF0000. White,
    // 16777215, reads the same in either order.
    EXPECT_EQ(added.outlineColor, 0xFF0000);
    EXPECT_EQ(added.textColor, 16777215);
}

TEST_F(StampForm, ADuplicateNameStoresNothing)
{
    StampFormModel form = Form("", false);
    form.stampName = "Review";
    // The refused stamp is still built into newStampModel, but the store keeps seven.
    EXPECT_EQ(form.save(), StampFormModel::SaveOutcome::Duplicate);
    ASSERT_NE(form.newStampModel, nullptr);
    EXPECT_EQ(Stored().size(), 7u);
    form.stampName = "review"; // exact comparison: a new name
    EXPECT_EQ(form.save(), StampFormModel::SaveOutcome::Added);
    EXPECT_EQ(Stored().size(), 8u);
}

TEST_F(StampForm, EditOnlyBuildsTheStampAndMarksSave)
{
    StampFormModel form = Form("Review", true);
    form.stampName = "Draft"; // edits skip the duplicate check
    // An edit builds the renamed stamp and sets winRes, but the store still holds seven unchanged
    // entries.
    EXPECT_EQ(form.save(), StampFormModel::SaveOutcome::Edited);
    EXPECT_TRUE(form.winRes);
    EXPECT_EQ(form.newStampModel->name, "Draft");
    EXPECT_EQ(Stored().size(), 7u);
    // cancel clears the winRes flag that the edit set.
    form.cancel();
    EXPECT_FALSE(form.winRes);
}

TEST_F(StampForm, ColourModelsByType)
{
    StampFormModel form = Form("", false);
    EXPECT_EQ(&form.colorModel("fill"), &form.fillColorModel);
    EXPECT_EQ(&form.colorModel("outline"), &form.outlineColorModel);
    EXPECT_EQ(&form.colorModel("text"), &form.textColorModel);
    // A type matching neither "fill" nor "outline" exactly, such as "Fill", gets the text model.
    EXPECT_EQ(&form.colorModel("Fill"), &form.textColorModel);
}
