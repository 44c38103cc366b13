// The macro code of translation and generative text. btnTranslate opens the
// translate window over the deck, saved in a file: the host counts the
// deck's characters when asked, and at the start it reads the record, sends
// the copy's texts in one call and writes the translations into the copy,
// by position. The generative commands rewrite the selected shape's
// paragraphs; btnCustomPrompt is the search bar's prompt.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <map>
#include <utility>
#include <vector>

namespace {

// The folder of the deck's file and of its translated copies, named
// "<deck folder>" in what the host prints.
QString DeckFolder()
{
    // A single temporary folder is made on the first call and kept for the rest of the process, so
    // the deck file, its translated copies and the save panel's answers all share one path;
    // QTemporaryDir removes it when destroyed at exit.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zuvo-host-deck-XXXXXX"));
    return folder.path();
}

// The path is taken by value, so every occurrence of the deck folder is replaced in a copy and the
// caller's string is left as it was.
QString Shown(QString path)
{
    return path.replace(DeckFolder(), QStringLiteral("<deck folder>"));
}

// The count is in UTF-16 units, as the add-in's callbacks pass their lengths, not in characters or
// bytes.
QString FromUnits(const ZuvoChar* units, int32_t count)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(units), count);
}

// Every text run of the deck in order: slides, then (when asked) masters
// and their layouts. The pointers stay valid while the deck is not changed.
template <class DeckType, class Visit>
void EachRun(DeckType& deck, bool mastersAndLayouts, Visit visit)
{
    // A lambda cannot name itself, so it is handed itself as self. Each shape's runs are visited
    // before its group members, depth first, which fixes the order that CountText, StartRun and
    // TranslationsIn all rely on.
    auto shapes = [&](auto& slide, auto&& self) -> void {
        for (auto& shape : slide) {
            for (auto& run : shape.runs)
                visit(run);
            self(shape.members, self);
        }
    };
    for (int n = 1; n <= deck.slideCount(); ++n) {
        // The deck hands out its shapes as const, but the visitor may change runs, as
        // TranslationsIn does.
        auto& list = const_cast<std::vector<SlideShape>&>(deck.slide(n).shapes());
        shapes(list, shapes);
    }
    if (!mastersAndLayouts)
        return;
    for (auto& master : deck.masters) {
        shapes(const_cast<std::vector<SlideShape>&>(master.shapes.shapes()), shapes);
        for (auto& layout : master.layouts)
            shapes(const_cast<std::vector<SlideShape>&>(layout.shapes.shapes()), shapes);
    }
}

// State shared between the start of a translation and its callback. startAnswer comes from a
// script action. includeMasters and copyPath come from the start record. sentTexts owns the UTF-16
// buffers behind the pointers that were sent. translatedCopy is the deck the translations are
// written into.
int32_t startAnswer = 0;
bool includeMasters = true;
QString copyPath;
std::vector<std::u16string> sentTexts;
Deck translatedCopy;

void Report(const QString& line)
{
    if (HostContext* context = HostMacros::CurrentContext())
        context->report(line);
}

// Sums the UTF-16 length of every run. For example, runs "Hello" and "World!" count 11, and the
// total includes masters and layouts only when the flag is non-zero.
int32_t CountText(VbaBool includeMasterAndLayouts)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return 0;
    int32_t characters = 0;
    EachRun(context->window.deck(), includeMasterAndLayouts != 0,
            [&](TextRun& run) { characters += static_cast<int32_t>(run.text.size()); });
    Report(QStringLiteral("host: text count (masters and layouts %1) -> %2")
               .arg(includeMasterAndLayouts != 0 ? QStringLiteral("in") : QStringLiteral("out"))
               .arg(characters));
    return characters;
}

