// Geometry and regular expressions, called as the macro code calls them.
#include "../Tour.h"

#include <QString>

#include <vector>

ZUVO_TOUR_STEP(200, "geometry and regular expressions")
{
    auto onCircle = ZUVO_RESOLVE(context.addin, GetPosOnCircle);
    auto newSize = ZUVO_RESOLVE(context.addin, ResizeShapeNewSize);
    auto calculate = ZUVO_RESOLVE(context.addin, RegexMatchCalculate);
    auto fetch = ZUVO_RESOLVE(context.addin, RegexMatchGetResult);
    auto replace = ZUVO_RESOLVE(context.addin, RegexReplace);
    if (!onCircle || !newSize || !calculate || !fetch || !replace) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }

    // A Harvey ball's marker a quarter turn round a circle of radius 50.
    const PointF centre{200, 150};
    PointF point{0, 0};
    const int32_t placed = onCircle(&centre, &point, 50, 1.5707964f);
    context.report(QStringLiteral("host: GetPosOnCircle({200,150}, r 50, pi/2) -> %1, (%2, %3)")
                       .arg(placed)
                       .arg(double(point.X), 0, 'f', 2)
                       .arg(double(point.Y), 0, 'f', 2));
    context.report(QStringLiteral("host: ResizeShapeNewSize(width 100, 90 deg, x2, x3) -> %1")
                       .arg(double(newSize(-1, 100, 90, 2, 3))));

    // Calculate, allocate, fetch.
    const char16_t text[] = u"Ab ab AB";
    const int32_t count = calculate(text, u"ab", 0);
    std::vector<RegexMatchStruct> matches(count > 0 ? static_cast<std::size_t>(count) : 0);
    const int32_t fetched = count > 0 ? fetch(matches.data(), count) : -1;
    QString ranges;
    for (const RegexMatchStruct& match : matches)
        ranges += QStringLiteral(" (%1, %2)").arg(match.start).arg(match.length);
    context.report(QStringLiteral("host: RegexMatchCalculate(\"Ab ab AB\", \"ab\") -> %1, fetch -> %2:%3")
                       .arg(count)
                       .arg(fetched)
                       .arg(ranges));

    // Ask for the length, allocate, call again.
    const char16_t source[] = u"see i.e.x";
    const int32_t needed = replace(source, u"i.e.", u"that is", nullptr, 0);
    std::u16string result(needed > 0 ? static_cast<std::size_t>(needed) : 0, u'\0');
    const int32_t written = needed > 0 ? replace(source, u"i.e.", u"that is", result.data(), needed) : -1;
    context.report(QStringLiteral("host: RegexReplace(\"see i.e.x\", \"i.e.\", \"that is\") -> %1 units, then %2: \"%3\"")
                       .arg(needed)
                       .arg(written)
                       .arg(QString::fromStdU16String(result)));
    return placed == 0 && count == 3 && fetched == 0 && written == 0;
}
