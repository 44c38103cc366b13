#pragma once

#include "colors/EditColorModel.h"
#include "core/SavedStampsModel.h"

#include <zuvo/addin.h>

#include <QString>
#include <QStringList>

namespace zuvo {

// The stamp form's state and its Save and Cancel rules, apart from the
// window. A form's result (whether Save ran in edit mode, the stamp it made)
// is its own, so an opener never reads another form's. Main thread only.
class StampFormModel {
public:
    static constexpr char InvalidNameMessage[] = "Invalid Stamp Name! Please enter a valid name to continue.";
    static constexpr char DuplicateNameMessage[] = "Stamp Name already exists.";

    // An empty name always opens the form for a new stamp. The position and
    // design start as the stamp's; the design is selected only when it is
    // one of designs.
    StampFormModel(QString stampName, StampModelRef stampModel, EditColorModel fill, EditColorModel outline,
                   EditColorModel text, bool editMode, ZuvoApplyStampCallback model, QStringList designs);

    QString stampName;                 // exactly as typed; stored untrimmed
    StampModelRef stampModel;          // the stamp opened; never changed
    StampPosition selectedStampPosition = StampPosition::topRight;
    QStringList imagesList;
    QString selectedImageName;
    EditColorModel fillColorModel;
    EditColorModel outlineColorModel;
    EditColorModel textColorModel;
    bool editMode = false;
    ZuvoApplyStampCallback model = nullptr;

    // What Save made: the stamp (once the name was valid) and, in edit mode,
    // that Save ran. Cancel clears winRes.
    StampModelRef newStampModel;
    bool winRes = false;

    enum class SaveOutcome {
        InvalidName, // a message; the form stays open
        Duplicate,   // add mode: a message, nothing stored; the form closes
        Added,       // add mode: stored; the completion runs, the form closes
        Edited,      // edit mode: the completion runs, the form closes
    };
    // The save rules: in add mode the new stamp is appended to the saved list
    // and the settings written here.
    SaveOutcome save();
    void cancel() { winRes = false; }

    // "fill", "outline", anything else the text colour.
    EditColorModel& colorModel(const QString& type);
    void selectDesign(const QString& design) { selectedImageName = design; }
};

} // namespace zuvo
