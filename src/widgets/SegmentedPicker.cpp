/*
 * Builds a row of an optional label and one checkable tool button per option in an exclusive
 * button group, with the button ids being the option indexes. The group's idToggled signal keeps
 * the current index and emits currentIndexChanged, so clicks and setCurrentIndex report a change
 * the same way.
 */
#include "widgets/SegmentedPicker.h"

#include "helpers/ColorExtensions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zuvo {

namespace {

// The options are joined: only the outer corners are round.
QString SegmentStyle(bool first, bool last)
{
    // A lone option is both first and last, so all four of its corners are rounded.
    const QString radius = QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px; "
                                          "border-top-right-radius: %2px; border-bottom-right-radius: %2px;")
                               .arg(first ? 5 : 0)
                               .arg(last ? 5 : 0);
    return QStringLiteral("QToolButton { border: 1px solid #b8b8b8; padding: 2px 10px; background: white; %1 }"
                          "QToolButton:checked { background: %2; color: white; border-color: %2; }"
                          "QToolButton:disabled { color: #a0a0a0; }")
        .arg(radius, Color::zuvoColorPrimary().name());
}

} // namespace

SegmentedPicker::SegmentedPicker(const QString& title, const QStringList& options, int current, QWidget* parent)
    : QWidget(parent), titleText(title), optionTexts(options)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!title.isEmpty()) {
        label = new QLabel(title, this);
        row->addWidget(label);
        row->addSpacing(8);
    }
    group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QToolButton(this);
        option->setText(options[i]);
        option->setAccessibleName(options[i]);
        option->setCheckable(true);
        option->setToolButtonStyle(Qt::ToolButtonTextOnly);
        option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        option->setStyleSheet(SegmentStyle(i == 0, i == options.size() - 1));
        group->addButton(option, i);
        row->addWidget(option);
    }
    // An out-of-range start index leaves current at -1 with no option pressed, so currentText
    // stays empty until one is pressed.
    if (current >= 0 && current < options.size()) {
        this->current = current;
        group->button(current)->setChecked(true);
    }
    // This is connected after the initial check, so building the picker emits nothing.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Only the newly checked button counts, because the exclusive group also reports the old
        // one as unchecked.
        if (checked && id != this->current) {
            this->current = id;
            emit currentIndexChanged(id);
        }
    });
}

QString SegmentedPicker::currentText() const
{
    return current >= 0 ? optionTexts[current] : QString();
}

QAbstractButton* SegmentedPicker::button(int index) const
{
    return group->button(index);
}

void SegmentedPicker::setCurrentIndex(int index)
{
    // An unknown index does nothing, and pressing the current option again emits nothing because
    // its button is already checked.
    if (QAbstractButton* option = group->button(index))
        option->setChecked(true);
}

} // namespace zuvo
