/*
 * Builds the General pane: the expander is given makeContent to build the body when needed, and
 * that body holds one check row per entry of Switches and one number pair per entry of Numbers,
 * each control named by its store key. refresh finds those controls by name under content and sets
 * them from the working copy; it runs once per build and again on every changed signal of the
 * copy. A user click goes through toggle, a number change through the pair's lambda, and both edit
 * the working copy first (which refreshes every pane) and then send the one field to
 * AgendaSettingsHelper::setSetting. Customize opens at most one NumberingView at a time.
 */
#include "agenda/ui/GeneralSettingsUI.h"

#include "agenda/AgendaSettingsHelper.h"
#include "agenda/ui/AgendaControls.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "agenda/ui/NumberingView.h"
#include "widgets/ZuvoExpander.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// key is both the check's object name and the store key; text is both the check's name and its
// label.
struct Switch {
    const char* key;
    const char* text;
};
// The key each switch writes ("numbering": the whole record, its levels
// included).
constexpr Switch Switches[] = {
    {"numbering", "Numbering"},
    {"createSections", "Create Section for each Chapter"},
    {"createLinks", "Create Chapter Links"},
    {"createSlideNumbers", "Show Slide Numbers"},
};

// key is the store key and object name, label the text shown beside the pair, name the pair's own
// name, and field the member that refresh reads and the change lambda writes.
struct NumberRow {
    const char* key;
    const char* label;
    const char* name;
    double AgendaSettingsModel::*field;
};
// Two pairs a row: the size row, then the margins top and bottom, left and
// right. The labels' blanks line the margin fields up.
constexpr NumberRow Numbers[] = {
    {"shapeHeight", "Chapter\nHeight", "Chapter Height", &AgendaSettingsModel::shapeHeight},
    {"verticalSpacing", "Vertical\nSpacing", "Vertical Spacing", &AgendaSettingsModel::verticalSpacing},
    {"marginTop", "Top        ", "Top", &AgendaSettingsModel::marginTop},
    {"marginBottom", "Bottom", "Bottom", &AgendaSettingsModel::marginBottom},
    {"marginLeft", "Left        ", "Left", &AgendaSettingsModel::marginLeft},
    {"marginRight", "Right   ", "Right", &AgendaSettingsModel::marginRight},
};

// Any key other than the first three reads createSlideNumbers; "numbering" reads only the enable
// flag inside the numbering record.
bool SwitchValue(const AgendaSettingsModel& s, const QString& key)
{
    if (key == QLatin1String("numbering")) return s.numbering.enableNumbering;
    if (key == QLatin1String("createSections")) return s.createSections;
    if (key == QLatin1String("createLinks")) return s.createLinks;
    return s.createSlideNumbers;
}

QLabel* RowText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Sizes in these windows are points taken as pixels, fonts too: 13 points
    // are 13 pixels, not the 17 that Qt makes of 13 typographic points.
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

} // namespace

GeneralSettingsUI::GeneralSettingsUI(AgendaWorkingCopy* copy, const QString& headertext, bool isExpanded,
                                     QWidget* parent)
    : QWidget(parent), settings(copy)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The factory lambda builds the body on demand, so makeContent and refresh must cope with the
    // body not existing yet.
    expander = new ZuvoExpander(isExpanded, headertext, [this] { return makeContent(); }, this);
    column->addWidget(expander);
    // Without a copy there is no refresh connection, and refresh returns at once anyway.
    if (copy != nullptr)
        connect(copy, &AgendaWorkingCopy::changed, this, &GeneralSettingsUI::refresh);
}