// The i-th translation replaces the i-th run in EachRun order. With 3 runs and 2 translations, the
// third run keeps its text; translations beyond the run count are ignored.
void TranslationsIn(const ZuvoChar* const* texts, int32_t count, const int32_t* lengths)
{
    QStringList lines;
    std::vector<QString> results;
    for (int32_t i = 0; i < count; ++i) {
        results.push_back(FromUnits(texts[i], lengths[i]));
        // Vertical tabs are printed as \v so that each translation stays on one report line.
        lines << QStringLiteral("  %1: \"%2\"").arg(i + 1).arg(QString(results.back()).replace(QChar(0x000B), QStringLiteral("\\v")));
    }
    // The translations replace the copy's texts by position.
    std::size_t at = 0;
    EachRun(translatedCopy, includeMasters, [&](TextRun& run) {
        if (at < results.size())
            run.text = results[at];
        ++at;
    });
    QFile file(copyPath);
    // The write is tried only if the open succeeded, and Truncate discards whatever an earlier run
    // left in the copy.
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(translatedCopy.describe().toUtf8()) >= 0;
    Report(QStringLiteral("host: %1 translations for %2 texts:\n%3\nhost: %4 %5")
               .arg(count)
               .arg(sentTexts.size())
               .arg(lines.join(QLatin1Char('\n')))
               .arg(saved ? QStringLiteral("saved") : QStringLiteral("could not save"))
               .arg(Shown(copyPath)));
}

// Returns 1 when there is no context, no record or no export, and returns startAnswer when that is
// non-zero. Otherwise it returns 0 whatever the send returns. copyPath and includeMasters are
// stored before the answer check, so a refused run still changes them.
int32_t StartRun(const void* record)
{
    HostContext* context = HostMacros::CurrentContext();
    const auto* model = static_cast<const TranslateVbaModel*>(record);
    if (context == nullptr || model == nullptr)
        return 1;
    copyPath = FromUnits(model->filePathPtr, model->filePathCount);
    includeMasters = model->includeMasterAndlayouts != 0;
    Report(QStringLiteral("host: start: %1, %2 to %3, masters and layouts %4, content direction %5, flip %6, reposition %7 "
                          "-> %8")
               .arg(Shown(copyPath), FromUnits(model->sourceLangCodePtr, model->sourceLangCodeCount),
                    FromUnits(model->targetLangCodePtr, model->targetLangCodeCount),
                    includeMasters ? QStringLiteral("in") : QStringLiteral("out"),
                    model->flipContent != 0 ? QStringLiteral("changed") : QStringLiteral("kept"))
               .arg(model->flippingSettings)
               .arg(model->repostionSettings)
               .arg(startAnswer));
    if (startAnswer != 0)
        return startAnswer;
    auto send = ZUVO_RESOLVE(context->addin, TranslateStringArrayInNative);
    if (send == nullptr)
        return 1;
    // The copy's texts: the deck as it was saved.
    translatedCopy = context->window.deck();
    // Cleared so that the index of each sent text equals the position of its run.
    sentTexts.clear();
    EachRun(translatedCopy, includeMasters,
            [&](TextRun& run) { sentTexts.emplace_back(reinterpret_cast<const char16_t*>(run.text.utf16()), run.text.size()); });
    std::vector<const ZuvoChar*> pointers;
    // Pointers are taken only after sentTexts is complete, because growing the vector can move the
    // strings they point into.
    for (const auto& text : sentTexts)
        pointers.push_back(reinterpret_cast<const ZuvoChar*>(text.c_str()));
    const int32_t sent = send(pointers.data(), static_cast<int32_t>(pointers.size()), TranslationsIn);
    Report(QStringLiteral("host: TranslateStringArrayInNative(%1 texts) -> %2").arg(pointers.size()).arg(sent));
    return 0;
}

// The paragraphs of the selected shape that the last rewrite went to.
int rewriteSlide = 0;
// A value of -1, together with rewriteSlide 0, means no rewrite is pending, and RewritesIn's slide
// range check then applies nothing.
int32_t rewriteShape = -1;
// Each rewritten shape's runs before its first rewrite, by slide and id.
std::map<std::pair<int, int32_t>, std::vector<TextRun>> originals;

// Returns the first selected shape with text on the window's current slide, in list order, or null
// when there is none.
SlideShape* SelectedShape(HostContext& context)
{
    for (auto& shape : const_cast<std::vector<SlideShape>&>(context.window.slide().shapes())) {
        if (shape.selected && shape.hasText())
            return &shape;
    }
    return nullptr;
}

