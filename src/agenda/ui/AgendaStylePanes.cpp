/*
 * Builds the agenda settings window's style panes on one shared frame. AgendaPaneFrame wraps a
 * ZuvoExpander whose body the subclass fills in makeRows through the frame's control factories;
 * each factory gives its control an object name so later code can find it. A user change goes
 * through write(), which edits the working copy and then calls the subclass's writeThrough() to
 * store that pane's whole record with AgendaSettingsHelper. The copy's changed signal calls
 * refresh(), which puts stored values back into the controls and sets which are enabled, without
 * writing anything. ChapterSettingsPane serves the three chapter records from a Description;
 * TitleSettingsUI serves titlePref.
 */
#include "agenda/ui/AgendaStylePanes.h"

#include "agenda/AgendaSettingsHelper.h"
#include "agenda/ui/AgendaControls.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "colors/ColorIntegers.h"
#include "colors/ui/ColorPaletteView.h"
#include "helpers/ColorExtensions.h"
#include "platform/CustomZuvoWindow.h"
#include "widgets/ElidedComboBox.h"
#include "widgets/StepperWithTextFieldView.h"
#include "widgets/ZuvoExpander.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zuvo {

namespace {

// A wheel turn over a family picker scrolls the column it sits in: it must
// not pick (and store) the next family on the way.
// As wide as a dozen characters whatever the longest family name: a list of
// installed families can hold names far wider than the row has room for.
class FamilyPicker : public ElidedComboBox {
public:
    // The size hint comes from twelve characters plus the icon, not from the longest name in the
    // shared family list.
    explicit FamilyPicker(QWidget* parent) : ElidedComboBox(parent)
    {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(12);
    }

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

QLabel* Caption(const QString& text, QWidget* parent, bool thirteen = false)
{
    // Without thirteen the label keeps the widget's font; the flag is set for the check box
    // captions and the "Title" caption.
    auto* label = new QLabel(text, parent);
    if (thirteen) {
        // 13 points taken as pixels, as every size of the window: at 13
        // typographic points the autofit caption ran past the pane.
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
    }
    return label;
}

// The letter a tile shows, in its own style.
QIcon TileIcon(const QString& name)
{
    // The letter is drawn 30 pixels high on a 40 by 40 picture, and the tile shows it at 10 by 10.
    // "bold" draws a bold B, "italic" an italic I, "underline" an underlined U, and any other name
    // a plain U.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(30);
    font.setBold(name == QLatin1String("bold"));
    font.setItalic(name == QLatin1String("italic"));
    font.setUnderline(name == QLatin1String("underline"));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter,
               name == QLatin1String("bold") ? QStringLiteral("B") : name == QLatin1String("italic") ? QStringLiteral("I") : QStringLiteral("U"));
    return QIcon(pixmap);
}

} // namespace

// --- Swatch ----------------------------------------------------------------

AgendaSwatch::AgendaSwatch(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    // Red shows only until refresh sets the stored color.
    setAccessibleName(name);
    setFixedSize(25, 25);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setColor(QColor(255, 0, 0));
}

void AgendaSwatch::setColor(const QColor& color)
{
    shown = color;
    // The state reads as the accessible name, a colon and the color's hex text, for the script
    // mode.
    setProperty("zuvoState", QStringLiteral("%1: %2").arg(accessibleName(), HexString(color)));
    update();
}

void AgendaSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor fill = shown;
    // A disabled swatch is drawn at half the opacity of its color.
    if (!isEnabled())
        fill.setAlphaF(0.5);
    p.fillRect(rect(), fill);
}

// --- The frame ---------------------------------------------------------------

AgendaPaneFrame::AgendaPaneFrame(const QString& header, AgendaWorkingCopy* copy, AgendaFontsModel fonts,
                                 AgendaColorModel colors, QAbstractItemModel* familyModel, QWidget* parent)
    : QWidget(parent), headertext(header), settings(copy), fontsModel(std::move(fonts)),
      colorsModel(std::move(colors)), families(familyModel)
{
    // Without a copy the pane never refreshes on change, write() does nothing, and current() gives
    // the defaults.
    if (copy != nullptr)
        connect(copy, &AgendaWorkingCopy::changed, this, [this] { refresh(); });
}

