// The macro code of the stamps: the picker, the form, the pop-up over a
// stamp selected on a slide and the settings window's stamps tab. The
// add-in hands stamps over through the apply callback; the stand-in keeps
// them on its slides (Deck::stamps) and prints what it did.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* PositionName(int32_t code)
{
    switch (code) {
    case 3: return "top left";
    case 0: return "top right";
    case 2: return "bottom left";
    case 1: return "bottom right";
    case 4: return "centre";
    default: return "deleted";
    }
}

QString Ole(int32_t colour)
{
    return QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString Describe(const PlacedStamp& stamp)
{
    return QStringLiteral("\"%1\" %2, design %3, fill %4, outline %5, text %6")
        .arg(stamp.name, QString::fromLatin1(PositionName(stamp.position)))
        .arg(stamp.design)
        .arg(Ole(stamp.fill), Ole(stamp.outline), Ole(stamp.text));
}

// The deck's colour uses, as the colour tools send them.
std::vector<EditColorsColorStruct> ColourUses(Deck& deck)
{
    std::vector<EditColorsColorStruct> records;
    std::function<void(const std::vector<SlideShape>&, int)> visit = [&](const std::vector<SlideShape>& shapes, int n) {
        for (const SlideShape& shape : shapes) {
            if (shape.fill >= 0 && shape.kind != SlideShape::Kind::Line)
                records.push_back({shape.fill, n, 1});
            if (shape.outline >= 0)
                records.push_back({shape.outline, n, 2});
            for (const TextRun& run : shape.runs)
                records.push_back({run.color, n, 4});
            visit(shape.members, n);
        }
    };
    for (int n = 1; n <= deck.slideCount(); ++n)
        visit(deck.slide(n).shapes(), n);
    return records;
}

// The apply callback: where the stamp goes is the answer the add-in's box
// stored (1 the current slide, 0 every slide); "new**old" restyles the
// stamps named old wherever they are.
void ApplyStamp(const ZuvoChar* text, int32_t length, int32_t position, int32_t design, int32_t fill, int32_t outline,
                int32_t textColour)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr || text == nullptr || length < 0)
        return;
    const QString received = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
    Deck& deck = context->window.deck();
    const qsizetype split = received.indexOf(QStringLiteral("**"));
    PlacedStamp stamp{split < 0 ? received : received.left(split), position, design, fill, outline, textColour};
    if (split >= 0) {
        const QString old = received.mid(split + 2);
        int restyled = 0;
        for (auto& [number, placed] : deck.stamps) {
            for (PlacedStamp& p : placed) {
                if (p.name == old) {
                    p = stamp;
                    ++restyled;
                }
            }
        }
        context->report(QStringLiteral("host: apply stamp %1 (was \"%2\"): %3 restyled").arg(Describe(stamp), old).arg(restyled));
        return;
    }
    auto answer = ZUVO_RESOLVE(context->addin, getZuvoMsgBox);
    const int32_t where = answer != nullptr ? answer() : -1;
    QStringList slides;
    for (int n = 1; n <= deck.slideCount(); ++n) {
        if (where == 0 || n == deck.currentNumber()) {
            deck.stamps[n].push_back(stamp);
            slides << QString::number(n);
        }
    }
    context->report(QStringLiteral("host: apply stamp %1, getZuvoMsgBox -> %2: placed on slide %3")
                        .arg(Describe(stamp))
                        .arg(where)
                        .arg(slides.join(QStringLiteral(", "))));
}

// The pop-up's removal: 2 the selected stamp from the current slide, 3 that
// stamp from every slide, 4 every stamp of the deck.
void RemoveStamp(int32_t choice)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    Deck& deck = context->window.deck();
    int removed = 0;
    for (auto& [number, placed] : deck.stamps) {
        if (choice == 2 && number != deck.currentNumber())
            continue;
        for (auto it = placed.begin(); it != placed.end();) {
            if (choice == 4 || it->name == deck.selectedStamp) {
                it = placed.erase(it);
                ++removed;
                if (choice == 2)
                    break;
            } else {
                ++it;
            }
        }
    }
    if (choice == 4 || removed > 0)
        deck.selectedStamp.clear();
    context->report(QStringLiteral("host: remove stamps (%1): %2 removed").arg(choice).arg(removed));
}

