/*
 * Builds the translate window: a close dot, a Translate tab with the language pickers and two
 * options, an Advanced Settings tab with eleven toggles, and a loading overlay stacked over both.
 * Widgets are written from the model copy state by refresh, and user edits are written back unless
 * refresh itself is running. ShowTranslate prepares a model off the main thread, registers it in
 * the bridge state under a generation and opens the window. Once shown, the window registers its
 * close handler and loads the languages on a model copy. The host later reports the run's end
 * through that handler, which reaches onClose.
 */
#include "translate/ui/TranslateView.h"

#include "core/Connectivity.h"
#include "core/Logger.h"
#include "core/MainThread.h"
#include "core/Paths.h"
#include "platform/View.h"
#include "widgets/PlainAlerts.h"
#include "widgets/ProgressSpinner.h"
#include "widgets/SavePanel.h"
#include "widgets/ZuvoMsgBoxUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuvo {

namespace {

void QueueConnectionAlert()
{
    // The alert is posted to the main thread, so this can be called from a pool task.
    StaticHelper::ForceInvokeOnMainThread([] {
        PlainAlerts::showPopupWithResult(QStringLiteral("Translation"), QStringLiteral("Please check your internet connection."),
                                         PlainAlerts::AlertStyle::critical, false);
    });
}

QString SwapIconPath()
{
    // Built on the first call and reused afterwards.
    static const QString path = StaticHelper::UIResources() + QStringLiteral("/swap_arrow.png");
    return path;
}

} // namespace

TranslateCloseDot::TranslateCloseDot(QWidget* parent)
    : QPushButton(parent)
{
    setFixedSize(15, 15);
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Close"));
    setCursor(Qt::ArrowCursor);
    // Starts in the plain state, so the property and the painted cross always follow hovered.
    setHovered(false);
}

void TranslateCloseDot::setHovered(bool on)
{
    hovered = on;
    setProperty("zuvoState", on ? QStringLiteral("close dot (x)") : QStringLiteral("close dot"));
    update();
}

void TranslateCloseDot::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QPushButton::enterEvent(event);
}

void TranslateCloseDot::leaveEvent(QEvent* event)
{
    setHovered(false);
    QPushButton::leaveEvent(event);
}

void TranslateCloseDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 95, 87));
    // The half-pixel inset keeps the antialiased edge inside the 15×15 button.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!hovered)
        return;
    painter.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap));
    // A 4.5 inset on each side leaves a 6×6 square whose diagonals form the cross.
    const QRectF mark = QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5);
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.drawLine(mark.topRight(), mark.bottomLeft());
}