void AgendaPaneFrame::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // content is set before makeRows and refresh run. refresh returns early while content is null,
    // so this order lets it find the new controls by name and show the stored values at once.
    expander = new ZuvoExpander(true, headertext, [this] {
        auto* body = new QWidget();
        content = body;
        auto* rows = new QVBoxLayout(body);
        rows->setContentsMargins(20, 5, 20, 5);
        rows->setSpacing(15);
        makeRows(body, rows);
        refresh();
        return body;
    }, this);
    column->addWidget(expander);
}

// Searches the body recursively by object name. Names like "bold" or "size" repeat across panes,
// but each pane searches only its own body, and within one pane every name is distinct.
QWidget* AgendaPaneFrame::control(const QString& name) const
{
    return content ? content->findChild<QWidget*>(name) : nullptr;
}

// The result looks like "Children Chapters / autofit", the accessible name the script mode finds
// controls by.
QString AgendaPaneFrame::accessible(const QString& name) const
{
    return headertext + QStringLiteral(" / ") + name;
}

const AgendaSettingsModel& AgendaPaneFrame::current() const
{
    // With no copy the answer is one static default record that lives for the whole program, so
    // the returned reference stays valid.
    static const AgendaSettingsModel defaults;
    return settings ? settings->settings() : defaults;
}

void AgendaPaneFrame::write(const std::function<void(AgendaSettingsModel&)>& change)
{
    if (!settings)
        return;
    // The copy changes before writeThrough runs, because writeThrough reads the new record back
    // through current().
    settings->edit(change);
    writeThrough();
}

AgendaSwatch* AgendaPaneFrame::swatch(QWidget* body, const QString& name, const QString& colorName,
                                      std::function<void(AgendaSettingsModel&, int64_t)> store)
{
    auto* button = new AgendaSwatch(accessible(name), body);
    button->setObjectName(name);
    // A click opens the palette only when the pane's top-level window is a CustomZuvoWindow;
    // otherwise it does nothing.
    connect(button, &QAbstractButton::clicked, this, [this, colorName, store] {
        // The palette over the window the pane is shown in; none without one.
        auto* window = qobject_cast<CustomZuvoWindow*>(this->window());
        if (window == nullptr)
            return;
        // The palette may answer after the pane is gone, so the callback holds a QPointer and
        // stops when it is null.
        const QPointer<AgendaPaneFrame> pane(this);
        ColorPaletteView::ShowAsSheet(window, colorsModel.themeColors, [pane, colorName, store](QColor chosen) {
            // If the chosen color is the one colorsModel already holds, nothing is written, for
            // example when the palette ends on the color it opened with.
            if (!pane || chosen == pane->colorsModel.getColor(colorName))
                return; // ended on its preset: nothing changes
            // The model changes first because refresh shows swatch colors from colorsModel, not
            // from the record. The record gets the color as an RGB integer through store.
            pane->colorsModel.setColor(chosen, colorName);
            const int64_t rgb = ToRGBInt(chosen);
            pane->write([&](AgendaSettingsModel& s) { store(s, rgb); });
        }, colorsModel.getColor(colorName));
    });
    return button;
}

// The tile is checkable, but a click writes the flipped stored value rather than the button's
// state, so the record decides. For example, bold stored as false becomes true whatever the button
// showed.
QToolButton* AgendaPaneFrame::tile(QWidget* body, const QString& name, std::function<bool&(AgendaSettingsModel&)> field)
{
    auto* button = new QToolButton(body);
    button->setObjectName(name);
    button->setAccessibleName(accessible(name));
    button->setCheckable(true);
    button->setIcon(TileIcon(name));
    button->setIconSize(QSize(10, 10));
    button->setFixedSize(26, 26);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: 1px solid transparent; }"
                                         "QToolButton:checked { background: rgba(128, 128, 128, 204); border: 1px solid black; }"));
    connect(button, &QToolButton::clicked, this, [this, field] {
        write([&](AgendaSettingsModel& s) { field(s) = !field(s); });
    });
    return button;
}

