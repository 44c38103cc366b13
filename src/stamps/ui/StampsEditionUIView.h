#pragma once

#include "platform/WindowStyle.h"

#include <zuvo/addin.h>

#include <QList>
#include <QWidget>

class QPushButton;

namespace zuvo {

// The pop-up over a stamp selected on a slide. With edit 1 it offers the
// three removals ("Delete from slide", "Delete from deck", "Delete all
// stamps from deck", 640 x 50), which close it and report 2, 3 or 4 to
// remove_callback; otherwise "Remove" (the command "btnRemoveStamp", the
// pop-up stays) and "Edit" (closes, then "btnEditStamp"), 240 x 50. Escape
// closes it, Return does nothing, while its window has the keys. Main
// thread only.
class StampsEditionUIView : public QWidget {
    Q_OBJECT
public:
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

    StampsEditionUIView(int32_t edit, QString stampName, ZuvoApplyStampCallback model,
                        ZuvoStampRemoveCallback remove_callback, QWidget* parent = nullptr);

    int32_t edit() const { return mode; }
    QString stampName() const { return name; }
    QList<QPushButton*> buttons() const { return choices; }

    void delete_from_slide_func() { removeWith(2); }
    void delete_from_deck_func() { removeWith(3); }
    void delete_all_func() { removeWith(4); }
    void remove_func();
    void edit_func();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void removeWith(int32_t code);
    void close();
    void startKeys();
    void windowClosing();

    int32_t mode;
    QString name;
    ZuvoApplyStampCallback model;
    ZuvoStampRemoveCallback removeCallback;
    QList<QPushButton*> choices;
    quint64 keyRegistration = 0;
    bool watchingWindow = false;
    bool closed = false;
};

} // namespace zuvo