TranslateView::TranslateView(const TranslateModel& model, QWidget* parent)
    : QWidget(parent), state(model)
{
    setObjectName(QStringLiteral("TranslateView"));
    setWindowTitle(QStringLiteral("Translate"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    dot = new TranslateCloseDot(this);
    auto* dotRow = new QHBoxLayout();
    dotRow->setContentsMargins(5, 4, 0, 0);
    dotRow->addWidget(dot);
    dotRow->addStretch(1);
    outer->addLayout(dotRow);
    connect(dot, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* area = new QWidget(this);
    area->setFixedSize(ContentWidth, ContentHeight);
    auto* stack = new QStackedLayout(area);
    // StackAll shows every page at once, so the overlay sits over the tabs instead of replacing
    // them.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(10, 10, 10, 10);

    tabView = new QTabWidget(area);
    tabView->addTab(buildMainTab(), QStringLiteral("Translate"));
    tabView->addTab(buildSettingsTab(), QStringLiteral("Advanced Settings"));

    overlay = new QWidget(area);
    overlay->setAutoFillBackground(true);
    QPalette shade = overlay->palette();
    QColor background = shade.color(QPalette::Window);
    // The overlay's background is the window colour at 40% opacity, so the disabled tabs show
    // through.
    background.setAlphaF(0.4);
    shade.setColor(QPalette::Window, background);
    overlay->setPalette(shade);
    auto* overlayColumn = new QVBoxLayout(overlay);
    overlayColumn->addStretch(1);
    auto* spinner = new ProgressSpinner(overlay, 32);
    overlayColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    overlayText = new QLabel(overlay);
    QFont title3 = overlayText->font();
    title3.setPointSizeF(15);
    overlayText->setFont(title3);
    overlayColumn->addWidget(overlayText, 0, Qt::AlignHCenter);
    overlayColumn->addStretch(1);
    overlay->setProperty("zuvoBusy", true);

    stack->addWidget(tabView);
    stack->addWidget(overlay);
    outer->addWidget(area);
    // The window's size is fixed to its layout's preferred size.
    setFixedSize(sizeHint());

    new OwnWindowKeyMonitor(this, [this](const KeyDownEvent& key) { return handleKeyDown(key); });
    // No handler runs until the window is shown; showEvent installs one that reaches this view.
    state.vbaWindowCloser->closeHandler = nullptr;
    refresh();
}

TranslateView::~TranslateView()
{
    *alive = false;
}

QWidget* TranslateView::buildMainTab()
{
    auto* tab = new QWidget();
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(20, 30, 20, 0);
    auto* row = new QHBoxLayout();
    auto pickerColumn = [&](const QString& label, QComboBox*& box) {
        auto* stack = new QVBoxLayout();
        auto* title = new QLabel(label, tab);
        QFont title2 = title->font();
        title2.setPointSizeF(17);
        title->setFont(title2);
        stack->addWidget(title);
        box = new QComboBox(tab);
        box->setFixedWidth(150);
        box->setAccessibleName(label);
        stack->addWidget(box);
        return stack;
    };
    row->addLayout(pickerColumn(QStringLiteral("From:"), fromBox));
    row->addStretch(1);
    swap = new QPushButton(tab);
    swap->setFlat(true);
    swap->setAccessibleName(QStringLiteral("Swap"));
    swap->setToolTip(QStringLiteral("Swap"));
    const QPixmap icon(SwapIconPath());
    if (!icon.isNull()) {
        const QPixmap scaled = icon.scaledToWidth(20, Qt::SmoothTransformation);
        swap->setIcon(scaled);
        swap->setIconSize(scaled.size());
        swap->setFixedSize(scaled.size() + QSize(4, 4));
    } else {
        swap->setFixedSize(24, 24);
    }
    row->addWidget(swap, 0, Qt::AlignBottom);
    row->addStretch(1);
    row->addLayout(pickerColumn(QStringLiteral("To:"), toBox));
    column->addLayout(row);
    column->addSpacing(10);
    flipContentBox = new QCheckBox(QStringLiteral("Change Content Direction"), tab);
    includeBox = new QCheckBox(QStringLiteral("Include master slides and layouts"), tab);
    column->addWidget(flipContentBox);
    column->addWidget(includeBox);
    translate = new QPushButton(QStringLiteral("Translate"), tab);
    QFont title3 = translate->font();
    title3.setPointSizeF(15);
    translate->setFont(title3);
    translate->setDefault(true);
    translate->setMinimumHeight(32);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(20, 20, 20, 20);
    buttonRow->addStretch(1);
    buttonRow->addWidget(translate);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addStretch(1);

    auto picked = [this](QComboBox* box, Language TranslateModel::*field) {
        connect(box, &QComboBox::activated, this, [this, box, field](int index) {
            // The index is checked against the current list because the model's list can be
            // replaced after the items were added.
            if (refreshing || index < 0 || static_cast<std::size_t>(index) >= state.availableLanguages.size())
                return;
            // The pointer to member makes one handler serve both pickers: fromLanguage for the
            // From box and toLanguage for the To box.
            state.*field = state.availableLanguages[static_cast<std::size_t>(index)];
            refresh();
            (void)box;
        });
    };
    picked(fromBox, &TranslateModel::fromLanguage);
    picked(toBox, &TranslateModel::toLanguage);
    connect(swap, &QPushButton::clicked, this, [this] { swapLangs(); });
    connect(translate, &QPushButton::clicked, this, [this] { startTranslate(); });
    connect(flipContentBox, &QCheckBox::toggled, this, [this](bool on) {
        // The refreshing guard stops refresh's own setChecked calls from writing back into the
        // model.
        if (!refreshing)
            state.flipContent = on;
    });
    connect(includeBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing)
            state.includeMasterAndLayouts = on;
    });
    return tab;
}

QWidget* TranslateView::buildSettingsTab()
{
    auto* tab = new QWidget();
    auto* outer = new QHBoxLayout(tab);
    auto* rowHolder = new QWidget(tab);
    rowHolder->setMaximumWidth(300);
    auto* row = new QHBoxLayout(rowHolder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* flips = new QVBoxLayout();
    auto* repositions = new QVBoxLayout();
    const std::pair<const char*, bool TranslateModel::*> flipFields[] = {
        {"Flip Images", &TranslateModel::flipImages},       {"Flip Icons", &TranslateModel::flipIcons},
        {"Flip FreeForms", &TranslateModel::flipFreeForms}, {"Flip Charts", &TranslateModel::flipCharts},
        {"Flip Shapes", &TranslateModel::flipShapes},       {"Flip Text Content", &TranslateModel::flipTextContent}};
    const std::pair<const char*, bool TranslateModel::*> repositionFields[] = {
        {"Reposition Images", &TranslateModel::repositionImages},
        {"Reposition Icons", &TranslateModel::repositionIcons},
        {"Reposition FreeForms", &TranslateModel::repositionFreeForms},
        {"Reposition Charts", &TranslateModel::repositionCharts},
        {"Reposition Shapes", &TranslateModel::repositionShapes}};
    auto add = [&](QVBoxLayout* column, const char* label, bool TranslateModel::*field) {
        auto* box = new QCheckBox(QString::fromLatin1(label), rowHolder);
        column->addWidget(box);
        // toggles keeps each box with its model field, so refresh can set every box from state.
        toggles.emplace_back(box, field);
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!refreshing)
                state.*field = on;
        });
    };
    for (const auto& [label, field] : flipFields)
        add(flips, label, field);
    for (const auto& [label, field] : repositionFields)
        add(repositions, label, field);
    row->addLayout(flips);
    row->addStretch(1);
    row->addLayout(repositions);
    outer->addStretch(1);
    outer->addWidget(rowHolder, 0, Qt::AlignVCenter);
    outer->addStretch(1);
    return tab;
}

