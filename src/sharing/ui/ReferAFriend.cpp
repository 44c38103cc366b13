/*
 * Builds the refer-a-friend panel over a ReferAFriendState. It has an entry field with a plus
 * button, one row per added address with a remove button, an error area, a progress bar, and Send
 * Referral and Cancel buttons. Typing in the fields writes the model's strings directly, and
 * button actions are posted so the click finishes first. The model's changed signal runs refresh,
 * and rowCountChanged rebuilds the rows and may scroll to the last one. Sending hands the model's
 * request to ReferralClient and brings the reply back to the main thread. There the panel shows
 * the failure, or closes after a success alert. A key monitor maps Return and Escape to send and
 * cancel.
 */
#include "sharing/ui/ReferAFriend.h"

#include "sharing/ReferralClient.h"
#include "sharing/ui/UIHelper.h"

#include "core/AuthenticationManager.h"
#include "core/MainThread.h"
#include "platform/View.h"
#include "widgets/PlainAlerts.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zuvo {

namespace {

const QColor DarkGreen(0, 128, 0);
const QColor PlatformRed(255, 0, 0);
const QColor PlatformGreen(0, 255, 0);

// Maps the button's image name to the glyph drawn as its text; an unknown name is shown as it is.
QString Symbol(const QString& imageName)
{
    if (imageName == QLatin1String("plus"))
        return QStringLiteral("+");
    if (imageName == QLatin1String("multiply"))
        return QStringLiteral("\u00d7");
    return imageName;
}

// The signed-in user's address for the own-address rule; nobody signed in:
// none.
std::optional<QString> OwnEmail()
{
    // Nobody signed in gives nullopt, which turns off the own-address rule.
    const auto user = UserLicense::CurrentUser();
    if (!user)
        return std::nullopt;
    return user->Email;
}

QLineEdit* MakeField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(QStringLiteral("Email"));
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: white; border: 1px solid "
                                        "rgba(255, 255, 255, 40%); border-radius: 5px; padding: 2px 4px; }"));
    return field;
}

QPushButton* MakeActionButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    QFont font = button->font();
    font.setPointSize(14);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(70, 180, 131); "
                                         "border-radius: 5px; padding: 10px 12px; }"));
    return button;
}

} // namespace

HoverButton::HoverButton(std::function<void()> action, const QString& imageName, const QColor& primaryColor,
                         const QColor& secondaryColor, QWidget* parent)
    : QPushButton(Symbol(imageName), parent), imageName(imageName), primaryColor(primaryColor),
      secondaryColor(secondaryColor)
{
    // The accessible name stays the image name, such as "plus", not the glyph.
    setAccessibleName(imageName);
    setFlat(true);
    QFont font = this->font();
    font.setPointSize(20);
    font.setBold(true);
    setFont(font);
    // An empty action makes a click do nothing.
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    restyle();
}

void HoverButton::enterEvent(QEnterEvent* event)
{
    hovered = true;
    restyle();
    QPushButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event)
{
    hovered = false;
    restyle();
    QPushButton::leaveEvent(event);
}

void HoverButton::restyle()
{
    // The text colour comes from shownColor. The script's line reads, for example, "plus button
    // (hovered)" while the pointer is over the button.
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }").arg(shownColor().name()));
    setProperty("zuvoState", QStringLiteral("%1 button%2").arg(imageName, hovered ? QStringLiteral(" (hovered)") : QString()));
}