AgendaNumberPair* AgendaPaneFrame::number(QWidget* body, const QString& label, const QString& name, double minimum,
                                          double maximum, double step, std::function<double&(AgendaSettingsModel&)> field)
{
    // The start value is read from current(). The const_cast only lets the shared accessor, which
    // returns a non-const reference, read it.
    auto* pair = new AgendaNumberPair(label, accessible(name), field(const_cast<AgendaSettingsModel&>(current())),
                                      minimum, maximum, step, body);
    pair->setObjectName(name);
    // An empty label hides its QLabel, as for the unlabelled size fields.
    pair->label()->setVisible(!label.isEmpty());
    // Every value the stepper reports is written. refresh() on the pair does not report, so
    // showing a value never writes.
    connect(pair, &AgendaNumberPair::valueChanged, this, [this, field](double value) {
        write([&](AgendaSettingsModel& s) { field(s) = value; });
    });
    return pair;
}

QComboBox* AgendaPaneFrame::fontPicker(QWidget* body, std::function<QString&(AgendaSettingsModel&)> field)
{
    auto* picker = new FamilyPicker(body);
    picker->setObjectName(QStringLiteral("font"));
    picker->setAccessibleName(accessible(QStringLiteral("font")));
    // All pickers share the window's one family list; without it the picker stays empty.
    if (families)
        picker->setModel(families);
    // Only a pick by the user writes, and only a family other than the one
    // stored.
    connect(picker, &QComboBox::activated, this, [this, picker, field](int index) {
        const QString family = picker->itemText(index);
        // Picking the stored family again writes nothing.
        if (index < 0 || family == field(const_cast<AgendaSettingsModel&>(current())))
            return;
        write([&](AgendaSettingsModel& s) { field(s) = family; });
    });
    return picker;
}

AgendaCheckImage* AgendaPaneFrame::check(QWidget* body, const QString& name,
                                         std::function<bool&(AgendaSettingsModel&)> field)
{
    auto* box = new AgendaCheckImage(accessible(name), body);
    box->setObjectName(name);
    connect(box, &AgendaCheckImage::clicked, this, [this, box, field] {
        // A disabled box ignores the click, so a disabled option's stored flag cannot change
        // through it.
        if (!box->isEnabled())
            return;
        write([&](AgendaSettingsModel& s) { field(s) = !field(s); });
    });
    return box;
}

void AgendaPaneFrame::showValue(const QString& name, bool on)
{
    // A name with no control, such as "custom" outside Children Chapters, or a control of another
    // type, is ignored.
    QWidget* w = control(name);
    // Tiles are set with their signals blocked; a check box reports nothing on setChecked. Either
    // way, showing a value writes nothing.
    if (auto* button = qobject_cast<QToolButton*>(w)) {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    } else if (auto* box = qobject_cast<AgendaCheckImage*>(w)) {
        box->setChecked(on);
    }
}

void AgendaPaneFrame::showValue(const QString& name, double value)
{
    // refresh() on the pair shows the value without reporting it, so no write follows.
    if (auto* pair = control<AgendaNumberPair>(name))
        pair->refresh(value);
}

