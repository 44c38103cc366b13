/*
 * Holds two dialogs: ImagePickerView shows one AgendaPicture per style in a seven-column grid and
 * reports clicks by position to a handler, and NumberingView edits the numbering levels of the
 * working copy. NumberingView never changes its cells directly: adding, deleting and picking all
 * go through AgendaWorkingCopy::edit, whose changed signal runs rebuild to grow or shrink the
 * cells and reset every picture. A click on a level records its index in selected and opens a
 * single picker, whose callback sets that level's type and sign. When the editor finishes,
 * exitCommand closes the picker and writes the whole numbering record to the store.
 */
#include "agenda/ui/NumberingView.h"

#include "agenda/AgendaSettingsHelper.h"
#include "agenda/NumberingStyles.h"
#include "agenda/ui/AgendaControls.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "core/Paths.h"
#include "widgets/PlainAlerts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// A cell's grid place is index / Columns for the row and index % Columns for the column, e.g.
// index 9 goes to row 1, column 2.
constexpr int Columns = 7;
// addNewLevel refuses to add once the list has this many levels.
constexpr std::size_t MaxLevels = 12;

// A plus or a minus, drawn in the text colour.
QIcon SignIcon(bool plus)
{
    // The icon is drawn once, as a 32-pixel square with a horizontal bar across the middle and,
    // for plus, a vertical bar as well.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QGuiApplication::palette().color(QPalette::ButtonText), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 16), QPointF(25, 16));
    if (plus)
        p.drawLine(QPointF(16, 7), QPointF(16, 25));
    return QIcon(pixmap);
}

} // namespace

ImagePickerView::ImagePickerView(const std::vector<QPixmap>& imageOptions, const QStringList& names,
                                 Handler onImageSelected, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select an Image"));
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Select an Image"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(30);
    column->addLayout(grid);
    for (std::size_t i = 0; i < imageOptions.size(); ++i) {
        // When names is shorter than imageOptions, the extra entries get an empty name.
        const QString name = i < static_cast<std::size_t>(names.size()) ? names[static_cast<qsizetype>(i)] : QString();
        auto* cell = new AgendaPicture(name, imageOptions[i], this);
        const bool absent = imageOptions[i].isNull();
        cell->setState(QStringLiteral("picture ") + name + (absent ? QStringLiteral(" (no picture)") : QString()));
        // The handler is copied into each cell's lambda along with i, so a click reports its own
        // position and whether that picture is null; a null handler ignores the click.
        connect(cell, &AgendaPicture::clicked, this, [onImageSelected, i, absent] {
            if (onImageSelected)
                onImageSelected(static_cast<int>(i), absent);
        });
        const int position = static_cast<int>(i);
        grid->addWidget(cell, position / Columns, position % Columns, Qt::AlignHCenter | Qt::AlignTop);
        cells.push_back(cell);
    }
}

NumberingView::NumberingView(AgendaWorkingCopy* copy, QWidget* parent)
    : QDialog(parent), settings(copy), stylePictures(LoadStylePictures())
{
    setWindowTitle(QStringLiteral("Numbering"));
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    add = new QPushButton(SignIcon(true), QStringLiteral("Add Level"), this);
    remove = new QPushButton(SignIcon(false), QStringLiteral("Delete Last Level"), this);
    // Return must not press a button of its own: only Escape leaves.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(remove);
    column->addLayout(buttons);
    grid = new QGridLayout();
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(20);
    column->addLayout(grid);
    column->addStretch();
    connect(add, &QPushButton::clicked, this, &NumberingView::addNewLevel);
    connect(remove, &QPushButton::clicked, this, &NumberingView::deleteLastLevel);
    // finished comes on every accept or reject, including Escape and the close box, so exitCommand
    // runs on every close.
    connect(this, &QDialog::finished, this, &NumberingView::exitCommand);
    if (copy != nullptr)
        connect(copy, &AgendaWorkingCopy::changed, this, &NumberingView::rebuild);
    rebuild();
}

std::vector<QPixmap> NumberingView::LoadStylePictures()
{
    std::vector<QPixmap> loaded;
    for (const NumberingStyle& style : NumberingStyles())
        loaded.emplace_back(StaticHelper::UIResources() + style.fileName);
    return loaded;
}

