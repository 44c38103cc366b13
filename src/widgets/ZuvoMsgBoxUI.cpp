#include "widgets/ZuvoMsgBoxUI.h"

#include "core/AuthenticationManager.h"
#include "platform/MsgBoxState.h"
#include "platform/KeyEventMonitor.h"
#include "core/Paths.h"
#include "core/MainThread.h"
#include "platform/View.h"
#include "widgets/WrappedText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zuvo {

namespace {

const QColor PanelColor(QStringLiteral("#7A7678"));
// The window around the panel, in the dark appearance the box asks for.
const QColor WindowColor(QStringLiteral("#2B2B2B"));
constexpr qreal PanelRadius = 10;
constexpr int Padding = 10;

// Boxes on screen, innermost last: the one the static protocol answers.
QList<QPointer<ZuvoMsgBoxUI>>& OnScreen()
{
    static auto* boxes = new QList<QPointer<ZuvoMsgBoxUI>>;
    return *boxes;
}

QFont SystemFont(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

// A push button that reports the pointer entering and leaving it and fills
// itself with the colour it is given.
class MsgBoxButton : public QPushButton {
public:
    MsgBoxButton(const QString& title, QSize size, QWidget* parent) : QPushButton(title, parent)
    {
        setFixedSize(size);
        // The box takes the keys; a focused button would take Space.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFont(SystemFont(font(), 14));
    }

    std::function<void(bool)> onPointer;

    void setFill(const QColor& color)
    {
        const QString name = color.name(QColor::HexRgb).toUpper();
        setProperty("fillColor", name);
        setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #ffffff; border: none;"
                                     " border-radius: 5px; padding: 0 8px; }")
                          .arg(name));
    }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QPushButton::enterEvent(event);
        if (onPointer)
            onPointer(true);
    }
    void leaveEvent(QEvent* event) override
    {
        QPushButton::leaveEvent(event);
        if (onPointer)
            onPointer(false);
    }
};

// A label whose lines break between words where they can and inside a word
// where they must, so that a long path or address is shown whole; its
// height follows its width.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QMargins margins = contentsMargins();
        return static_cast<int>(std::ceil(textHeight(width - margins.left() - margins.right()))) + margins.top()
               + margins.bottom();
    }

    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        const int natural = static_cast<int>(std::ceil(fontMetrics().horizontalAdvance(text())))
                            + margins.left() + margins.right();
        return QSize(natural, heightForWidth(natural));
    }

    QSize minimumSizeHint() const override
    {
        const QMargins margins = contentsMargins();
        const int narrow = fontMetrics().averageCharWidth() + margins.left() + margins.right();
        return QSize(narrow, fontMetrics().height() + margins.top() + margins.bottom());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QRectF(contentsRect()), text(), WrapAnywhere(alignment()));
    }

private:
    qreal textHeight(int width) const { return WrappedTextHeight(text(), font(), width); }
};

QLabel* TextLabel(const QString& text, const QFont& font, int padding, const QString& name, QWidget* parent)
{
    auto* label = new WrappingLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, padding, 0, padding);
    label->setStyleSheet(QStringLiteral("color: #ffffff;"));
    return label;
}

} // namespace

ZuvoMsgBoxUI::ZuvoMsgBoxUI(QString title, QString message, int64_t alertType, QString primaryButtonTitle,
                           QString secondaryButtonTitle, std::function<void()> completion, QWidget* parent)
    : QWidget(parent),
      heading(std::move(title)),
      body(std::move(message)),
      type(alertType),
      primaryTitle(std::move(primaryButtonTitle)),
      secondaryTitle(std::move(secondaryButtonTitle)),
      completion(std::move(completion))
{
    setObjectName(QStringLiteral("ZuvoMsgBoxUI"));
    setFixedWidth(Width);
    setFocusPolicy(Qt::StrongFocus);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Padding, Padding, Padding, Padding);
    stack->setSpacing(1);

    // The icon, stretched to its square; an empty square without a picture.
    const bool info = type == 1;
    const int iconSize = info ? 38 : 60;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(iconSize, iconSize);
    icon->setScaledContents(true);
    const QImage& picture = info ? infoImage() : warningImage();
    if (!picture.isNull())
        icon->setPixmap(QPixmap::fromImage(picture));
    stack->addWidget(icon, 0, Qt::AlignHCenter);

    stack->addWidget(TextLabel(heading, SystemFont(font(), 20), 12, QStringLiteral("title"), this));
    stack->addWidget(TextLabel(body, SystemFont(font(), 16), 10, QStringLiteral("message"), this));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(8);
    const bool twoButtons = !secondaryTitle.isEmpty();
    const QSize buttonSize = twoButtons ? QSize(150, 30) : QSize(320, 30);
    auto makeButton = [&](const QString& caption, const QString& name, bool isPrimary) {
        auto* button = new MsgBoxButton(caption, buttonSize, this);
        button->setObjectName(name);
        button->onPointer = [this, isPrimary](bool inside) {
            if (isPrimary)
                highlight.pointerOnPrimary(inside, selection);
            else
                highlight.pointerOnSecondary(inside, selection);
            refreshButtons();
        };
        // A click is made with the pointer on the button, whether or not
        // the pointer's arrival was reported (a touch, a synthetic click).
        connect(button, &QPushButton::clicked, this, [this, button] {
            button->onPointer(true);
            cancel();
        });
        return button;
    };
    if (twoButtons)
        secondary = makeButton(secondaryTitle, QStringLiteral("secondaryButton"), false);
    primary = makeButton(primaryTitle, QStringLiteral("primaryButton"), true);
    row->addStretch();
    if (secondary != nullptr)
        row->addWidget(secondary);
    row->addWidget(primary);
    row->addStretch();
    stack->addLayout(row);
    refreshButtons();
}

