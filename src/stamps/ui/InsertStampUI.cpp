/*
 * Builds the stamp picker row and carries out its actions against the saved list. The menu shows
 * the saved names, and selected holds the name acted on; reload rebuilds both. Apply closes the
 * picker and shows a message box whose answer hands a copy of the stamp to the callback. Edit
 * opens a StampForm whose completion stores the edit and reloads the picker if it still exists.
 * Showing the widget hooks the window's closing and, one loop pass later, starts the Escape and
 * Return handling, which each close path ends.
 */
#include "stamps/ui/InsertStampUI.h"
#include "stamps/ui/StampCommands.h"

#include "core/MainThread.h"
#include "core/Paths.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "stamps/StampDesigns.h"
#include "stamps/StampsHelper.h"
#include "stamps/ui/StampForm.h"
#include "widgets/ZuvoMsgBoxUI.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPointer>

#include <map>
#include <string>

namespace zuvo {

namespace {

// The icons, read once per process; a missing file gives an empty picture.
const QImage& Icon(const char* file)
{
    // Keyed by file name and never cleared, so each icon file is read at most once per process.
    static std::map<std::string, QImage> icons;
    auto it = icons.find(file);
    if (it == icons.end())
        it = icons.emplace(file, QImageReader(StaticHelper::UIResources() + QLatin1Char('/') + QLatin1String(file)).read()).first;
    return it->second;
}

QPointer<ZuvoMsgBoxUI>& MessageBox()
{
    // A QPointer, so lastMessageBox returns null once the box has been deleted.
    static QPointer<ZuvoMsgBoxUI> box;
    return box;
}

} // namespace

ZuvoMsgBoxUI* InsertStampUI::lastMessageBox()
{
    return MessageBox();
}

InsertStampUI::InsertStampUI(std::array<EditColorModel, 3> models, ZuvoApplyStampCallback model, QWidget* parent)
    : QWidget(parent), models(std::move(models)), model(model)
{
    setObjectName(QStringLiteral("InsertStampUI"));
    setAccessibleName(QStringLiteral("Insert Stamp"));
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(173, 219, 199));
    setPalette(background);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 0);
    stampMenu = new QComboBox(this);
    stampMenu->setAccessibleName(QStringLiteral("Stamp"));
    stampMenu->setFixedWidth(200);
    stampMenu->setFocusPolicy(Qt::ClickFocus);
    // activated fires on user choices only; the range check leaves selected unchanged for an
    // out-of-range index.
    connect(stampMenu, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < items.size())
            selected = items[index];
    });
    row->addWidget(stampMenu);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);
    row->addSpacing(30);
    const struct {
        const char* name;
        const char* file;
        StampPictureButton** button;
        void (InsertStampUI::*action)();
    } buttons[] = {{"Apply", "StampAdd.png", &applyBtn, &InsertStampUI::add_stamp},
                   {"Delete", "StampDelete.png", &deleteBtn, &InsertStampUI::delete_stamp},
                   {"Edit", "StampEdit.png", &editBtn, nullptr}};
    for (const auto& b : buttons) {
        const QImage& icon = Icon(b.file);
        // Icons are shown 25 wide with their aspect kept: a 100 x 50 icon gives 25 * 50 / 100 =
        // 12, never below 1. A missing or zero-width icon gets a 25 x 25 button.
        const int height = icon.isNull() || icon.width() == 0 ? 25 : std::max(1, icon.height() * 25 / icon.width());
        *b.button = new StampPictureButton(QString::fromLatin1(b.name), QSize(25, height), this);
        (*b.button)->setPicture(icon);
        row->addWidget(*b.button);
    }
    connect(applyBtn, &QAbstractButton::clicked, this, &InsertStampUI::add_stamp);
    connect(deleteBtn, &QAbstractButton::clicked, this, &InsertStampUI::delete_stamp);
    // A lambda, because edit_stamp returns the form and the click has no use for it.
    connect(editBtn, &QAbstractButton::clicked, this, [this] { edit_stamp(); });
    row->addStretch();

    const std::vector<StampModelRef> stamps = StampsHelper::SavedStamps();
    // The first saved stamp starts selected; with none saved the selection is empty.
    reload(stamps.empty() ? QString() : stamps.front()->name);
}

InsertStampUI::~InsertStampUI() = default;

