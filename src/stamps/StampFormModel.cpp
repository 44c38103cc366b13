/*
 * Holds the stamp form's choices and turns them into a stamp on save. The window reads and writes
 * the public fields and acts on the outcome that save returns.
 */
#include "stamps/StampFormModel.h"

#include "colors/ColorIntegers.h"
#include "stamps/StampsHelper.h"

namespace zuvo {

// A null stamp becomes a fresh default record. Edit mode is kept only with a non-empty name, so an
// empty name always gives an add-mode form.
StampFormModel::StampFormModel(QString stampName, StampModelRef stampModel, EditColorModel fill,
                               EditColorModel outline, EditColorModel text, bool editMode,
                               ZuvoApplyStampCallback model, QStringList designs)
    : stampName(std::move(stampName)), stampModel(stampModel ? std::move(stampModel) : std::make_shared<StampModel>()),
      imagesList(std::move(designs)), fillColorModel(std::move(fill)), outlineColorModel(std::move(outline)),
      textColorModel(std::move(text)), editMode(editMode && !this->stampName.isEmpty()), model(model)
{
    selectedStampPosition = this->stampModel->position;
    // A design missing from the scanned list leaves no cell selected.
    if (imagesList.contains(this->stampModel->design))
        selectedImageName = this->stampModel->design;
}

StampFormModel::SaveOutcome StampFormModel::save()
{
    if (!StampsHelper::IsValidStampName(stampName))
        return SaveOutcome::InvalidName;
    // Built before the mode branch, so edit, duplicate and added saves all leave the stamp in
    // newStampModel.
    newStampModel = std::make_shared<StampModel>(stampName, selectedStampPosition, selectedImageName,
                                                 ToOle(fillColorModel.getSelectedColor()),
                                                 ToOle(outlineColorModel.getSelectedColor()),
                                                 ToOle(textColorModel.getSelectedColor()));
    // Edit mode stores nothing here; the opener's completion stores the edit.
    if (editMode) {
        winRes = true;
        return SaveOutcome::Edited;
    }
    // The duplicate test uses canonical-equivalent names and runs before anything is appended.
    if (StampsHelper::IsStampNameExists(stampName))
        return SaveOutcome::Duplicate;
    StampsHelper::AddStamp(newStampModel);
    return SaveOutcome::Added;
}

EditColorModel& StampFormModel::colorModel(const QString& type)
{
    if (type == QLatin1String("fill"))
        return fillColorModel;
    if (type == QLatin1String("outline"))
        return outlineColorModel;
    return textColorModel;
}

} // namespace zuvo