ReferAFriend::ReferAFriend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReferAFriend"));
    setAccessibleName(QStringLiteral("Refer to zuvo"));
    setFixedSize(ContentWidth, ContentHeight);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("Refer to zuvo"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(22);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white; padding: 10px 0;"));
    title->setAlignment(Qt::AlignCenter);
    stack->addWidget(title);

    // The address list's content holds the address rows, then the entry row, then a stretch, in
    // that order, and rebuildRows relies on that order.
    list = new QScrollArea(this);
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* listContent = new QWidget;
    rows = new QVBoxLayout(listContent);
    rows->setContentsMargins(10, 10, 10, 10);
    list->setWidget(listContent);
    stack->addWidget(list, 1);

    auto* entryRow = new QWidget(listContent);
    auto* entryLayout = new QHBoxLayout(entryRow);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entry = MakeField(entryRow);
    entry->setAccessibleName(QStringLiteral("entry"));
    // Typing writes the model at once without emitting changed, so refresh does not reset the
    // field mid-edit.
    connect(entry, &QLineEdit::textEdited, this, [this](const QString& text) { model.firstEmail = text; });
    entryLayout->addWidget(entry);
    // Posted: the click is handled before the list changes.
    entryLayout->addWidget(new HoverButton(
        [self = QPointer<ReferAFriend>(this)] {
            StaticHelper::ForceInvokeOnMainThread(false, [self] {
                if (self)
                    self->model.add();
            });
        },
        QStringLiteral("plus"), DarkGreen, PlatformGreen, entryRow));
    // After these two items the layout's count is 2, the number rebuildRows keeps.
    rows->addWidget(entryRow);
    rows->addStretch();

    errorArea = new QScrollArea(this);
    // The scroll area's settings go through a typed pointer to the object just created.
    auto* errorScroll = static_cast<QScrollArea*>(errorArea);
    errorScroll->setWidgetResizable(true);
    errorScroll->setFrameShape(QFrame::NoFrame);
    errorScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    errorScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    errorScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    error = new QLabel;
    error->setAccessibleName(QStringLiteral("error"));
    QFont errorFont = error->font();
    errorFont.setPointSize(15);
    error->setFont(errorFont);
    error->setStyleSheet(QStringLiteral("color: red; padding: 4px;"));
    error->setWordWrap(true);
    errorScroll->setWidget(error);
    stack->addWidget(errorArea, 1);

    bar = new QProgressBar(this);
    // Thousandths give the bar fine steps: progress 0.2 shows as 200.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    stack->addWidget(bar);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 0);
    auto* send = MakeActionButton(QStringLiteral("Send Referral"), this);
    auto* cancelButton = MakeActionButton(QStringLiteral("Cancel"), this);
    connect(send, &QPushButton::clicked, this, [this] { sendReferral(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    stack->addLayout(buttons);

    connect(&model, &ReferAFriendState::changed, this, [this] { refresh(); });
    // Any change in the number of rows rebuilds all rows from the model; only an add asks to
    // scroll.
    connect(&model, &ReferAFriendState::rowCountChanged, this, [this](bool scroll) {
        rebuildRows();
        if (scroll)
            scrollToLastRow();
    });

    // Early, so that Escape never reaches the focused field or a shortcut.
    keyMonitor = EventMonitor::AddLocalKeyDownMonitor(
        [self = QPointer<ReferAFriend>(this)](const KeyDownEvent& key) {
            if (!self)
                return MonitorResult::Pass;
            if (key.event.key() == Qt::Key_Return) {
                // Queued: the key still reaches its field first.
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->sendReferral();
                });
                return MonitorResult::Pass;
            }
            if (key.event.key() == Qt::Key_Escape) {
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->cancel();
                });
                // Swallowing ends Escape here, and the close waits for the queued call.
                return MonitorResult::Swallow;
            }
            return MonitorResult::Pass;
        },
        MonitorRank::Early);
    // The first refresh hides the error area and the bar, since the model starts with no error and
    // no progress shown.
    refresh();
}

ReferAFriend::~ReferAFriend()
{
    // A view destroyed without being hidden still removes its monitor.
    stopKeyMonitor();
}

QColor ReferAFriend::backColor()
{
    // A fixed colour, shared with the button frames that FormStyles draws.
    static const QColor color(56, 42, 42);
    return color;
}

QList<QLineEdit*> ReferAFriend::rowFields() const
{
    QList<QLineEdit*> fields;
    for (int i = 0; i < rows->count(); ++i) {
        QWidget* row = rows->itemAt(i)->widget();
        // Only address rows carry rowIndex, so the entry row is left out.
        if (row != nullptr && row->property("rowIndex").isValid())
            fields << row->findChild<QLineEdit*>();
    }
    return fields;
}

