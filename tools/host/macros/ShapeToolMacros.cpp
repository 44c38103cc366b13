// The macro code of the shape tools' windows: duplicate to slides,
// transparency and Harvey balls. Each opens on the selection of the current
// slide and applies what the window reports.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <zuvo/addin.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The selection a duplicate window was opened on: its callback carries only
// the slide range.
struct Source {
    int slide = 0;
    std::vector<SlideShape> shapes;
};
Source duplicateSource;

std::vector<SlideShape> SelectedShapes(const Slide& slide)
{
    std::vector<SlideShape> shapes;
    for (const SlideShape& shape : slide.shapes()) {
        if (shape.selected)
            shapes.push_back(shape);
    }
    return shapes;
}

// Copies of the selection on every slide of the range, the source slide
// included, as the program pastes them.
void Duplicate(int32_t first, int32_t last)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    Deck& deck = context->window.deck();
    int copies = 0;
    QStringList onto;
    for (int n = std::max(1, first); n <= std::min(last, deck.slideCount()); ++n) {
        for (SlideShape shape : duplicateSource.shapes) {
            shape.selected = false;
            deck.slide(n).addShape(std::move(shape));
            ++copies;
        }
        onto << QString::number(n);
    }
    context->window.slideChanged();
    context->report(QStringLiteral("host: duplicate callback (%1, %2): %3 copies, on slides %4")
                        .arg(first)
                        .arg(last)
                        .arg(copies)
                        .arg(onto.isEmpty() ? QStringLiteral("none") : onto.join(QLatin1Char(' '))));
}

} // namespace

ZUVO_HOST_MACRO("btnCopyPaste", "CopyPaste")
{
    auto copyPaste = ZUVO_RESOLVE(context.addin, CopyPaste);
    if (copyPaste == nullptr)
        return;
    Deck& deck = context.window.deck();
    duplicateSource = Source{deck.currentNumber(), SelectedShapes(deck.currentSlide())};
    if (duplicateSource.shapes.empty()) {
        context.report(QStringLiteral("host: select the shapes to duplicate first"));
        return;
    }
    const int32_t result = copyPaste(1, deck.slideCount(), deck.currentNumber(), Duplicate);
    context.report(QStringLiteral("host: CopyPaste(1, %1, %2) -> %3 (%4 shapes)")
                       .arg(deck.slideCount())
                       .arg(deck.currentNumber())
                       .arg(result)
                       .arg(duplicateSource.shapes.size()));
}

namespace {

QString Hex(int32_t rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

int32_t SwapRedBlue(int32_t color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

SlideShape* SelectedShape(Slide& slide)
{
    for (const SlideShape& shape : slide.shapes()) {
        if (shape.selected)
            return slide.shape(shape.id);
    }
    return nullptr;
}

// The slide and id of the ball an edit window is open on.
int editedSlide = 0;
int32_t editedBall = 0;

// A new ball on the current slide, selected, right of the slide's middle.
void InsertBall(int32_t percentage, int32_t color)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    Slide& slide = context->window.deck().currentSlide();
    SlideShape ball;
    ball.name = QStringLiteral("Harvey Ball");
    ball.frame = QRectF(700, 380, 80, 80);
    ball.fill = SwapRedBlue(color);
    ball.outline = 0x000000;
    ball.harveyPercentage = percentage;
    for (const SlideShape& shape : slide.shapes())
        slide.shape(shape.id)->selected = false;
    ball.selected = true;
    const int32_t id = slide.addShape(std::move(ball));
    context->window.slideChanged();
    context->report(QStringLiteral("host: Harvey ball insert callback (%1, 0x%2): ball %3 on slide %4, %1% filled, fill %5")
                        .arg(percentage)
                        .arg(Hex(color))
                        .arg(id)
                        .arg(context->window.deck().currentNumber())
                        .arg(Hex(SwapRedBlue(color))));
}

void EditBall(double percentage, int32_t color)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    Deck& deck = context->window.deck();
    SlideShape* ball = editedSlide >= 1 && editedSlide <= deck.slideCount() ? deck.slide(editedSlide).shape(editedBall) : nullptr;
    if (ball == nullptr)
        return;
    ball->harveyPercentage = percentage;
    ball->fill = SwapRedBlue(color);
    context->window.slideChanged();
    context->report(QStringLiteral("host: Harvey ball edit callback (%1, 0x%2): ball %3 now %1% filled, fill %4")
                        .arg(percentage)
                        .arg(Hex(color))
                        .arg(editedBall)
                        .arg(Hex(ball->fill)));
}

} // namespace

// With a Harvey ball selected, the live edit window on it; otherwise the
// insert window, starting on the selected shape's fill or the first accent.
ZUVO_HOST_MACRO("btnBuildDiagrams", "BuildDiagrams")
{
    auto insert = ZUVO_RESOLVE(context.addin, showHarveyBallForm);
    auto edit = ZUVO_RESOLVE(context.addin, showEditHarveyBallForm);
    if (insert == nullptr || edit == nullptr)
        return;
    Deck& deck = context.window.deck();
    const SlideShape* selected = SelectedShape(deck.currentSlide());
    // The colour records are the selected shape's fill: the windows read them
    // and show only the theme.
    std::vector<EditColorsColorStruct> records;
    if (selected != nullptr && selected->fill >= 0)
        records.push_back({selected->fill, deck.currentNumber(), 1});
    if (selected != nullptr && selected->isHarveyBall()) {
        editedSlide = deck.currentNumber();
        editedBall = selected->id;
        const double percentage = selected->harveyPercentage;
        const int32_t ole = SwapRedBlue(selected->fill);
        context.report(QStringLiteral("host: showEditHarveyBallForm(ball %1, %2%, 0x%3)").arg(editedBall).arg(percentage).arg(Hex(ole)));
        edit(deck.currentNumber(), deck.slideCount(), ole, records.data(), int32_t(records.size()), deck.themeColors.data(),
             percentage, EditBall);
        context.report(QStringLiteral("host: showEditHarveyBallForm returned"));
        editedBall = 0;
        return;
    }
    const int32_t rgb = selected != nullptr && selected->fill >= 0 ? selected->fill : deck.themeColors[4];
    insert(deck.currentNumber(), deck.slideCount(), rgb, records.data(), int32_t(records.size()), deck.themeColors.data(),
           InsertBall);
    context.report(QStringLiteral("host: showHarveyBallForm(#%1) returned").arg(Hex(rgb)));
}