ZuvoMsgBoxUI::~ZuvoMsgBoxUI()
{
    OnScreen().removeAll(QPointer<ZuvoMsgBoxUI>(this));
}

void ZuvoMsgBoxUI::refreshButtons()
{
    static_cast<MsgBoxButton*>(primary)->setFill(MsgBoxHighlight::ButtonColor(true, highlight.primaryHovered()));
    if (secondary != nullptr)
        static_cast<MsgBoxButton*>(secondary)->setFill(
            MsgBoxHighlight::ButtonColor(false, highlight.secondaryHovered()));
}

void ZuvoMsgBoxUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown)
        return;
    shown = true;
    OnScreen().append(this);
    MsgBoxState::shown = true;
    focused = true;
    setFocus(Qt::OtherFocusReason);
    // However the window goes without an answer, the box answers 0, so that
    // no earlier answer is taken for this box's.
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        connect(window, &CustomZuvoWindow::willClose, this, &ZuvoMsgBoxUI::dismissedWithoutAnswer);
    // The keys are the box's from the next pass of the main loop on, unless
    // it was answered before that.
    StaticHelper::ForceInvokeOnMainThread(false, [box = QPointer<ZuvoMsgBoxUI>(this)] {
        if (box == nullptr || box->answered || !box->isVisible())
            return;
        box->keysStarted = true;
        KeyEventMonitor::shared().startMonitoring([box] { if (box) box->close(); },
                                                  [box] { if (box) box->cancel(); },
                                                  [box] { if (box) box->leftKeyEvent(); },
                                                  [box] { if (box) box->rightKeyEvent(); });
    });
}

void ZuvoMsgBoxUI::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), WindowColor);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), PanelRadius, PanelRadius);
    painter.fillPath(panel, PanelColor);
}

void ZuvoMsgBoxUI::markAnswered()
{
    answered = true;
    OnScreen().removeAll(QPointer<ZuvoMsgBoxUI>(this));
}

void ZuvoMsgBoxUI::closeHostingWindow()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void ZuvoMsgBoxUI::dismissedWithoutAnswer()
{
    if (answered)
        return;
    result = 0;
    markAnswered();
}

void ZuvoMsgBoxUI::cancel()
{
    KeyEventMonitor::shared().close();
    MsgBoxState::shown = false;
    result = highlight.answer();
    markAnswered();
    if (completion)
        completion();
    closeHostingWindow();
    // After the window has closed, before the call that showed the box
    // returns.
    if (primaryTitle == QLatin1String("Sign In")) {
        if (const AuthenticationManager::SignInFunction signIn = AuthenticationManager::vbaSignInFunction.load())
            signIn();
    }
}

void ZuvoMsgBoxUI::close()
{
    KeyEventMonitor::shared().close();
    MsgBoxState::shown = false;
    result = 0;
    markAnswered();
    closeHostingWindow();
}

void ZuvoMsgBoxUI::leftKeyEvent()
{
    highlight.leftKeyEvent(selection);
    refreshButtons();
}

void ZuvoMsgBoxUI::rightKeyEvent()
{
    highlight.rightKeyEvent(selection);
    refreshButtons();
}

void ZuvoMsgBoxUI::setCancelWithInstance()
{
    KeyEventMonitor::shared().close();
    MsgBoxState::shown = false;
    result = highlight.answer();
    markAnswered();
    closeHostingWindow();
}

int32_t ZuvoMsgBoxUI::getResult()
{
    std::printf("%lld\n", static_cast<long long>(result));
    std::fflush(stdout);
    return static_cast<int32_t>(result);
}

void ZuvoMsgBoxUI::markOnScreenBoxAnswered()
{
    QList<QPointer<ZuvoMsgBoxUI>>& boxes = OnScreen();
    while (!boxes.isEmpty() && boxes.last() == nullptr)
        boxes.removeLast();
    if (!boxes.isEmpty())
        boxes.last()->markAnswered();
}

void ZuvoMsgBoxUI::setArrowsAction()
{
    StaticHelper::ForceInvokeOnMainThread(false, [] { selection.flip(); });
}

void ZuvoMsgBoxUI::setEnterAction()
{
    KeyEventMonitor::shared().close();
    StaticHelper::ForceInvokeOnMainThread(false, [] {
        MsgBoxState::shown = false;
        result = selection.primarySelected ? 1 : 0;
        markOnScreenBoxAnswered();
    });
}

void ZuvoMsgBoxUI::setCancelAction()
{
    KeyEventMonitor::shared().close();
    StaticHelper::ForceInvokeOnMainThread(false, [] {
        MsgBoxState::shown = false;
        result = 0;
        markOnScreenBoxAnswered();
    });
}

void ZuvoMsgBoxUI::setEnterActionWithInstance(ZuvoMsgBoxUI* instance)
{
    KeyEventMonitor::shared().close();
    MsgBoxState::shown = false;
    if (instance != nullptr)
        instance->cancel();
}

// Each read on its first use only; a file that could not be read is not
// tried again.
const QImage& ZuvoMsgBoxUI::infoImage()
{
    static const auto* image = new QImage(StaticHelper::UIResources() + QStringLiteral("/info_image.png"));
    return *image;
}

const QImage& ZuvoMsgBoxUI::warningImage()
{
    static const auto* image = new QImage(StaticHelper::UIResources() + QStringLiteral("/image.png"));
    return *image;
}

} // namespace zuvo