void AgendaPaneFrame::showFont(const QString& family)
{
    auto* picker = control<QComboBox>(QStringLiteral("font"));
    if (picker == nullptr)
        return;
    const QSignalBlocker blocker(picker);
    // A stored family that is not installed shows no choice and stays
    // stored until the user picks one.
    picker->setCurrentIndex(picker->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The state reads as the accessible name and the family, or "(none)" when no choice is shown.
    picker->setProperty("zuvoState", QStringLiteral("%1: %2").arg(
                                         picker->accessibleName(),
                                         picker->currentIndex() < 0 ? QStringLiteral("(none)") : picker->currentText()));
}

void AgendaPaneFrame::showSwatch(const QString& name, const QColor& color)
{
    if (auto* button = control<AgendaSwatch>(name))
        button->setColor(color);
}

void AgendaPaneFrame::enable(const QString& name, bool enabled)
{
    // A name with no control is ignored.
    if (QWidget* w = control(name))
        w->setEnabled(enabled);
}

// --- The chapter panes -------------------------------------------------------

ChapterSettingsPane::ChapterSettingsPane(const Description& d, AgendaWorkingCopy* copy, AgendaFontsModel fonts,
                                         AgendaColorModel colors, QAbstractItemModel* familyModel, QWidget* parent)
    : AgendaPaneFrame(d.header, copy, std::move(fonts), std::move(colors), familyModel, parent), description(d)
{
    // makeRows is virtual and the base constructor runs before this class is built. So build is
    // called here, after description is set, and reaches this class's makeRows.
    build();
}

void ChapterSettingsPane::makeRows(QWidget* body, QVBoxLayout* column)
{
    // Turns a ChapterPreferences member pointer into an accessor for that member of the record
    // record() returns. One body of control code thus serves all three chapter panes.
    const auto field = [this](auto member) {
        return [this, member](AgendaSettingsModel& s) -> auto& { return record(s).*member; };
    };
    using C = AgendaSettingsModel::ChapterPreferences;
    auto* first = new QVBoxLayout();
    // Only Children Chapters sets customSwitch, which adds the "custom" box above the other rows.
    if (description.customSwitch) {
        auto* row = new QHBoxLayout();
        row->addWidget(check(body, QStringLiteral("custom"), field(&C::customSettings)));
        row->addWidget(Caption(QStringLiteral("Set custom settings for children chapters"), body, true));
        row->addStretch();
        first->addLayout(row);
    }
    auto* shape = new QHBoxLayout();
    // The swatch stores into shapeColor. Its color name is a key of colorsModel, so each chapter
    // pane keeps its own colors.
    shape->addWidget(swatch(body, QStringLiteral("Shape Color"), description.shapeColorName,
                            [this](AgendaSettingsModel& s, int64_t rgb) { record(s).shapeColor = rgb; }));
    shape->addWidget(Caption(QStringLiteral("Shape Color"), body));
    shape->addWidget(tile(body, QStringLiteral("bold"), field(&C::bold)));
    shape->addWidget(tile(body, QStringLiteral("italic"), field(&C::italic)));
    shape->addWidget(tile(body, QStringLiteral("underline"), field(&C::underline)));
    // Font size steps by whole points from 0 to 100, with no label.
    shape->addWidget(number(body, QString(), QStringLiteral("size"), 0, 100, 1, field(&C::fontSize)));
    shape->addStretch();
    first->addLayout(shape);
    column->addLayout(first);

    auto* text = new QHBoxLayout();
    text->addWidget(swatch(body, QStringLiteral("Text Color"), description.textColorName,
                           [this](AgendaSettingsModel& s, int64_t rgb) { record(s).shapeTextColor = rgb; }));
    text->addWidget(Caption(QStringLiteral("Text Color"), body));
    text->addWidget(fontPicker(body, field(&C::font)));
    text->addWidget(check(body, QStringLiteral("autofit"), field(&C::autofitTextToShape)));
    text->addWidget(Caption(QStringLiteral("Autofit large text to shape"), body, true));
    text->addStretch();
    column->addLayout(text);
}

void ChapterSettingsPane::refresh()
{
    if (!content)
        return;
    // description.record is a member pointer, so this reads the pane's own chapter record from the
    // copy.
    const AgendaSettingsModel::ChapterPreferences& c = current().*description.record;
    showValue(QStringLiteral("custom"), c.customSettings);
    showValue(QStringLiteral("bold"), c.bold);
    showValue(QStringLiteral("italic"), c.italic);
    showValue(QStringLiteral("underline"), c.underline);
    showValue(QStringLiteral("autofit"), c.autofitTextToShape);
    showValue(QStringLiteral("size"), c.fontSize);
    showFont(c.font);
    showSwatch(QStringLiteral("Shape Color"), colorsModel.getColor(description.shapeColorName));
    showSwatch(QStringLiteral("Text Color"), colorsModel.getColor(description.textColorName));
    // Panes without the switch are always editable. In Children Chapters, turning custom off
    // disables all eight listed controls, while the custom box itself stays enabled.
    const bool editable = !description.customSwitch || c.customSettings;
    for (const char* name : {"Shape Color", "bold", "italic", "underline", "size", "Text Color", "font", "autofit"})
        enable(QString::fromLatin1(name), editable);
}

void ChapterSettingsPane::writeThrough()
{
    // The whole chapter record is stored under the pane's key, for example "chapters" for
    // Remaining Chapters, even when one flag changed.
    AgendaSettingsHelper::setSetting(description.key, current().*description.record);
}

void ChapterSettingsPane::OpenColorPallete(const QString& type)
{
    // "shape" opens the shape swatch and any other type opens the text swatch. click() does
    // nothing on a disabled swatch, so a disabled pane opens no palette.
    if (auto* button = control<AgendaSwatch>(type == QLatin1String("shape") ? QStringLiteral("Shape Color")
                                                                            : QStringLiteral("Text Color")))
        button->click();
}

// The Description fields, in order: header, settings key, record member, shape and text color
// names in colorsModel, and whether the custom switch shows.
HighlightedSettingsUI::HighlightedSettingsUI(AgendaWorkingCopy* copy, AgendaFontsModel fonts, AgendaColorModel colors,
                                             QAbstractItemModel* familyModel, QWidget* parent)
    : ChapterSettingsPane({QStringLiteral("Highlighted Chapter"), QStringLiteral("highlightedChapter"),
                           &AgendaSettingsModel::highlightedChapter, QStringLiteral("highlighedShapeColor"),
                           QStringLiteral("highlighedTextColor"), false},
                          copy, std::move(fonts), std::move(colors), familyModel, parent)
{
}

RemainingSettingsUI::RemainingSettingsUI(AgendaWorkingCopy* copy, AgendaFontsModel fonts, AgendaColorModel colors,
                                         QAbstractItemModel* familyModel, QWidget* parent)
    : ChapterSettingsPane({QStringLiteral("Remaining Chapters"), QStringLiteral("chapters"),
                           &AgendaSettingsModel::chapters, QStringLiteral("remainingShapeColor"),
                           QStringLiteral("remainingTextColor"), false},
                          copy, std::move(fonts), std::move(colors), familyModel, parent)
{
}

// This is the only pane built with the custom switch.
ChildrenSettingsUI::ChildrenSettingsUI(AgendaWorkingCopy* copy, AgendaFontsModel fonts, AgendaColorModel colors,
                                       QAbstractItemModel* familyModel, QWidget* parent)
    : ChapterSettingsPane({QStringLiteral("Children Chapters"), QStringLiteral("childrenChapters"),
                           &AgendaSettingsModel::childrenChapters, QStringLiteral("childrenShapeColor"),
                           QStringLiteral("childrenTextColor"), true},
                          copy, std::move(fonts), std::move(colors), familyModel, parent)
{
}

// --- The title pane ----------------------------------------------------------

TitleSettingsUI::TitleSettingsUI(AgendaWorkingCopy* copy, AgendaFontsModel fonts, AgendaColorModel colors,
                                 QAbstractItemModel* familyModel, QWidget* parent)
    : AgendaPaneFrame(QStringLiteral("Title"), copy, std::move(fonts), std::move(colors), familyModel, parent)
{
    // Built here for the same reason as in ChapterSettingsPane: makeRows must reach this class's
    // version.
    build();
}

void TitleSettingsUI::makeRows(QWidget* body, QVBoxLayout* column)
{
    using T = AgendaSettingsModel::TitlePref;
    using P = AgendaSettingsModel::TitlePref::ShapePreferences;
    // title reaches members of titlePref and style reaches those of its shapePreferences, feeding
    // the same factories the chapter panes use.
    const auto title = [](auto member) {
        return [member](AgendaSettingsModel& s) -> auto& { return s.titlePref.*member; };
    };
    const auto style = [](auto member) {
        return [member](AgendaSettingsModel& s) -> auto& { return s.titlePref.shapePreferences.*member; };
    };
    auto* rows = new QVBoxLayout();

    auto* first = new QHBoxLayout();
    first->addWidget(Caption(QStringLiteral("Title"), body, true));
    auto* field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("title"));
    field->setAccessibleName(accessible(QStringLiteral("title")));
    field->setFixedWidth(200);
    // One write per edit the user makes, none for a refresh.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        write([&](AgendaSettingsModel& s) { s.titlePref.title = text; });
    });
    first->addWidget(field);
    first->addWidget(number(body, QStringLiteral("X:"), QStringLiteral("X"), 0, 100, 0.1, title(&T::left)));
    first->addWidget(number(body, QStringLiteral("Y:"), QStringLiteral("Y"), 0, 100, 0.1, title(&T::top)));
    first->addStretch();
    rows->addLayout(first);

    // Adds one row holding a check box and its 13-pixel caption.
    const auto option = [&](const QString& name, const QString& text, bool T::*member) {
        auto* row = new QHBoxLayout();
        row->addWidget(check(body, name, title(member)));
        row->addWidget(Caption(text, body, true));
        row->addStretch();
        rows->addLayout(row);
    };
    option(QStringLiteral("chapter name"), QStringLiteral("Use chapter name as title"), &T::useChapterNameAsTitle);
    option(QStringLiteral("slide master"), QStringLiteral("Use slide master title design"), &T::useSlideMasterSlideTitle);

    auto* styleRow = new QHBoxLayout();
    styleRow->addWidget(swatch(body, QStringLiteral("Text Color"), QStringLiteral("titleTextColor"),
                               [](AgendaSettingsModel& s, int64_t rgb) { s.titlePref.shapePreferences.shapeTextColor = rgb; }));
    styleRow->addWidget(Caption(QStringLiteral("Text Color"), body));
    styleRow->addWidget(tile(body, QStringLiteral("bold"), style(&P::bold)));
    styleRow->addWidget(tile(body, QStringLiteral("italic"), style(&P::italic)));
    styleRow->addWidget(tile(body, QStringLiteral("underline"), style(&P::underline)));
    styleRow->addWidget(number(body, QString(), QStringLiteral("size"), 0, 100, 1, style(&P::fontSize)));
    styleRow->addWidget(fontPicker(body, style(&P::font)));
    styleRow->addStretch();
    rows->addLayout(styleRow);
    column->addLayout(rows);
}

