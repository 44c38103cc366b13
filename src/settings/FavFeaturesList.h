#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <vector>

namespace zuvo {

class SettingsWindowModel;

// One row of the favourite-commands list.
struct CheckboxListItem {
    QString id;    // the command id
    QString Label; // the command's name, shown as it is
    bool isChecked = false;

    friend bool operator==(const CheckboxListItem&, const CheckboxListItem&) = default;
};

// The rows of the Fav Features tab: every command the search bar offers,
// sorted by name, each checked when it is a favourite of the window, and the
// filter that shows some of them. The list is built once per tab; the filter
// only marks rows shown or hidden, so a keystroke costs a pass of plain
// substring tests. Main thread only.
class FavFeaturesList {
public:
    struct Command {
        QString id;
        QString name;
    };

    // The commands the search bar offers, in registration order.
    static QList<Command> SearchBarCommands();

    // Rows sorted by their labels composed (NFC), in Unicode scalar order,
    // case-sensitive and locale-free; equal labels keep the commands' order.
    FavFeaturesList(const QList<Command>& commands, SettingsWindowModel& window, const QLocale& locale = QLocale());

    const std::vector<CheckboxListItem>& list() const { return items; }
    int size() const { return static_cast<int>(items.size()); }

    // Checking a row makes its command a favourite of the window, unchecking
    // removes it; the row and the window's set always agree.
    void setChecked(int row, bool checked);

    // The filter word, taken as typed (not trimmed). Returns the rows whose
    // visibility it changed.
    QString searchKeyWord() const { return word; }
    std::vector<int> setSearchKeyWord(const QString& searchKeyWord);
    bool isShown(int row) const { return shown[static_cast<std::size_t>(row)]; }
    int shownCount() const;

    // A row is shown for an empty word, or when its label contains the word,
    // letter case aside (in the locale's rules), diacritics and widths not.
    static bool itemsFilterCondition(const QString& label, const QString& searchKeyWord,
                                     const QLocale& locale = QLocale());

private:
    static QString Folded(const QString& text, const QLocale& locale);

    SettingsWindowModel& window;
    QLocale locale;
    std::vector<CheckboxListItem> items;
    std::vector<QString> foldedLabels;
    std::vector<bool> shown;
    QString word;
};

} // namespace zuvo
