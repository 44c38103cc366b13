#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace zuvo {

// The agenda builder's preferences: how the host lays out, numbers and
// styles an agenda. A plain value; the store and each window hold their own
// copy. The file "/savedPreferences.json" is this record in JSON, every member
// under its field name.
struct AgendaSettingsModel {
    struct Numbering {
        enum class NumberingType : int64_t { none = 0, numbers = 1, romanUpper = 2, romanLower = 3, lettersUpper = 4, lettersLower = 5 };
        enum class NumberingSign : int64_t { none = 0, dot = 1, parentheses = 2 };

        // The case of a stored value, or nothing for a value without one.
        static std::optional<NumberingType> TypeFromRaw(int64_t rawValue);
        static std::optional<NumberingSign> SignFromRaw(int64_t rawValue);

        struct Level {
            NumberingType type = NumberingType::none;
            NumberingSign sign = NumberingSign::none;
            friend bool operator==(const Level&, const Level&) = default;
        };

        bool enableNumbering = true;
        std::vector<Level> levels{{NumberingType::none, NumberingSign::none},
                                  {NumberingType::lettersUpper, NumberingSign::dot}};
        friend bool operator==(const Numbering&, const Numbering&) = default;
    };

    struct TitlePref {
        struct ShapePreferences {
            int64_t shapeColor = 0x2A2A38;
            int64_t shapeTextColor = 0xFFFFFF;
            QString font = QStringLiteral("Arial");
            double fontSize = 25;
            bool bold = true;
            bool underline = false;
            bool italic = false;
            bool autofitTextToShape = false;
            friend bool operator==(const ShapePreferences&, const ShapePreferences&) = default;
        };

        ShapePreferences shapePreferences;
        QString title = QStringLiteral("Agenda");
        double left = 5;
        double top = 14;
        bool useChapterNameAsTitle = false;
        bool useSlideMasterSlideTitle = true;
        friend bool operator==(const TitlePref&, const TitlePref&) = default;
    };

    // The style of one kind of chapter shape. Its defaults depend on the kind
    // (see the three members below).
    struct ChapterPreferences {
        int64_t shapeColor = 0xFFFFFF;
        int64_t shapeTextColor = 0x000000;
        QString font = QStringLiteral("Arial");
        double fontSize = 20;
        bool bold = false;
        bool underline = false;
        bool italic = false;
        bool autofitTextToShape = true;
        bool customSettings = true;
        friend bool operator==(const ChapterPreferences&, const ChapterPreferences&) = default;
    };

    struct IconPreferences {
        int64_t fillColor = 0xC47244;
        int64_t outlineColor = 0xFFFFFF;
        int64_t highlighterColor = 0xC47244;
        friend bool operator==(const IconPreferences&, const IconPreferences&) = default;
    };

    static ChapterPreferences DefaultChapters() { return {}; }
    static ChapterPreferences DefaultHighlightedChapter()
    {
        ChapterPreferences c;
        c.shapeColor = 0x83B446;
        c.shapeTextColor = 0xFFFFFF;
        c.bold = true;
        return c;
    }
    static ChapterPreferences DefaultChildrenChapters()
    {
        ChapterPreferences c;
        c.customSettings = false;
        return c;
    }

    QString name = QStringLiteral("Agenda Settings 1");
    QString designName = QStringLiteral("ZUVO_AGENDA_MASTER_1");
    QString layoutName = QStringLiteral("ZUVO_AGENDA_LAYOUT");
    bool createSections = true;
    bool setChildrenChapterSettings = false;
    bool createSlideNumbers = true;
    double shapeHeight = 40;
    double verticalSpacing = 3;
    double marginTop = 25;
    double marginLeft = 10;
    double marginBottom = 12;
    double marginRight = 10;
    bool createLinks = true;
    Numbering numbering;
    TitlePref titlePref;
    ChapterPreferences chapters = DefaultChapters();
    ChapterPreferences highlightedChapter = DefaultHighlightedChapter();
    ChapterPreferences childrenChapters = DefaultChildrenChapters();
    IconPreferences iconPref;

    friend bool operator==(const AgendaSettingsModel&, const AgendaSettingsModel&) = default;

    // The record as one JSON object, members in declaration order; nothing
    // when a number is not finite (JSON has no form for it). A whole number
    // is written without a fraction ("40", not "40.0").
    std::optional<nlohmann::ordered_json> ToJson() const;

    // Reads the record member by member: a member that is missing, null, of
    // another JSON type or (for a level's type and sign) without a case takes
    // its default, at every level, and its path is added to replacedMembers;
    // the rest is kept, the number of levels included. Members of other
    // names are dropped. A value that is not an object gives the defaults
    // and the path "*".
    static AgendaSettingsModel FromJson(const nlohmann::json& j, QStringList* replacedMembers = nullptr);
};

} // namespace zuvo