void TitleSettingsUI::refresh()
{
    if (!content)
        return;
    const AgendaSettingsModel::TitlePref& t = current().titlePref;
    // setText resets the cursor, so unchanged text is left alone; setText does not emit
    // textEdited, so no write follows.
    if (auto* field = control<QLineEdit>(QStringLiteral("title")); field && field->text() != t.title)
        field->setText(t.title);
    showValue(QStringLiteral("X"), t.left);
    showValue(QStringLiteral("Y"), t.top);
    showValue(QStringLiteral("chapter name"), t.useChapterNameAsTitle);
    showValue(QStringLiteral("slide master"), t.useSlideMasterSlideTitle);
    showValue(QStringLiteral("bold"), t.shapePreferences.bold);
    showValue(QStringLiteral("italic"), t.shapePreferences.italic);
    showValue(QStringLiteral("underline"), t.shapePreferences.underline);
    showValue(QStringLiteral("size"), t.shapePreferences.fontSize);
    showFont(t.shapePreferences.font);
    showSwatch(QStringLiteral("Text Color"), colorsModel.getColor(QStringLiteral("titleTextColor")));
    // Using the chapter name disables the title text. Using the slide master design disables the
    // six style controls. X, Y and the two boxes stay enabled.
    enable(QStringLiteral("title"), !t.useChapterNameAsTitle);
    for (const char* name : {"Text Color", "bold", "italic", "underline", "size", "font"})
        enable(QString::fromLatin1(name), !t.useSlideMasterSlideTitle);
}

void TitleSettingsUI::writeThrough()
{
    // The whole titlePref, position and shape style included, is stored under "titlePref".
    AgendaSettingsHelper::setSetting(QStringLiteral("titlePref"), current().titlePref);
}

void TitleSettingsUI::OpenColorPallete()
{
    // The title pane has one swatch, so no type is needed.
    if (auto* button = control<AgendaSwatch>(QStringLiteral("Text Color")))
        button->click();
}

} // namespace zuvo
