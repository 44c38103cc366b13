#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace zuvo {

// One entry of the search bar's keyword index: the words of a command's name
// (primary keywords) and of its shortcut text (secondary keywords), kept
// lower-cased, split and in composed form, so that a keystroke only has to
// prepare the query.
template <class T>
class IndexItem {
public:
    // The modifier names as shortcut texts spell them. A secondary keyword
    // that is one of them matches only the same word, never a part of it.
    static inline const QSet<QString> modifiersSet = {QStringLiteral("Shft"), QStringLiteral("CTRL"), QStringLiteral("Option"),
                                        QStringLiteral("⌘")};
    QStringList keywords;
    QStringList secondaryKeywords;
    T value;

    IndexItem(QStringList keywords, QStringList secondaryKeywords, T value)
        : keywords(std::move(keywords)), secondaryKeywords(std::move(secondaryKeywords)), value(std::move(value))
    {
    }

    // Some keyword contains the word. An empty word is contained in nothing.
    bool containsKeyword(const QString& word) const
    {
        if (word.isEmpty())
            return false;
        for (const QString& keyword : keywords) {
            if (keyword.contains(word))
                return true;
        }
        return false;
    }

    // Some secondary keyword equals the word (a modifier name) or contains it
    // (anything else).
    bool containsKeywordSecondary(const QString& word) const
    {
        if (word.isEmpty())
            return false;
        for (const QString& keyword : secondaryKeywords) {
            if (modifiersSet.contains(keyword) ? keyword == word : keyword.contains(word))
                return true;
        }
        return false;
    }
};

} // namespace zuvo
