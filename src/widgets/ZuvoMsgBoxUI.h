#pragma once

#include "widgets/MsgBoxHighlight.h"

#include <QImage>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace zuvo {

// The program's message box: a dark rounded panel 400 points wide with an
// icon, a title, a message and one or two buttons, shown in a modal window
// of its own. Its answer goes to ZuvoMsgBoxUI::result: 1 for the primary
// button, 0 for any other way the box was answered or dismissed.
//
// While it is on screen the box takes Escape, Return, Left and Right through
// the window key monitor; the pointer highlights the button under it. Main
// thread only.
class ZuvoMsgBoxUI : public QWidget {
    Q_OBJECT
    // True from the moment the box's keys are monitored until it is
    // answered or closed.
    Q_PROPERTY(bool takesKeys READ takesKeys)
public:
    static constexpr int Width = 400;

    // alertType 1 shows the info icon, any other value the warning icon. An
    // empty secondaryButtonTitle gives a box with the primary button alone.
    // completion runs when a button or Return answers the box.
    ZuvoMsgBoxUI(QString title, QString message, int64_t alertType, QString primaryButtonTitle,
                 QString secondaryButtonTitle, std::function<void()> completion = {}, QWidget* parent = nullptr);
    ~ZuvoMsgBoxUI() override;

    QString title() const { return heading; }
    QString message() const { return body; }
    int64_t alertType() const { return type; }
    QString primaryButtonTitle() const { return primaryTitle; }
    QString secondaryButtonTitle() const { return secondaryTitle; }
    bool primaryHovered() const { return highlight.primaryHovered(); }
    bool secondaryHovered() const { return highlight.secondaryHovered(); }
    bool isFocused() const { return focused; }
    bool takesKeys() const { return keysStarted && !answered; }
    QPushButton* primaryButton() const { return primary; }
    QPushButton* secondaryButton() const { return secondary; } // nullptr in a one-button box

    // Answers from the highlight: stops the key monitor, clears the
    // message-box flag, stores 1 or 0, runs the completion, closes the
    // window and, in a box whose primary button is "Sign In", then asks the
    // macro code to sign in. The action of the buttons and of Return.
    void cancel();
    // Answers 0 and closes the window, without completion or sign-in. The
    // action of Escape. (Hides QWidget::close(), which closes nothing here.)
    void close();
    // Move the highlight to the other button.
    void leftKeyEvent();
    void rightKeyEvent();
    // Answers from the highlight and closes the window, without completion
    // or sign-in.
    void setCancelWithInstance();

    // The last answer stored since the program started, -1 before the
    // first. Opening a box does not reset it.
    static inline int64_t result = -1;
    // The program's keyboard selection (see MsgBoxSelection).
    static inline MsgBoxSelection selection;

    // Writes result to standard output on a line of its own and returns it.
    static int32_t getResult();
    // For code that does not hold the box. Each posts its work to the main
    // thread and returns at once: flips the selection; answers the box on
    // screen from the selection; answers it with 0. The last two stop the
    // key monitor at once and leave the box's window open.
    static void setArrowsAction();
    static void setEnterAction();
    static void setCancelAction();
    // Stops the key monitor and clears the flag, then answers the box given
    // with cancel().
    static void setEnterActionWithInstance(ZuvoMsgBoxUI* instance);

    // The two icons, read once per process from the program folder's
    // "/info_image.png" and "/image.png"; a null image when unreadable.
    static const QImage& infoImage();
    static const QImage& warningImage();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshButtons();
    void closeHostingWindow();
    void dismissedWithoutAnswer();
    // Marks the box answered once result holds its answer.
    void markAnswered();
    static void markOnScreenBoxAnswered();

    QString heading;
    QString body;
    int64_t type;
    QString primaryTitle;
    QString secondaryTitle;
    std::function<void()> completion;
    MsgBoxHighlight highlight;
    bool focused = false;
    bool shown = false;
    bool answered = false;
    bool keysStarted = false;
    QPushButton* primary = nullptr;
    QPushButton* secondary = nullptr;
};

} // namespace zuvo