QWidget* GeneralSettingsUI::makeContent()
{
    auto* body = new QWidget();
    // Set before the rows are made so the refresh at the end finds the controls; as a QPointer it
    // turns null once the body is deleted, which makes check() and number() return null.
    content = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 5, 20, 5);
    column->setSpacing(15);

    auto* options = new QVBoxLayout();
    for (const Switch& s : Switches) {
        const QString key = QString::fromLatin1(s.key);
        auto* row = new QHBoxLayout();
        auto* check = new AgendaCheckImage(QString::fromLatin1(s.text), body);
        check->setObjectName(key);
        // key is captured by value because the loop's string ends with the iteration.
        connect(check, &AgendaCheckImage::clicked, this, [this, key] { toggle(key); });
        row->addWidget(check);
        row->addWidget(RowText(QString::fromLatin1(s.text), body));
        if (key == QLatin1String("numbering")) {
            auto* button = new QPushButton(QStringLiteral("Customize"), body);
            // With auto-default off, Return does not press Customize.
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, &GeneralSettingsUI::showNumberingView);
            customize = button;
            row->addWidget(button);
        }
        row->addStretch();
        options->addLayout(row);
    }
    column->addLayout(options);

    const auto addPair = [&](QHBoxLayout* row, const NumberRow& n) {
        auto* pair = new AgendaNumberPair(QString::fromLatin1(n.label), QString::fromLatin1(n.name),
                                          settings ? settings->settings().*n.field : 0, 0, 100, 0.1, body);
        pair->setObjectName(QString::fromLatin1(n.key));
        const QString key = QString::fromLatin1(n.key);
        const auto field = n.field;
        // The copy is edited first so every pane follows it, then only this field is written under
        // its key.
        connect(pair, &AgendaNumberPair::valueChanged, this, [this, key, field](double value) {
            if (!settings)
                return;
            settings->edit([&](AgendaSettingsModel& s) { s.*field = value; });
            AgendaSettingsHelper::setSetting(key, value);
        });
        row->addWidget(pair);
        row->addStretch();
    };
    auto* sizeRow = new QHBoxLayout();
    // Numbers is used by index: 0 and 1 make the size row; for r = 0 the indexes 2 and 3 give Top
    // and Bottom, for r = 1 the indexes 4 and 5 give Left and Right.
    addPair(sizeRow, Numbers[0]);
    addPair(sizeRow, Numbers[1]);
    column->addLayout(sizeRow);

    auto* margins = new QVBoxLayout();
    margins->addWidget(RowText(QStringLiteral("Margins"), body));
    for (int r = 0; r < 2; ++r) {
        auto* row = new QHBoxLayout();
        addPair(row, Numbers[2 + 2 * r]);
        addPair(row, Numbers[3 + 2 * r]);
        margins->addLayout(row);
    }
    column->addLayout(margins);
    refresh();
    return body;
}

AgendaCheckImage* GeneralSettingsUI::check(const QString& key) const
{
    // findChild searches the whole body by object name, which is the entry's key.
    return content ? content->findChild<AgendaCheckImage*>(key) : nullptr;
}

AgendaNumberPair* GeneralSettingsUI::number(const QString& key) const
{
    return content ? content->findChild<AgendaNumberPair*>(key) : nullptr;
}

void GeneralSettingsUI::refresh()
{
    // While collapsed or without a copy, nothing is shown.
    if (!content || !settings)
        return;
    const AgendaSettingsModel& s = settings->settings();
    for (const Switch& sw : Switches) {
        if (AgendaCheckImage* box = check(QString::fromLatin1(sw.key)))
            box->setChecked(SwitchValue(s, QString::fromLatin1(sw.key)));
    }
    for (const NumberRow& n : Numbers) {
        if (AgendaNumberPair* pair = number(QString::fromLatin1(n.key)))
            pair->refresh(s.*n.field);
    }
}

void GeneralSettingsUI::toggle(const QString& key)
{
    if (!settings)
        return;
    // Each toggle flips the field; any key that is not one of the first three flips
    // createSlideNumbers.
    settings->edit([&](AgendaSettingsModel& s) {
        if (key == QLatin1String("numbering"))
            s.numbering.enableNumbering = !s.numbering.enableNumbering;
        else if (key == QLatin1String("createSections"))
            s.createSections = !s.createSections;
        else if (key == QLatin1String("createLinks"))
            s.createLinks = !s.createLinks;
        else
            s.createSlideNumbers = !s.createSlideNumbers;
    });
    const AgendaSettingsModel& s = settings->settings();
    // "numbering" sends the whole numbering record, its levels included, not just the flag.
    if (key == QLatin1String("numbering"))
        AgendaSettingsHelper::setSetting(key, s.numbering);
    else
        AgendaSettingsHelper::setSetting(key, SwitchValue(s, key));
}

void GeneralSettingsUI::showNumberingView()
{
    // The QPointer turns null once the editor is deleted, so a second Customize only raises an
    // editor that still exists.
    if (editor) {
        editor->raise();
        return;
    }
    // Over the window the pane is shown in; it blocks that window alone.
    editor = new NumberingView(settings);
    OpenOverWindow(editor, this);
}

void GeneralSettingsUI::closeEditor()
{
    // Closing the dialog finishes it, and the editor writes the numbering record when it finishes.
    if (editor)
        editor->close();
}

} // namespace zuvo
