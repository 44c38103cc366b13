#pragma once

#include "platform/EventMonitor.h"
#include "sharing/ReferAFriendState.h"

#include <QColor>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace zuvo {

// The icon button of the panel's rows: a symbol ("plus", "multiply") in
// primaryColor, secondaryColor while the pointer is over it.
class HoverButton : public QPushButton {
    Q_OBJECT
public:
    HoverButton(std::function<void()> action, const QString& imageName, const QColor& primaryColor,
                const QColor& secondaryColor, QWidget* parent = nullptr);

    bool isHovered() const { return hovered; }
    QColor shownColor() const { return hovered ? secondaryColor : primaryColor; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle();

    QString imageName;
    QColor primaryColor;
    QColor secondaryColor;
    bool hovered = false;
};

// The refer-a-friend panel's content: title, the address rows and the entry
// row, the error area, the progress bar, "Send Referral" and "Cancel". Its
// key monitor (Return sends and passes the key on, Escape closes and is
// swallowed) lives from its construction until its window closes.
class ReferAFriend : public QWidget {
    Q_OBJECT
public:
    explicit ReferAFriend(QWidget* parent = nullptr);
    ~ReferAFriend() override;

    ReferAFriendState& state() { return model; }
    static QColor backColor();

    // The fields and controls, for the tests and the script.
    QLineEdit* entryField() const { return entry; }
    QList<QLineEdit*> rowFields() const;
    QScrollArea* listArea() const { return list; }
    QProgressBar* progressBar() const { return bar; }
    QLabel* errorLabel() const { return error; }
    bool hasKeyMonitor() const { return keyMonitor.isValid(); }
    // Removes the key monitor; its window closing does this.
    void stopKeyMonitor();

    // The "Send Referral" button and Return.
    void sendReferral();
    // "Cancel", Escape, a successful send: UIHelper::CloseView.
    void cancel();

    static constexpr int ContentWidth = 500;
    static constexpr int ContentHeight = 300;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void rebuildRows();
    void refresh();
    void scrollToLastRow();

    ReferAFriendState model;
    EventMonitor::Handle keyMonitor;
    QScrollArea* list = nullptr;
    QVBoxLayout* rows = nullptr;
    QLineEdit* entry = nullptr;
    QWidget* errorArea = nullptr;
    QLabel* error = nullptr;
    QProgressBar* bar = nullptr;
};

} // namespace zuvo