void ShowPopUp(HostContext& context, int32_t edit)
{
    auto show = ZUVO_RESOLVE(context.addin, showStampsEditionUIView);
    if (show == nullptr)
        return;
    const std::u16string name = Utf16(context.window.deck().selectedStamp);
    context.report(QStringLiteral("host: showStampsEditionUIView(%1, \"%2\")").arg(edit).arg(context.window.deck().selectedStamp));
    show(edit, name.c_str(), ApplyStamp, RemoveStamp);
    context.report(QStringLiteral("host: showStampsEditionUIView returned"));
}

// The stored stamp list, read from the add-in's settings file as the
// stand-in's own check.
QStringList StoredStamps()
{
    QFile file(QDir::homePath()
               + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo/UserSettings.json"));
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QJsonArray list = QJsonDocument::fromJson(file.readAll()).object().value("savedStampsModel").toObject().value("stampsList").toArray();
    for (const auto& stamp : list)
        names << QStringLiteral("\"%1\"").arg(stamp.toObject().value("name").toString());
    return names;
}

} // namespace

ZUVO_HOST_MACRO("btnInsertStamp", "InsertStamp")
{
    auto show = ZUVO_RESOLVE(context.addin, showInsertStamp_func);
    if (show == nullptr)
        return;
    Deck& deck = context.window.deck();
    const std::vector<EditColorsColorStruct> records = ColourUses(deck);
    const vbaStampModel model{ApplyStamp, nullptr};
    const int32_t count = show(deck.currentNumber(), deck.slideCount(), 0, records.data(),
                               static_cast<int32_t>(records.size()), deck.themeColors.data(), &model);
    context.report(QStringLiteral("host: showInsertStamp_func(slide %1 of %2, %3 records) -> %4")
                       .arg(deck.currentNumber())
                       .arg(deck.slideCount())
                       .arg(records.size())
                       .arg(count));
}

ZUVO_HOST_MACRO("btnEditStamp", "EditStamp")
{
    auto show = ZUVO_RESOLVE(context.addin, showStampForm_func);
    if (show == nullptr)
        return;
    Deck& deck = context.window.deck();
    const std::vector<EditColorsColorStruct> records = ColourUses(deck);
    const std::u16string name = Utf16(deck.selectedStamp);
    const vbaStampModel model{ApplyStamp, name.c_str()};
    context.report(QStringLiteral("host: showStampForm_func(\"%1\")").arg(deck.selectedStamp));
    const int32_t count = show(deck.currentNumber(), deck.slideCount(), 0, records.data(),
                               static_cast<int32_t>(records.size()), deck.themeColors.data(), &model);
    context.report(QStringLiteral("host: showStampForm_func -> %1").arg(count));
}

ZUVO_HOST_MACRO("btnRemoveStamp", "RemoveStamp")
{
    ShowPopUp(context, 1);
}

ZUVO_HOST_MACRO("btnStampSettings", "StampSettings")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowSettings);
    if (show == nullptr)
        return;
    context.report(QStringLiteral("host: ShowSettings(3)"));
    show(3, nullptr);
    context.report(QStringLiteral("host: ShowSettings(3) returned"));
}

// "select-stamp NAME": the user selects a stamp on the current slide; the
// macro code opens the pop-up over it. An empty name clears the selection.
ZUVO_SCRIPT_ACTION("select-stamp")
{
    Deck& deck = context.window.deck();
    deck.selectedStamp = argument.trimmed();
    if (deck.selectedStamp.isEmpty())
        return true;
    ShowPopUp(context, 0);
    return true;
}

// "stamps": the stored stamp list and the stamps on the slides.
ZUVO_SCRIPT_ACTION("stamps")
{
    context.report(QStringLiteral("host: stored stamps: %1").arg(StoredStamps().join(QStringLiteral(", "))));
    for (const auto& [number, placed] : context.window.deck().stamps) {
        for (const PlacedStamp& stamp : placed)
            context.report(QStringLiteral("host: slide %1 stamp %2").arg(number).arg(Describe(stamp)));
    }
    return true;
}
