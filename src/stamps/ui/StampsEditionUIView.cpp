/*
 * Builds the stamp pop-up's button row and ties its key handling to the hosting window. When
 * shown, it watches that window and, one event-loop pass later, registers Escape with the shared
 * key monitor. Closing, through a button or through the window, clears that registration only
 * while the monitor still holds it. Every stamp command runs by looking up a ribbon item by id on
 * the main thread, so each button runs the same action as that ribbon item.
 */
#include "stamps/ui/StampsEditionUIView.h"

#include "commands/RibbonItem.h"
#include "core/MainThread.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "stamps/ui/StampCommands.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace zuvo {

void QueueStampCommand(const QString& id)
{
    StaticHelper::ForceInvokeOnMainThread([id] {
        // An id missing from RibbonItems gives an empty ref, and nothing runs.
        if (const RibbonItemRef command = StaticHelper::RibbonItems.value(id))
            command->InvokeAction();
    });
}

StampsEditionUIView::StampsEditionUIView(int32_t edit, QString stampName, ZuvoApplyStampCallback model,
                                         ZuvoStampRemoveCallback remove_callback, QWidget* parent)
    : QWidget(parent), mode(edit), name(std::move(stampName)), model(model), removeCallback(remove_callback)
{
    setObjectName(QStringLiteral("stampsEditionUIView"));
    setAccessibleName(QStringLiteral("Selected Stamp"));
    // Only edit 1 picks the removal row; every other value, 0 or negative included, picks Remove
    // and Edit.
    const bool removals = edit == 1;
    setFixedSize(removals ? 640 : 240, 50);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Row 0 has two buttons and ends with the null entry; row 1 has three. The loop below stops at
    // the first null text, so a row needs no separate count.
    const struct {
        const char* text;
        void (StampsEditionUIView::*action)();
    } faces[2][3] = {{{"Remove", &StampsEditionUIView::remove_func}, {"Edit", &StampsEditionUIView::edit_func}, {nullptr, nullptr}},
                     {{"Delete from slide", &StampsEditionUIView::delete_from_slide_func},
                      {"Delete from deck", &StampsEditionUIView::delete_from_deck_func},
                      {"Delete all stamps from deck", &StampsEditionUIView::delete_all_func}}};
    row->addSpacing(8);
    for (const auto& face : faces[removals ? 1 : 0]) {
        if (face.text == nullptr)
            break;
        auto* button = new QPushButton(QString::fromLatin1(face.text), this);
        // Widths fit the fixed size: 3 × 200 + 8 + 8 = 616 of 640, and 2 × 100 + 16 = 216 of 240.
        button->setFixedWidth(removals ? 200 : 100);
        // A click does not move keyboard focus to a button; only Tab does.
        button->setFocusPolicy(Qt::TabFocus);
        button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #3c7d6e; border-radius: 5px; "
                                             "padding: 4px; } QPushButton:pressed { background: #2d5f53; }"));
        connect(button, &QPushButton::clicked, this, face.action);
        row->addWidget(button);
        choices.append(button);
    }
    row->addSpacing(8);
}

void StampsEditionUIView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    stampwindow::WatchWindow(this, watchingWindow, &StampsEditionUIView::windowClosing);
    // Queued so the keys start after the show has finished. startKeys checks visibility again
    // because the window may close before the queued call runs.
    QMetaObject::invokeMethod(this, &StampsEditionUIView::startKeys, Qt::QueuedConnection);
}

void StampsEditionUIView::startKeys()
{
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (closed || !window || !window->isVisible())
        return;
    // The returned id lets windowClosing tell whether the shared monitor still belongs to this
    // view. The null second handler makes Return do nothing.
    keyRegistration = stampwindow::StartKeys<StampsEditionUIView>(this, &StampsEditionUIView::close, nullptr);
}

void StampsEditionUIView::close()
{
    // Keys are cleared before the window closes, so a later closing notification finds
    // keyRegistration 0 and leaves the monitor alone.
    windowClosing();
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void StampsEditionUIView::windowClosing()
{
    closed = true;
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    // The monitor is shared: if another window has registered since, the ids differ and that
    // registration keeps running.
    if (keyRegistration != 0 && monitor.registration() == keyRegistration)
        monitor.close();
    keyRegistration = 0;
}

void StampsEditionUIView::removeWith(int32_t code)
{
    // The callback is read before close() and called after it, so the pop-up is already closing
    // when the code (2, 3 or 4) is reported.
    const ZuvoStampRemoveCallback callback = removeCallback;
    close();
    if (callback != nullptr)
        callback(code);
}

void StampsEditionUIView::remove_func()
{
    // Remove leaves the pop-up open.
    QueueStampCommand(QStringLiteral("btnRemoveStamp"));
}

void StampsEditionUIView::edit_func()
{
    // Edit closes the pop-up first, then queues the edit command.
    close();
    QueueStampCommand(QStringLiteral("btnEditStamp"));
}

} // namespace zuvo
