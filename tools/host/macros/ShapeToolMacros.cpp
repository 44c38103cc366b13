// The macro code of the shape tools' windows: duplicate to slides,
// transparency and Harvey balls. Each opens on the selection of the current
// slide and applies what the window reports. The script action
// "drag-slider NAME NUMBER" drags a slider of the add-in's windows.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <zuvo/addin.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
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

namespace {

// The shapes a transparency window was opened on.
std::vector<std::pair<int, int32_t>> transparencyTargets;

void TransparencyChanged(double value, int32_t isPercentage)
{
    HostContext* context = HostMacros::CurrentContext();
    if (context == nullptr)
        return;
    Deck& deck = context->window.deck();
    QStringList applied;
    for (auto [slide, id] : transparencyTargets) {
        SlideShape* shape = slide >= 1 && slide <= deck.slideCount() ? deck.slide(slide).shape(id) : nullptr;
        if (shape == nullptr)
            continue;
        // A change is on the opacity scale: more opacity, less transparency.
        const double t = isPercentage != 0 ? shape->transparency - value / 100 : value;
        shape->transparency = static_cast<float>(std::clamp(t, 0.0, 1.0));
        applied << QStringLiteral("shape %1 now %2").arg(id).arg(double(shape->transparency));
    }
    context->window.slideChanged();
    context->report(QStringLiteral("host: transparency callback (%1, %2): %3")
                        .arg(value)
                        .arg(isPercentage)
                        .arg(applied.isEmpty() ? QStringLiteral("nothing selected") : applied.join(QStringLiteral(", "))));
}

} // namespace

ZUVO_HOST_MACRO("btnTransparency", "Transparency")
{
    auto show = ZUVO_RESOLVE(context.addin, showTransparency);
    if (show == nullptr)
        return;
    Deck& deck = context.window.deck();
    transparencyTargets.clear();
    for (const SlideShape& shape : SelectedShapes(deck.currentSlide()))
        transparencyTargets.emplace_back(deck.currentNumber(), shape.id);
    if (transparencyTargets.empty()) {
        context.report(QStringLiteral("host: select the shapes first"));
        return;
    }
    const double t = deck.currentSlide().find(transparencyTargets.front().second)->transparency;
    const int32_t result = show(t, TransparencyChanged);
    context.report(QStringLiteral("host: showTransparency(%1) -> %2").arg(t).arg(result));
}

// "drag-slider Transparency 20": a drag of the slider of that name, in an
// add-in window, from its handle to the number (in the units the slider
// shows: its "zuvoScale" positions per unit), then let go.
ZUVO_SCRIPT_ACTION("drag-slider")
{
    const qsizetype space = argument.lastIndexOf(QLatin1Char(' '));
    bool ok = false;
    const double number = space > 0 ? argument.mid(space + 1).toDouble(&ok) : 0;
    const QString name = argument.left(space).trimmed();
    if (!ok)
        return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window == &context.window)
            continue;
        for (auto* slider : window->findChildren<QAbstractSlider*>()) {
            if (!slider->isVisible() || !slider->isEnabled() || slider->accessibleName() != name)
                continue;
            const QVariant scale = slider->property("zuvoScale");
            const int position = static_cast<int>(std::lround(number * (scale.isValid() ? scale.toDouble() : 1.0)));
            // What a drag does: down, moved (the value follows), let go.
            slider->setSliderDown(true);
            slider->setSliderPosition((slider->sliderPosition() + position) / 2);
            slider->setSliderPosition(position);
            slider->setSliderDown(false);
            return true;
        }
    }
    return false;
}
