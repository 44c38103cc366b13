/*
 * Converts the agenda preferences record to JSON and back. Writing goes through a Writer, which
 * writes each whole number within 2^53 as a JSON integer and flags any non-finite number so that
 * ToJson returns nothing. Reading goes through a Reader bound to one JSON object and a dotted
 * path. Each typed read overwrites a field only when the member has the expected JSON type;
 * otherwise the field keeps the value it already holds and the member's path is added to a list
 * shared by all child Readers. FromJson starts from a default record and hands each nested object
 * to its Read overload, so anything not overwritten keeps its default.
 */
#include "agenda/AgendaSettingsModel.h"

#include <cmath>

namespace zuvo {

using Numbering = AgendaSettingsModel::Numbering;
using TitlePref = AgendaSettingsModel::TitlePref;
using ChapterPreferences = AgendaSettingsModel::ChapterPreferences;
using IconPreferences = AgendaSettingsModel::IconPreferences;

std::optional<Numbering::NumberingType> Numbering::TypeFromRaw(int64_t rawValue)
{
    // Accepts exactly the six raw values none (0) through lettersLower (5); 6 or -1 gives nothing.
    if (rawValue < 0 || rawValue > 5)
        return std::nullopt;
    return static_cast<NumberingType>(rawValue);
}

std::optional<Numbering::NumberingSign> Numbering::SignFromRaw(int64_t rawValue)
{
    // Accepts 0 to 2 (none, dot, parentheses); 3 gives nothing.
    if (rawValue < 0 || rawValue > 2)
        return std::nullopt;
    return static_cast<NumberingSign>(rawValue);
}

namespace {

// --- Writing ---------------------------------------------------------------

struct Writer {
    // Cleared by Number at the first non-finite value and never set back, so ToJson can check it
    // once after every member has been written.
    bool finite = true;

    nlohmann::ordered_json Number(double value)
    {
        // NaN or an infinity gets a null placeholder; the whole result is then discarded through
        // the flag.
        if (!std::isfinite(value)) {
            finite = false;
            return nullptr;
        }
        // Whole numbers the host reads as such, without the ".0" the
        // library would add; beyond 2^53 a double holds only whole numbers
        // and keeps its exponent form.
        if (value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0)
            return static_cast<int64_t>(value);
        // A fractional value is kept as a double: 12.5 stays 12.5, while 25.0 became 25 above and
        // 1e20 stays a double.
        return value;
    }

    static nlohmann::ordered_json Text(const QString& text) { return text.toStdString(); }

    nlohmann::ordered_json Write(const Numbering& n)
    {
        nlohmann::ordered_json j;
        j["enableNumbering"] = n.enableNumbering;
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const Numbering::Level& level : n.levels) {
            nlohmann::ordered_json l;
            // Enums are written as their underlying integers, the same raw values that TypeFromRaw
            // and SignFromRaw read back.
            l["type"] = static_cast<int64_t>(level.type);
            l["sign"] = static_cast<int64_t>(level.sign);
            levels.push_back(std::move(l));
        }
        j["levels"] = std::move(levels);
        return j;
    }

    nlohmann::ordered_json Write(const TitlePref& t)
    {
        const TitlePref::ShapePreferences& s = t.shapePreferences;
        nlohmann::ordered_json shape;
        shape["shapeColor"] = s.shapeColor;
        shape["shapeTextColor"] = s.shapeTextColor;
        shape["font"] = Text(s.font);
        // Font sizes go through Number, so a non-finite size also makes ToJson return nothing.
        shape["fontSize"] = Number(s.fontSize);
        shape["bold"] = s.bold;
        shape["underline"] = s.underline;
        shape["italic"] = s.italic;
        shape["autofitTextToShape"] = s.autofitTextToShape;
        nlohmann::ordered_json j;
        j["shapePreferences"] = std::move(shape);
        j["title"] = Text(t.title);
        j["left"] = Number(t.left);
        j["top"] = Number(t.top);
        j["useChapterNameAsTitle"] = t.useChapterNameAsTitle;
        j["useSlideMasterSlideTitle"] = t.useSlideMasterSlideTitle;
        return j;
    }

    nlohmann::ordered_json Write(const ChapterPreferences& c)
    {
        nlohmann::ordered_json j;
        j["shapeColor"] = c.shapeColor;
        j["shapeTextColor"] = c.shapeTextColor;
        j["font"] = Text(c.font);
        j["fontSize"] = Number(c.fontSize);
        j["bold"] = c.bold;
        j["underline"] = c.underline;
        j["italic"] = c.italic;
        j["autofitTextToShape"] = c.autofitTextToShape;
        j["customSettings"] = c.customSettings;
        return j;
    }

