#pragma once

#include "colors/EditColorModel.h"
#include "platform/WindowStyle.h"
#include "stamps/StampFormModel.h"

#include <zuvo/addin.h>

#include <QWidget>

#include <array>

class QComboBox;

namespace zuvo {

class StampForm;
class StampPictureButton;
class ZuvoMsgBoxUI;

// The stamp picker: a menu of the saved stamps and three icon buttons in a
// row of 400 x 50. Apply closes it and asks "Current Slide" or "All Slides"
// before handing the stamp to the apply callback; delete removes the stamp
// and writes the settings; edit opens the stamp form beside it. Each action
// reads the saved list as the settings hold it at that moment. Return
// applies and Escape closes while the picker's own window has the keys.
// Main thread only.
class InsertStampUI : public QWidget {
    Q_OBJECT
public:
    static constexpr StyleMask WindowStyle = titled | fullSizeContentView | closable;
    static constexpr int Width = 400;
    static constexpr int Height = 50;

    // models: fill, outline, text.
    InsertStampUI(std::array<EditColorModel, 3> models, ZuvoApplyStampCallback model, QWidget* parent = nullptr);
    ~InsertStampUI() override;

    QComboBox* menu() const { return stampMenu; }
    QString SelectedItem() const { return selected; }
    QStringList pickerItems() const { return items; }
    StampPictureButton* applyButton() const { return applyBtn; }
    StampPictureButton* deleteButton() const { return deleteBtn; }
    StampPictureButton* editButton() const { return editBtn; }

    void add_stamp();
    void delete_stamp();
    // Opens the form and returns it (nullptr when no window can be shown).
    StampForm* edit_stamp();

    // The message box of the last apply.
    static ZuvoMsgBoxUI* lastMessageBox();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(const QString& select);
    void close();
    void startKeys();
    void windowClosing();

    std::array<EditColorModel, 3> models;
    ZuvoApplyStampCallback model;
    QComboBox* stampMenu = nullptr;
    StampPictureButton* applyBtn = nullptr;
    StampPictureButton* deleteBtn = nullptr;
    StampPictureButton* editBtn = nullptr;
    QStringList items;
    QString selected;
    quint64 keyRegistration = 0;
    bool watchingWindow = false;
    bool closed = false;
};

} // namespace zuvo