// The returned paragraphs replace the runs of the shape recorded by Rewrite, looked up again by
// slide and id, so the result lands on that shape even if the selection has moved.
void RewritesIn(const ZuvoChar* const* texts, int32_t count, const int32_t* lengths)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    QStringList lines;
    QStringList paragraphs;
    for (int32_t i = 0; i < count; ++i) {
        paragraphs << FromUnits(texts[i], lengths[i]);
        lines << QStringLiteral("  %1: \"%2\"").arg(i + 1).arg(QString(paragraphs.back()).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    }
    Deck& deck = context->window.deck();
    bool applied = false;
    if (rewriteSlide >= 1 && rewriteSlide <= deck.slideCount()) {
        for (auto& shape : const_cast<std::vector<SlideShape>&>(deck.slide(rewriteSlide).shapes())) {
            if (shape.id != rewriteShape || shape.runs.empty())
                continue;
            // emplace leaves an existing entry untouched, so a second rewrite of the same shape
            // still keeps the text from before the first one.
            originals.emplace(std::make_pair(rewriteSlide, rewriteShape), shape.runs);
            // One paragraph a run; the first run's look for all.
            const TextRun look = shape.runs.front();
            shape.runs.clear();
            for (const QString& paragraph : paragraphs) {
                TextRun run = look;
                run.text = paragraph;
                shape.runs.push_back(run);
            }
            applied = true;
        }
    }
    // The slide is redrawn and the report is written even when no shape matched.
    context->window.slideChanged();
    Report(QStringLiteral("host: %1 rewritten paragraphs%2:\n%3")
               .arg(count)
               .arg(applied ? QStringLiteral(" (slide %1 shape %2)").arg(rewriteSlide).arg(rewriteShape) : QString())
               .arg(lines.join(QLatin1Char('\n'))));
}

// Sends one paragraph per run of the selected shape. The slide and shape id are recorded before
// the call, so RewritesIn targets this shape whenever it arrives.
void Rewrite(HostContext& context, int32_t action, const char* name)
{
    auto process = ZUVO_RESOLVE(context.addin, ProcessActionNative);
    SlideShape* shape = SelectedShape(context);
    // A missing export and a missing selection both give the same "no text selected" report.
    if (process == nullptr || shape == nullptr) {
        context.report(QStringLiteral("host: %1: no text selected").arg(QString::fromLatin1(name)));
        return;
    }
    rewriteSlide = context.window.deck().currentNumber();
    rewriteShape = shape->id;
    std::vector<std::u16string> paragraphs;
    for (const TextRun& run : shape->runs)
        paragraphs.emplace_back(reinterpret_cast<const char16_t*>(run.text.utf16()), run.text.size());
    std::vector<const ZuvoChar*> pointers;
    for (const auto& paragraph : paragraphs)
        pointers.push_back(reinterpret_cast<const ZuvoChar*>(paragraph.c_str()));
    const int32_t result = process(action, pointers.data(), static_cast<int32_t>(pointers.size()), RewritesIn);
    context.report(QStringLiteral("host: ProcessActionNative(%1, %2 paragraphs) -> %3").arg(action).arg(pointers.size()).arg(result));
}

} // namespace

ZUVO_HOST_MACRO("btnTranslate", "Translate")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowTranslate);
    if (show == nullptr)
        return;
    // The presentation as a file: what the window copies.
    const QString path = DeckFolder() + QStringLiteral("/Deck.pptx");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(context.window.deck().describe().toUtf8());
    file.close();
    // The path is passed without a length; the u16string's terminating null follows its units.
    const std::u16string units(reinterpret_cast<const char16_t*>(path.utf16()), path.size());
    const int32_t result = show(reinterpret_cast<const ZuvoChar*>(units.c_str()), CountText, StartRun);
    context.report(QStringLiteral("host: ShowTranslate(%1) -> %2").arg(Shown(path)).arg(result));
}