QCheckBox* TranslateView::checkBox(const QString& text) const
{
    // Returns the first descendant check box whose text matches exactly, or nullptr.
    for (auto* box : findChildren<QCheckBox*>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

void TranslateView::fillPicker(QComboBox* box, const Language& chosen)
{
    // The items are rebuilt only when their count differs from the list's size, so a refresh with
    // an unchanged list keeps them.
    if (box->count() != static_cast<int>(state.availableLanguages.size())) {
        box->clear();
        for (const Language& language : state.availableLanguages)
            box->addItem(language.name, language.code);
    }
    // An entry is chosen only when it equals the bound language in both
    // fields; otherwise the picker shows none.
    int index = -1;
    for (std::size_t i = 0; i < state.availableLanguages.size(); ++i) {
        if (state.availableLanguages[i] == chosen) {
            index = static_cast<int>(i);
            break;
        }
    }
    box->setCurrentIndex(index);
}

void TranslateView::refresh()
{
    // While refreshing is set, the widget handlers ignore the signals that these setters emit.
    refreshing = true;
    fillPicker(fromBox, state.fromLanguage);
    fillPicker(toBox, state.toLanguage);
    flipContentBox->setChecked(state.flipContent);
    includeBox->setChecked(state.includeMasterAndLayouts);
    for (const auto& [box, field] : toggles)
        box->setChecked(state.*field);
    // Translate stays disabled while both sides are the same language, and while both are still
    // unset.
    translate->setEnabled(!(state.fromLanguage == state.toLanguage));
    tabView->setEnabled(!state.isLoading());
    overlay->setVisible(state.isLoading());
    overlayText->setText(state.loaderMessage().value_or(QString()));
    refreshing = false;
}

void TranslateView::swapLangs()
{
    std::swap(state.fromLanguage, state.toLanguage);
    refresh();
}

void TranslateView::startTranslate()
{
    // Ignored while the button is disabled or the loader is up, which also covers Return presses
    // that arrive through handleKeyDown.
    if (!translate->isEnabled() || state.isLoading())
        return;
    // An empty message shows the loader without text while the checks below run.
    state.setLoaderMessage(QString());
    refresh();
    // The task may outlive the window, so every main-thread step below checks self first.
    QPointer<TranslateView> self(this);
    const TranslateModel::TextCountFunction count = state.getCountVBA;
    const bool include = state.includeMasterAndLayouts;
    TranslateHelper::RunTask([self, count, include] {
        if (!StaticHelper::InternetAvailable()) {
            QueueConnectionAlert();
            StaticHelper::ForceInvokeOnMainThread([self] {
                if (!self)
                    return;
                self->state.setLoading(false);
                self->refresh();
            });
            return;
        }
        int64_t characters = 0;
        // The count is asked on the main thread and written into characters through the reference
        // capture, before it is tested below.
        StaticHelper::ForceInvokeOnMainThread(true, [&] {
            if (count != nullptr)
                characters = count(include ? -1 : 0);
        });
        // A count of zero or less stops the run with a message, and the loader is turned off.
        if (characters <= 0) {
            StaticHelper::ForceInvokeOnMainThread([] {
                auto* box = new ZuvoMsgBoxUI(QStringLiteral("Translate"),
                                             QStringLiteral("There is no text in the presentation to Translate."), 1,
                                             QStringLiteral("OK"), QString());
                View::ShowWindowDialog(box, titled | closable | fullSizeContentView, true, false, true, true);
            });
            StaticHelper::ForceInvokeOnMainThread([self] {
                if (!self)
                    return;
                self->state.setLoading(false);
                self->refresh();
            });
            return;
        }
        // The loader goes off before the start, which sets its own text.
        StaticHelper::ForceInvokeOnMainThread([self] {
            if (!self)
                return;
            self->state.setLoading(false);
            self->refresh();
            const bool started = self->state.StartTranslation(WindowUi());
            // StartTranslation runs modal panels and alerts, during which the window can close, so
            // self is checked again.
            if (!self)
                return;
            // called records a handover, so a later press returns at once through
            // StartTranslation.
            self->state.called = started;
            self->refresh();
        });
    });
}

void TranslateView::closeWindow()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void TranslateView::onClose(bool success, int nonEmptyTexts, int untranslatedTexts)
{
    // The window closes on every report, including failures; only a first successful report goes
    // on.
    closeWindow();
    if (!success || ended)
        return;
    // ended makes any further report return right after the close.
    ended = true;
    if (!StaticHelper::InternetAvailable()) {
        QueueConnectionAlert();
        state.setLoading(false);
        refresh();
        return;
    }
    // All failed: with 5 non-empty texts and 5 untranslated, this shows the failure alert. With 2
    // untranslated, the shortfall is logged and success is still shown. With 0 non-empty texts,
    // success is shown directly.
    if (nonEmptyTexts > 0 && untranslatedTexts == nonEmptyTexts) {
        Logger::Error(QStringLiteral("Translation Failed: none of the %1 texts came back translated").arg(nonEmptyTexts),
                      false, QStringLiteral("(Native) ShowTranslate"));
        PlainAlerts::showPopupWithResult(QStringLiteral("Translate"), QStringLiteral("Something went wrong while translating!"),
                                         PlainAlerts::AlertStyle::critical, false);
        return;
    }
    if (untranslatedTexts > 0)
        Logger::Error(QStringLiteral("Translation Incomplete: %1 of %2 texts came back untranslated")
                          .arg(untranslatedTexts)
                          .arg(nonEmptyTexts),
                      false, QStringLiteral("(Native) ShowTranslate"));
    const QString log = QStringLiteral("Translation Completed: Source Language: ") + state.fromLanguage.Description()
        + QStringLiteral(", Target Language: ") + state.toLanguage.Description() + QStringLiteral(", text count: ")
        + QString::number(state.getCharCount());
    Logger::Log(Logger::LogLevel::Info, log, QStringLiteral("(Native) ShowTranslate"));
    auto* box = new ZuvoMsgBoxUI(QStringLiteral("Translate"), QStringLiteral("Presentation translated successfully."), 1,
                                 QStringLiteral("Ok"), QString());
    View::ShowWindowDialog(box, titled | closable | fullSizeContentView, true, false, true, false);
}

void TranslateView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show registers the handler and loads the languages.
    if (shownOnce)
        return;
    shownOnce = true;
    QPointer<TranslateView> self(this);
    // The holder is the one shared with the bridge state, so the host's end-of-run report reaches
    // this view. Through self, a report after the view is gone does nothing.
    state.vbaWindowCloser->closeHandler = [self](bool success, int nonEmpty, int untranslated) {
        if (self)
            self->onClose(success, nonEmpty, untranslated);
    };
    // Without loading, the loader from the model's initial state stays up.
    if (!loadsLanguages)
        return;
    // The copy does the blocking fetch off the main thread; only its results are copied back onto
    // state.
    TranslateModel copy = state;
    TranslateHelper::RunTask([self, copy]() mutable {
        copy.InitializeLanguages();
        StaticHelper::ForceInvokeOnMainThread([self, copy = std::move(copy)] {
            if (!self)
                return;
            self->state.availableLanguages = copy.availableLanguages;
            self->state.fromLanguage = copy.fromLanguage;
            self->state.toLanguage = copy.toLanguage;
            self->state.setLoading(false);
            self->refresh();
        });
    });
}

// Return presses "Translate", the main tab's default button, wherever the
// focus is in the window.
MonitorResult TranslateView::handleKeyDown(const KeyDownEvent& key)
{
    const int pressed = key.event.key();
    // Other keys, other tabs and a disabled tab view (loader up) pass through. Return on the main
    // tab is swallowed even when Translate is disabled.
    if ((pressed != Qt::Key_Return && pressed != Qt::Key_Enter) || tabView->currentIndex() != 0
        || !tabView->isEnabled())
        return MonitorResult::Pass;
    if (translate->isEnabled())
        translate->click();
    return MonitorResult::Swallow;
}

TranslateModel::Ui TranslateView::WindowUi()
{
    TranslateModel::Ui ui;
    ui.chooseFile = [](const QString& title, const QString& proposed) -> std::optional<QString> {
        const SavePanel::Result result = SavePanel::Run({title, QString(), proposed, UTType::pptx()});
        // A cancelled panel and an empty path both count as nothing chosen.
        if (result.response != SavePanel::Response::OK || result.path.isEmpty())
            return std::nullopt;
        return result.path;
    };
    ui.alert = [](const QString& message, const QString& informative) {
        PlainAlerts::showPopupWithResult(message, informative, PlainAlerts::AlertStyle::critical, false);
    };
    ui.queueConnectionAlert = [] { QueueConnectionAlert(); };
    return ui;
}

int32_t TranslateView::ShowTranslate(const QString& presPath, TranslateModel::TextCountFunction getTextCount,
                                     TranslateModel::StartFunction startTranslate)
{
    // The new generation invalidates any opening still in preparation; its later writes are
    // dropped.
    const quint64 generation = TranslateHelper::ClearState();
    TranslateHelper::RunTask([presPath, getTextCount, startTranslate, generation] {
        TranslateModel model(presPath, getTextCount, startTranslate);
        if (!TranslateHelper::SetPrepared(generation, model.apiClient, model.vbaWindowCloser))
            return;
        // An empty language list is taken as a lost connection, and no window opens.
        if (model.apiClient->listLanguagesAsync().empty()) {
            QueueConnectionAlert();
            return;
        }
        StaticHelper::ForceInvokeOnMainThread(true, [&] {
            // A newer opening has taken the state meanwhile.
            if (TranslateHelper::State().generation != generation)
                return;
            auto* view = new TranslateView(model);
            View::ShowWindowDialog(view, 0x8042, true, false, false, false);
            // Runs once ShowWindowDialog returns, and clears the state only when no newer opening
            // has taken it.
            TranslateHelper::ClearIfCurrent(generation);
        });
    });
    // Returns at once, before the work above has run.
    return 1;
}

} // namespace zuvo