    // Static because this record has no floating-point members and never needs the finite flag;
    // ToJson calls it without an instance.
    static nlohmann::ordered_json Write(const IconPreferences& i)
    {
        nlohmann::ordered_json j;
        j["fillColor"] = i.fillColor;
        j["outlineColor"] = i.outlineColor;
        j["highlighterColor"] = i.highlighterColor;
        return j;
    }
};

// --- Reading ---------------------------------------------------------------

// Reads members of one object into fields, each falling back to the value the
// field already holds (its default) and noting the member's path.
class Reader {
public:
    // Holds a reference to the object, so the JSON must outlive the Reader; replaced may be null,
    // in which case nothing is recorded.
    Reader(const nlohmann::json& object, QString path, QStringList* replaced)
        : object(object), path(std::move(path)), replaced(replaced)
    {
    }

    void Bool(const char* key, bool& field)
    {
        const nlohmann::json* v = find(key);
        if (v != nullptr && v->is_boolean())
            field = v->get<bool>();
        else
            note(key);
    }

    void Text(const char* key, QString& field)
    {
        const nlohmann::json* v = find(key);
        if (v != nullptr && v->is_string())
            field = QString::fromStdString(v->get<std::string>());
        else
            note(key);
    }

    // A colour or count: a JSON integer in the 64-bit range.
    void Integer(const char* key, int64_t& field)
    {
        const nlohmann::json* v = find(key);
        // Rejects an unsigned value above INT64_MAX, such as 2^63, which would not fit in the
        // field. A float such as 2.0 is not a JSON integer, so it is noted and the field keeps its
        // value.
        if (v != nullptr && v->is_number_integer()
            && !(v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
            field = v->get<int64_t>();
        else
            note(key);
    }

    // Any JSON number, integers included.
    void Number(const char* key, double& field)
    {
        const nlohmann::json* v = find(key);
        // Integers are accepted and converted, so a stored 40 reads as 40.0.
        if (v != nullptr && v->is_number())
            field = v->get<double>();
        else
            note(key);
    }

    // A nested object: its reader, or nothing (and the member noted) when the
    // member is not an object.
    std::optional<Reader> Object(const char* key)
    {
        const nlohmann::json* v = find(key);
        if (v == nullptr || !v->is_object()) {
            note(key);
            return std::nullopt;
        }
        // The child shares the same replaced list and extends the path, so its notes appear as
        // "titlePref.shapePreferences.font" and the like.
        return Reader(*v, child(key), replaced);
    }

    const nlohmann::json* find(const char* key) const
    {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    QString child(const char* key) const
    {
        // At the top level the path is empty and the key stands alone: "name", not ".name".
        return path.isEmpty() ? QString::fromLatin1(key) : path + QLatin1Char('.') + QLatin1String(key);
    }

    void note(const char* key) const
    {
        if (replaced != nullptr)
            replaced->append(child(key));
    }
    // For paths that cannot be built from a key, such as an array item "numbering.levels[2]".
    void noteAs(const QString& childPath) const
    {
        if (replaced != nullptr)
            replaced->append(childPath);
    }

    const nlohmann::json& object;
    QString path;
    QStringList* replaced;
};

// Taken by value: a Reader is only a reference, a path and a pointer.
void Read(Reader r, Numbering& n)
{
    r.Bool("enableNumbering", n.enableNumbering);
    const nlohmann::json* levels = r.find("levels");
    // A missing or non-array member leaves the default two levels untouched.
    if (levels == nullptr || !levels->is_array()) {
        r.note("levels");
        return;
    }
    // Cleared only once an array is confirmed; the file's level count is kept as it is, so an
    // empty array gives no levels.
    n.levels.clear();
    n.levels.reserve(levels->size());
    int index = 0;
    for (const nlohmann::json& item : *levels) {
        const QString itemPath = r.child("levels") + QStringLiteral("[%1]").arg(index++);
        Numbering::Level level;
        // A non-object item still becomes a default (none, none) level, so later levels keep their
        // positions.
        if (!item.is_object()) {
            r.noteAs(itemPath);
            n.levels.push_back(level);
            continue;
        }
        Reader l(item, itemPath, r.replaced);
        // A case needs an integer that is one of its values; 2.5 is none.
        int64_t type = -1;
        int64_t sign = -1;
        l.Integer("type", type);
        l.Integer("sign", sign);
        if (auto c = Numbering::TypeFromRaw(type))
            level.type = *c;
        else if (l.find("type") != nullptr && l.find("type")->is_number_integer())
            l.note("type");
        if (auto c = Numbering::SignFromRaw(sign))
            level.sign = *c;
        else if (l.find("sign") != nullptr && l.find("sign")->is_number_integer())
            l.note("sign");
        n.levels.push_back(level);
    }
}

void Read(Reader r, TitlePref& t)
{
    // If shapePreferences is not an object, the whole shape keeps its defaults under one noted
    // path, and the title members below are still read.
    if (auto s = r.Object("shapePreferences")) {
        TitlePref::ShapePreferences& p = t.shapePreferences;
        s->Integer("shapeColor", p.shapeColor);
        s->Integer("shapeTextColor", p.shapeTextColor);
        s->Text("font", p.font);
        s->Number("fontSize", p.fontSize);
        s->Bool("bold", p.bold);
        s->Bool("underline", p.underline);
        s->Bool("italic", p.italic);
        s->Bool("autofitTextToShape", p.autofitTextToShape);
    }
    r.Text("title", t.title);
    r.Number("left", t.left);
    r.Number("top", t.top);
    r.Bool("useChapterNameAsTitle", t.useChapterNameAsTitle);
    r.Bool("useSlideMasterSlideTitle", t.useSlideMasterSlideTitle);
}

void Read(Reader r, ChapterPreferences& c)
{
    r.Integer("shapeColor", c.shapeColor);
    r.Integer("shapeTextColor", c.shapeTextColor);
    r.Text("font", c.font);
    r.Number("fontSize", c.fontSize);
    r.Bool("bold", c.bold);
    r.Bool("underline", c.underline);
    r.Bool("italic", c.italic);
    r.Bool("autofitTextToShape", c.autofitTextToShape);
    r.Bool("customSettings", c.customSettings);
}

void Read(Reader r, IconPreferences& i)
{
    r.Integer("fillColor", i.fillColor);
    r.Integer("outlineColor", i.outlineColor);
    r.Integer("highlighterColor", i.highlighterColor);
}

} // namespace

// Every member is written before the finite flag is checked, so one bad number anywhere discards
// the whole object.
std::optional<nlohmann::ordered_json> AgendaSettingsModel::ToJson() const
{
    Writer w;
    nlohmann::ordered_json j;
    j["name"] = Writer::Text(name);
    j["designName"] = Writer::Text(designName);
    j["layoutName"] = Writer::Text(layoutName);
    j["createSections"] = createSections;
    j["setChildrenChapterSettings"] = setChildrenChapterSettings;
    j["createSlideNumbers"] = createSlideNumbers;
    j["shapeHeight"] = w.Number(shapeHeight);
    j["verticalSpacing"] = w.Number(verticalSpacing);
    j["marginTop"] = w.Number(marginTop);
    j["marginLeft"] = w.Number(marginLeft);
    j["marginBottom"] = w.Number(marginBottom);
    j["marginRight"] = w.Number(marginRight);
    j["createLinks"] = createLinks;
    j["numbering"] = w.Write(numbering);
    j["titlePref"] = w.Write(titlePref);
    j["chapters"] = w.Write(chapters);
    j["highlightedChapter"] = w.Write(highlightedChapter);
    j["childrenChapters"] = w.Write(childrenChapters);
    j["iconPref"] = Writer::Write(iconPref);
    if (!w.finite)
        return std::nullopt;
    return j;
}

// The replaced list is only appended to, never cleared, so a caller reusing a list keeps its
// earlier entries.
AgendaSettingsModel AgendaSettingsModel::FromJson(const nlohmann::json& j, QStringList* replacedMembers)
{
    AgendaSettingsModel model;
    // Arrays, strings, null and the like give an all-default record and the single path "*".
    if (!j.is_object()) {
        if (replacedMembers != nullptr)
            replacedMembers->append(QStringLiteral("*"));
        return model;
    }
    Reader r(j, QString(), replacedMembers);
    r.Text("name", model.name);
    r.Text("designName", model.designName);
    r.Text("layoutName", model.layoutName);
    r.Bool("createSections", model.createSections);
    r.Bool("setChildrenChapterSettings", model.setChildrenChapterSettings);
    r.Bool("createSlideNumbers", model.createSlideNumbers);
    r.Number("shapeHeight", model.shapeHeight);
    r.Number("verticalSpacing", model.verticalSpacing);
    r.Number("marginTop", model.marginTop);
    r.Number("marginLeft", model.marginLeft);
    r.Number("marginBottom", model.marginBottom);
    r.Number("marginRight", model.marginRight);
    r.Bool("createLinks", model.createLinks);
    if (auto n = r.Object("numbering"))
        Read(*n, model.numbering);
    if (auto t = r.Object("titlePref"))
        Read(*t, model.titlePref);
    // The model was built with each chapter kind's own defaults, so a member missing here falls
    // back to that kind's default: highlightedChapter keeps its green bold style, for instance.
    if (auto c = r.Object("chapters"))
        Read(*c, model.chapters);
    if (auto c = r.Object("highlightedChapter"))
        Read(*c, model.highlightedChapter);
    if (auto c = r.Object("childrenChapters"))
        Read(*c, model.childrenChapters);
    if (auto i = r.Object("iconPref"))
        Read(*i, model.iconPref);
    return model;
}

} // namespace zuvo