void InsertStampUI::reload(const QString& select)
{
    items.clear();
    for (const StampModelRef& stamp : StampsHelper::SavedStamps())
        items << stamp->name;
    // selected is set even when select is not among the items; indexOf then gives -1 and the menu
    // shows no entry.
    selected = select;
    // Keeps the clear and refill from emitting the menu's change signals.
    const QSignalBlocker quiet(stampMenu);
    stampMenu->clear();
    stampMenu->addItems(items);
    // Equal names share one entry's tag: the first of them is shown.
    stampMenu->setCurrentIndex(static_cast<int>(items.indexOf(selected)));
}

void InsertStampUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    stampwindow::WatchWindow(this, watchingWindow, &InsertStampUI::windowClosing);
    // Queued so the keys start only after the show is handled and the hosting window's visibility
    // can be checked.
    QMetaObject::invokeMethod(this, &InsertStampUI::startKeys, Qt::QueuedConnection);
}

void InsertStampUI::startKeys()
{
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    // A picker closed or hidden before the queued call runs never registers keys.
    if (closed || !window || !window->isVisible())
        return;
    keyRegistration = stampwindow::StartKeys(this, &InsertStampUI::close, &InsertStampUI::add_stamp);
}

void InsertStampUI::close()
{
    // Ends the key registration before the window closes, so Escape and Return reach the program
    // again.
    windowClosing();
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void InsertStampUI::windowClosing()
{
    closed = true;
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    // Another window may have registered since; the monitor is closed only while the registration
    // is still this picker's.
    if (keyRegistration != 0 && monitor.registration() == keyRegistration)
        monitor.close();
    keyRegistration = 0;
}

void InsertStampUI::add_stamp()
{
    StampModelRef stamp;
    for (const StampModelRef& saved : StampsHelper::SavedStamps()) {
        // A selection that no longer names a saved stamp does nothing and leaves the picker open.
        if (StampsHelper::SameName(saved->name, selected)) {
            stamp = saved;
            break;
        }
    }
    if (!stamp)
        return;
    close();
    // Copied out because the answer may come after the picker is gone.
    const ZuvoApplyStampCallback callback = model;
    auto* box = new ZuvoMsgBoxUI(QStringLiteral("Insert Stamp"),
                                 stamp->name + QStringLiteral(" successfully added. Would you like to apply it now?"), 1,
                                 QStringLiteral("Current Slide"), QStringLiteral("All Slides"),
                                 // A copy: the answer applies the stamp as it was chosen.
                                 [callback, chosen = StampModel(*stamp)] { StampsHelper::sendtoVBA(callback, chosen); });
    MessageBox() = box;
    // The guard skips a box that was deleted before this call runs.
    StaticHelper::ForceInvokeOnMainThread([box = QPointer<ZuvoMsgBoxUI>(box)] {
        if (box)
            View::ShowWindowDialog(box, titled | fullSizeContentView | closable, true, false, true, false);
    });
}

void InsertStampUI::delete_stamp()
{
    // An unmatched selection removes nothing but still rewrites the settings and the menu.
    StampsHelper::RemoveStamp(selected);
    const std::vector<StampModelRef> stamps = StampsHelper::SavedStamps();
    reload(stamps.empty() ? QString() : stamps.front()->name);
}

StampForm* InsertStampUI::edit_stamp()
{
    // An unsaved selection gives a new record with the default design and found set to false.
    const StampLookup lookup = StampsHelper::GetStampModelFromSettings(selected);
    models[0].setSelectedColor(StampsHelper::fromRGBInt32(lookup.stamp->fillColor));
    models[1].setSelectedColor(StampsHelper::fromRGBInt32(lookup.stamp->outlineColor));
    models[2].setSelectedColor(StampsHelper::fromRGBInt32(lookup.stamp->textColor));
    const QString folder = StaticHelper::UIResources();
    // Asks for edit mode, but the model drops it for an empty selection, which gives an add-mode
    // form.
    auto* form = new StampForm(StampFormModel(selected, lookup.stamp, models[0], models[1], models[2], true, model,
                                              StampDesigns::Scan(folder)),
                               folder);
    QPointer<InsertStampUI> self(this);
    const ZuvoApplyStampCallback callback = model;
    const bool found = lookup.found;
    // The saved record's own name, which may differ in case from the selection, names the stamp
    // that StoreEdit replaces.
    const QString oldName = lookup.stamp->name;
    // The form's own result decides: an add-mode form (an empty selection)
    // has stored its stamp itself.
    form->completion = [self, callback, found, oldName](const StampFormModel& result) {
        if (result.editMode && result.winRes)
            StampsHelper::StoreEdit(callback, found, oldName, result.newStampModel);
        if (self)
            self->reload(result.newStampModel ? result.newStampModel->name : QString());
    };
    View::ShowWindow(form, StampForm::ModelessStyle, true, true, false);
    return form;
}

} // namespace zuvo
