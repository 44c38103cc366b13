#pragma once

namespace zuvo {

// The geometry of a slider whose zero lies at the middle of its track, for a
// value in -50 to 50 and a track of width W: where the thumb's centre and the
// fill stand, and the value a drag gives.
struct CentreZeroSlider {
    static constexpr double MinValue = -50;
    static constexpr double MaxValue = 50;
    static constexpr double ThumbRadius = 12;

    // The thumb's centre from the track's leading edge; a value outside the
    // range is drawn beyond the track's end.
    static double ThumbCentre(double value, double width)
    {
        return (value - MinValue) / (MaxValue - MinValue) * width;
    }
    // The fill runs from the centre mark to the thumb's centre.
    static double FillStart(double value, double width)
    {
        const double thumb = ThumbCentre(value, width);
        return thumb < width / 2 ? thumb : width / 2;
    }
    static double FillWidth(double value, double width)
    {
        const double d = ThumbCentre(value, width) - width / 2;
        return d < 0 ? -d : d;
    }
    // The value of a drag at x, clamped to the range; a track without width
    // has no position to give, so the value stays.
    static double DragValue(double x, double width, double current)
    {
        if (!(width > 0))
            return current;
        double v = MinValue + x / width * (MaxValue - MinValue);
        v = v < MinValue ? MinValue : v;
        return v > MaxValue ? MaxValue : v;
    }
    // Only the thumb takes a press.
    static bool HitsThumb(double x, double y, double value, double width, double centreY)
    {
        const double dx = x - ThumbCentre(value, width);
        const double dy = y - centreY;
        return dx * dx + dy * dy <= ThumbRadius * ThumbRadius;
    }
};

} // namespace zuvo