void NumberingView::rebuild()
{
    if (!settings)
        return;
    const auto& levels = settings->settings().numbering.levels;
    // Cells are kept while the count stays, so a picture clicked stays put.
    while (pictures.size() > levels.size()) {
        AgendaPicture* last = pictures.back();
        pictures.pop_back();
        if (QWidget* cell = last->parentWidget(); cell != this)
            delete cell;
    }
    while (pictures.size() < levels.size()) {
        // Cells are only added and removed at the end, so cell i always opens the picker for level
        // i.
        const int index = static_cast<int>(pictures.size());
        const QString name = QStringLiteral("Level %1").arg(index + 1);
        auto* cell = new QWidget(this);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        auto* picture = new AgendaPicture(name, QPixmap(), cell);
        auto* label = new QLabel(name, cell);
        QFont caption = label->font();
        // The caption is drawn at 85% of the default point size.
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        label->setFont(caption);
        label->setAlignment(Qt::AlignHCenter);
        stack->addWidget(picture, 0, Qt::AlignHCenter);
        stack->addWidget(label, 0, Qt::AlignHCenter);
        grid->addWidget(cell, index / Columns, index % Columns, Qt::AlignHCenter | Qt::AlignTop);
        connect(picture, &AgendaPicture::clicked, this, [this, index] { openPicker(index); });
        pictures.push_back(picture);
    }
    // Every level's picture and state are reset on each rebuild, so a pick shows at once.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int style = NumberingStyleIndex(levels[i]);
        pictures[i]->setPicture(stylePictures[static_cast<std::size_t>(style)]);
        pictures[i]->setState(QStringLiteral("Level %1: %2").arg(i + 1).arg(NumberingStyles()[static_cast<std::size_t>(style)].name));
    }
    // The dialog is resized to fit as rows of levels come and go.
    adjustSize();
}

void NumberingView::addNewLevel()
{
    if (!settings)
        return;
    // At 12 levels the user gets a popup and the copy is not changed.
    if (settings->settings().numbering.levels.size() >= MaxLevels) {
        PlainAlerts::showPopup(QStringLiteral("Not allowed to add more than 12 levels"));
        return;
    }
    settings->edit([](AgendaSettingsModel& s) { s.numbering.levels.push_back({}); });
}

void NumberingView::deleteLastLevel()
{
    // With no levels, nothing happens.
    if (!settings || settings->settings().numbering.levels.empty())
        return;
    settings->edit([](AgendaSettingsModel& s) { s.numbering.levels.pop_back(); });
}

void NumberingView::openPicker(int levelIndex)
{
    // selected is updated even while a picker is open, so a pick applies to the level clicked
    // last.
    selected = levelIndex;
    if (imagePicker)
        return;
    QStringList names;
    for (const NumberingStyle& style : NumberingStyles())
        names << style.name;
    // The picker has no parent, so the callback checks through a QPointer that the editor still
    // exists; the absent flag is ignored.
    imagePicker = new ImagePickerView(stylePictures, names, [editor = QPointer<NumberingView>(this)](int position, bool) {
        if (editor)
            editor->picked(position);
    });
    OpenOverWindow(imagePicker, this);
}

void NumberingView::picked(int position)
{
    // Pictures are known by their place in the picker, so one whose file is
    // missing still gives its style.
    if (!selected || !settings)
        return;
    const auto& styles = NumberingStyles();
    if (position < 0 || position >= static_cast<int>(styles.size()))
        return;
    // The level may have been deleted since it was clicked, so the index is checked against the
    // current count.
    const int index = *selected;
    if (index < static_cast<int>(settings->settings().numbering.levels.size())) {
        // Only the style's type and sign are copied; the level's other fields are kept.
        const AgendaSettingsModel::Numbering::Level level = styles[static_cast<std::size_t>(position)].level;
        settings->edit([&](AgendaSettingsModel& s) {
            s.numbering.levels[static_cast<std::size_t>(index)].type = level.type;
            s.numbering.levels[static_cast<std::size_t>(index)].sign = level.sign;
        });
    }
    // With no selection or an out-of-range position the method returns earlier, so the picker
    // stays open.
    if (imagePicker)
        imagePicker->close();
}

void NumberingView::exitCommand()
{
    if (imagePicker)
        imagePicker->close();
    // The whole numbering record is written, levels included, whether or not anything changed.
    if (settings)
        AgendaSettingsHelper::setSetting(QStringLiteral("numbering"), settings->settings().numbering);
}

} // namespace zuvo
