#include "checker/ui/CheckerFeatureRowView.h"

#include "core/MainThread.h"
#include "core/Paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <map>
#include <string>

namespace zuvo {

namespace {

// Each picture is read once and shared by every row; a missing file gives an
// empty picture and the button still works.
const QIcon& Picture(const char* name)
{
    static std::map<std::string, QIcon>* pictures = new std::map<std::string, QIcon>;
    auto it = pictures->find(name);
    if (it == pictures->end()) {
        QPixmap pixmap(StaticHelper::UIResources() + QString::fromUtf8(name));
        it = pictures->emplace(name, pixmap.isNull() ? QIcon() : QIcon(pixmap)).first;
    }
    return it->second;
}

int32_t Cell(int64_t value)
{
    return CheckerModel::ToInt32(value);
}

} // namespace

QToolButton* CheckerFeatureRowView::PictureButton(const char* picture, const QString& toolTip,
                                                  const QString& accessibleName, QWidget* parent)
{
    // A frame around the picture would widen the rows past the window.
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    button->setIcon(Picture(picture));
    button->setIconSize(QSize(25, 25));
    button->setFixedSize(25, 25);
    button->setToolTip(toolTip);
    button->setAccessibleName(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

CheckerFeatureRowView::CheckerFeatureRowView(const QString& label, int64_t count, ZuvoCheckerCallback iterateFunc,
                                             ZuvoCheckerCallback deleteFunc, bool hideDelete, bool checkerimage,
                                             ValueChanged onValueChanged, QWidget* parent)
    : QWidget(parent), iterateFunc(iterateFunc), deleteFunc(deleteFunc),
      showOnlyDeleteAll(count == -1), tickImage(checkerimage), onValueChanged(std::move(onValueChanged))
{
    counter.current = 1;
    counter.max = count;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 20, 10);
    // Tight enough that the widest row, in its box, still fits the 420-point
    // window beside a scroll bar, 30 points clear of both edges.
    row->setSpacing(4);
    labelView = new QLabel(label, this);
    row->addWidget(labelView);
    row->addStretch(1);
    if (!showOnlyDeleteAll) {
        previous = PictureButton("/LeftArrowBtn.png", QString(), QStringLiteral("Previous: %1").arg(label), this);
        counterText = new QLabel(this);
        next = PictureButton("/RightArrowBtn.png", QString(), QStringLiteral("Next: %1").arg(label), this);
        row->addWidget(previous);
        row->addWidget(counterText);
        row->addWidget(next);
        connect(previous, &QToolButton::clicked, this, &CheckerFeatureRowView::decrementAction);
        connect(next, &QToolButton::clicked, this, &CheckerFeatureRowView::incrementAction);
        if (!hideDelete) {
            deleteOne = PictureButton("/Delete_25.png", QStringLiteral("Delete"), QStringLiteral("Delete: %1").arg(label), this);
            row->addWidget(deleteOne);
            connect(deleteOne, &QToolButton::clicked, this, &CheckerFeatureRowView::onDelete);
        }
    }
    deleteAll = PictureButton(checkerimage ? "/tickInCircle.png" : "/Delete all_25.png", QStringLiteral("Delete All"),
                            QStringLiteral("Delete All: %1").arg(label), this);
    row->addWidget(deleteAll);
    connect(deleteAll, &QToolButton::clicked, this, &CheckerFeatureRowView::onDeleteAll);
    refresh();
}

QString CheckerFeatureRowView::label() const
{
    return labelView->text();
}

void CheckerFeatureRowView::setLabelText(const QString& text)
{
    labelView->setText(text);
    refresh();
}

void CheckerFeatureRowView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!clampedAtShow) {
        clampedAtShow = true;
        setValues(counter.clamp(counter.current), counter.max);
    }
}

void CheckerFeatureRowView::decrementAction()
{
    if (iterateFunc != nullptr)
        callHost(iterateFunc, -1, false);
    else
        setValues(counter.clamp(counter.current - 1), counter.max);
}

void CheckerFeatureRowView::incrementAction()
{
    if (iterateFunc != nullptr)
        callHost(iterateFunc, 0, false);
    else
        setValues(counter.clamp(counter.current + 1), counter.max);
}

void CheckerFeatureRowView::onDelete()
{
    if (deleteFunc != nullptr)
        callHost(deleteFunc, 0, true);
}

void CheckerFeatureRowView::onDeleteAll()
{
    if (deleteFunc != nullptr)
        callHost(deleteFunc, -1, true);
}

void CheckerFeatureRowView::callHost(ZuvoCheckerCallback callback, VbaBool flag, bool cellsAtPress)
{
    // Delete takes the counter as it stands at the press; the arrows take it
    // as it stands when their turn comes, after any press queued before.
    const bool atPress = cellsAtPress;
    const int32_t pressedCurrent = Cell(counter.current);
    const int32_t pressedMax = Cell(counter.max);
    QPointer<CheckerFeatureRowView> self(this);
    StaticHelper::ForceInvokeOnMainThread(false, [self, callback, flag, atPress, pressedCurrent, pressedMax] {
        // A window closed meanwhile takes its calls with it: nothing reaches
        // the macro code after its checker window has gone.
        if (!self || !self->window()->isVisible())
            return;
        int32_t current = atPress ? pressedCurrent : Cell(self->counter.current);
        int32_t max = atPress ? pressedMax : Cell(self->counter.max);
        callback(&current, &max, flag);
        if (self)
            self->setValues(current, max);
    });
}

void CheckerFeatureRowView::setValues(int64_t current, int64_t max)
{
    const bool currentChanged = current != counter.current;
    const bool maxChanged = max != counter.max;
    counter.current = current;
    counter.max = max;
    refresh();
    // One notice per value that changed, each with both new values.
    if (onValueChanged) {
        if (currentChanged)
            onValueChanged(counter.current, counter.max);
        if (maxChanged)
            onValueChanged(counter.current, counter.max);
    }
}

void CheckerFeatureRowView::refresh()
{
    if (counterText != nullptr)
        counterText->setText(QString::fromStdString(counter.text()));
    // What the row shows, on one line, for anyone reading the window
    // without seeing it.
    QString state = labelView->text();
    if (!showOnlyDeleteAll)
        state += QStringLiteral("   < %1 >").arg(QString::fromStdString(counter.text()));
    if (deleteOne != nullptr)
        state += QStringLiteral("   [Delete]");
    state += tickImage ? QStringLiteral("   [Delete All (tick)]") : QStringLiteral("   [Delete All]");
    setProperty("zuvoState", state);
    setProperty("zuvoStateWhole", true);
}

} // namespace zuvo