// Each command differs only in the action code, 0 to 8, passed to ProcessActionNative; the name
// appears only in the no-selection report.
ZUVO_HOST_MACRO("btnGPTExpandOnText", "GPTExpand") { Rewrite(context, 0, "btnGPTExpandOnText"); }
ZUVO_HOST_MACRO("btnGPTFixGrammarText", "GPTGrammar") { Rewrite(context, 1, "btnGPTFixGrammarText"); }
ZUVO_HOST_MACRO("btnGPTSummarizeText", "GPTSummarize") { Rewrite(context, 2, "btnGPTSummarizeText"); }
ZUVO_HOST_MACRO("btnGPTReWriteText", "GPTRewrite") { Rewrite(context, 3, "btnGPTReWriteText"); }
ZUVO_HOST_MACRO("btnGPTReWriteTextStartWithVerb", "GPTVerb") { Rewrite(context, 4, "btnGPTReWriteTextStartWithVerb"); }
ZUVO_HOST_MACRO("btnGPTReWriteAsConsultant", "GPTConsultant") { Rewrite(context, 5, "btnGPTReWriteAsConsultant"); }
ZUVO_HOST_MACRO("btnGPTReWriteIntoBullets", "GPTBullets") { Rewrite(context, 6, "btnGPTReWriteIntoBullets"); }
ZUVO_HOST_MACRO("btnCustomPrompt", "GPTPrompt") { Rewrite(context, 7, "btnCustomPrompt"); }
ZUVO_HOST_MACRO("btnGPTReWriteAsProjectManager", "GPTProjectManager") { Rewrite(context, 8, "btnGPTReWriteAsProjectManager"); }

// translate-start-answer N: what the host answers the window's start (0
// accepts the run).
ZUVO_SCRIPT_ACTION("translate-start-answer")
{
    // An argument that is not an integer fails the action and leaves the previous answer in place.
    bool ok = false;
    const int value = argument.trimmed().toInt(&ok);
    if (!ok)
        return false;
    startAnswer = value;
    context.report(QStringLiteral("host: the start of a translation will answer %1").arg(value));
    return true;
}

// save-as NAME: the open save panel, told, answered with NAME in the deck's
// folder; "save-as" alone cancels it.
ZUVO_SCRIPT_ACTION("save-as")
{
    // Only the first visible file dialog among the top-level windows is answered. With none open,
    // the action fails.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* panel = qobject_cast<QFileDialog*>(widget);
        if (panel == nullptr || !panel->isVisible())
            continue;
        auto* edit = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        context.report(QStringLiteral("host: save panel \"%1\" proposes \"%2\" (%3)")
                           .arg(panel->windowTitle(), edit != nullptr ? edit->text() : QString(),
                                panel->nameFilters().join(QStringLiteral(", "))));
        const QString name = argument.trimmed();
        // An empty name cancels the panel, and so does a panel whose name field cannot be found by
        // that object name.
        if (name.isEmpty() || edit == nullptr) {
            panel->reject();
            return true;
        }
        // A full path is entered, so the saved copy lands in the deck folder whatever folder the
        // panel proposed.
        edit->setText(DeckFolder() + QLatin1Char('/') + name);
        static_cast<QDialog*>(panel)->accept();
        return true;
    }
    return false;
}

// translated-copy: the copy's file, as the last run left it.
ZUVO_SCRIPT_ACTION("translated-copy")
{
    QFile file(copyPath);
    // Fails when no translation has started yet or when the copy cannot be read.
    if (copyPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    context.report(QStringLiteral("host: %1:\n%2").arg(Shown(copyPath), QString::fromUtf8(file.readAll())));
    return true;
}

// undo-rewrites: every rewritten shape gets its text back, so the deck is
// as the other scripts expect it.
ZUVO_SCRIPT_ACTION("undo-rewrites")
{
    Deck& deck = context.window.deck();
    int restored = 0;
    // Shapes on slides that no longer exist are skipped, but their entries are still dropped by
    // the clear below.
    for (const auto& [key, runs] : originals) {
        if (key.first < 1 || key.first > deck.slideCount())
            continue;
        for (auto& shape : const_cast<std::vector<SlideShape>&>(deck.slide(key.first).shapes())) {
            if (shape.id == key.second) {
                shape.runs = runs;
                ++restored;
            }
        }
    }
    // Cleared so that the next rewrite records the shape's text afresh as its original.
    originals.clear();
    context.window.slideChanged();
    context.report(QStringLiteral("host: %1 rewritten shapes restored").arg(restored));
    return true;
}