void ReferAFriend::rebuildRows()
{
    // The address rows come before the entry row (the last two items are the
    // entry row and the stretch).
    while (rows->count() > 2) {
        // Taking from index 0 each time works because address rows always come first. With 3 rows,
        // the count falls 5, 4, 3, 2.
        QLayoutItem* item = rows->takeAt(0);
        if (QWidget* row = item->widget())
            row->deleteLater();
        delete item;
    }
    for (int i = 0; i < model.emailList.size(); ++i) {
        auto* row = new QWidget(list->widget());
        row->setProperty("rowIndex", i);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QLineEdit* field = MakeField(row);
        field->setAccessibleName(QStringLiteral("row %1").arg(i + 1));
        field->setText(model.emailList.at(i));
        // Each row writes back by its index, with a bound check in case the list shrank. A remove
        // rebuilds all rows, so the indices stay aligned.
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (i < model.emailList.size())
                model.emailList[i] = text;
        });
        layout->addWidget(field);
        layout->addWidget(new HoverButton(
            [self = QPointer<ReferAFriend>(this), i] {
                // As with the add, the remove is posted and skipped if the panel is gone.
                StaticHelper::ForceInvokeOnMainThread(false, [self, i] {
                    if (self)
                        self->model.remove(i);
                });
            },
            QStringLiteral("multiply"), DarkGreen, PlatformRed, row));
        // Inserting at i keeps the rows in list order, ahead of the entry row.
        rows->insertWidget(i, row);
    }
    // The entry row stays last among the list's widgets, as it is shown.
    if (QWidget* entryRow = entry->parentWidget())
        entryRow->raise();
}

void ReferAFriend::scrollToLastRow()
{
    // Once the new row is laid out: its top at the top of the list.
    QTimer::singleShot(0, this, [self = QPointer<ReferAFriend>(this)] {
        // Address rows come first, so the last one is at size minus 1. adjustSize gives it its
        // final y before the scroll.
        if (!self || self->model.emailList.isEmpty())
            return;
        self->list->widget()->adjustSize();
        QLayoutItem* last = self->rows->itemAt(static_cast<int>(self->model.emailList.size()) - 1);
        if (last != nullptr && last->widget() != nullptr)
            self->list->verticalScrollBar()->setValue(last->widget()->y());
    });
}

void ReferAFriend::refresh()
{
    // Setting the text only when it differs keeps the cursor where it is while the user types.
    if (entry->text() != model.firstEmail)
        entry->setText(model.firstEmail);
    errorArea->setVisible(model.isError);
    // Each message ends in a newline, which is trimmed for the script line: messages "A" and "B"
    // read "error: A | B".
    error->setText(model.errorText);
    // One line for the script mode: the messages as shown, line by line.
    error->setProperty("zuvoState", QStringLiteral("error: ") + model.errorText.trimmed().split(QLatin1Char('\n')).join(QStringLiteral(" | ")));
    bar->setVisible(model.showProgress);
    // Progress is clamped to 0..1 first: 0.2 gives a bar value of 200 and "progress: 20%".
    bar->setValue(qRound(qBound(0.0f, model.progress, 1.0f) * 1000.0f));
    bar->setProperty("zuvoState", QStringLiteral("progress: %1%").arg(qRound(qBound(0.0f, model.progress, 1.0f) * 100.0f)));
}

void ReferAFriend::sendReferral()
{
    const std::optional<ReferToAFriendRequest> request = model.sendReferral(OwnEmail());
    // Nothing is sent when the checks failed or a request is outstanding; the model has already
    // updated the view.
    if (!request)
        return;
    ReferralClient::sendRequestToReferZuvoToFriendsAsync(
        *request, [self = QPointer<ReferAFriend>(this)](bool succeeded) {
            // The completion comes from another thread, so the outcome is handled on the main
            // thread.
            StaticHelper::ForceInvokeOnMainThread(false, [self, succeeded] {
                if (!succeeded) {
                    // A panel that closed meanwhile has nothing to show.
                    if (self)
                        self->model.requestFailed(ReferralClient::SupportEmail());
                    return;
                }
                if (self)
                    self->model.requestSucceeded();
                // After a success, the alert and the close run even when the panel no longer
                // exists.
                PlainAlerts::showPopupWithResult(
                    QStringLiteral("Refer to zuvo"),
                    QStringLiteral("Referrals sent successfully. Your friends will receive invitation emails shortly."),
                    PlainAlerts::AlertStyle::warning, /*addCancel=*/false);
                UIHelper::CloseView();
            });
        });
}

void ReferAFriend::cancel()
{
    UIHelper::CloseView();
}

void ReferAFriend::stopKeyMonitor()
{
    EventMonitor::RemoveMonitor(keyMonitor);
}

bool ReferAFriend::event(QEvent* event)
{
    // The window closing by any path (Cancel, Escape, focus lost,
    // closeAllWindows) hides the content: its monitor goes with it.
    if (event->type() == QEvent::Hide && window() != this && !window()->isVisible())
        stopKeyMonitor();
    return QWidget::event(event);
}

void ReferAFriend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The panel paints its own rounded background, radius 10, since the widget's background is
    // translucent.
    panel.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(panel, backColor());
}

} // namespace zuvo
