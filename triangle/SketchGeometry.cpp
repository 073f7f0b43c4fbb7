#include "triangle/SketchGeometry.h"

#include "platform/Real.h"

#include <cmath>

namespace {

// Products, quotients, sines and cosines are formed in extended precision; a model value or
// the scale keeps the double nearest to it.
double stored(Extended x)
{
    return static_cast<double>(x);
}

// To the nearest pixel, ties to even. Every offset lies within the drawing area, so it fits.
int pixels(Extended x)
{
    return static_cast<int>(Round(x));
}

// The part of the drawing area the triangle may fill.
constexpr Extended FillRatio = 0.7L;

// Stands in for the height of C when the triangle is flat, so the vertical scale is finite.
constexpr double FlatHeight = 1e-12;

} // namespace

std::optional<SketchLayout> LayoutSketch(const SketchValues &values, QSize clientSize,
                                         const std::array<QSize, 6> &letterSizes)
{
    if (!(values.sideC >= 0))
        return std::nullopt;
    const int w1 = clientSize.width() - 1;
    const int h1 = clientSize.height() - 1;

    // The model triangle, y up: A at the origin, B on the x axis, C above it.
    const Extended angleA = values.angleA;
    double xA = 0;
    double xB = values.sideC;
    double xC = stored(values.sideB * std::cos(angleA));
    double yC = stored(values.sideB * std::sin(angleA));
    if (xC < 0) {
        // An obtuse angle at A puts C left of A: move the triangle right until C is at 0.
        xA = -xC;
        xB = stored(Extended(values.sideC) - xC);
        xC = 0;
    }
    const double extent = xB >= xC ? xB : xC;
    // A flat triangle whose side c is 0 still has the width of C's place, however small.
    if (!(extent > 0))
        return std::nullopt;
    if (yC == 0)
        yC = FlatHeight;

    const Extended sx = w1 * FillRatio / extent;
    const Extended sy = h1 * FillRatio / yC;
    const double k = stored(sx <= sy ? sx : sy);
    if (!(k > 0) || !std::isfinite(k))
        return std::nullopt;

    // Offsets from A's place on the base line; A and B lie on it.
    const int pAx = pixels(xA * Extended(k));
    const int pBx = pixels(xB * Extended(k));
    const int pCx = pixels(xC * Extended(k));
    const int pCy = pixels(yC * Extended(k));
    const int pixelExtent = pBx >= pCx ? pBx : pCx;

    const int offX = pixels(Extended(w1 - pixelExtent) / 2);
    const int offY = pixels(Extended(h1 - pCy) / 2);
    const int baseY = h1 - offY;
    const QPoint a(offX + pAx, baseY);
    const QPoint b(offX + pBx, baseY);
    const QPoint c(offX + pCx, baseY - pCy);

    const auto width = [&](int letter) { return letterSizes[letter].width(); };
    const auto height = [&](int letter) { return letterSizes[letter].height(); };
    SketchLayout layout;
    layout.outline = { a, b, c, a };
    // Integer halves and quarters truncate toward zero, as C++ division does.
    layout.letters = {
        // "A" left of its corner, "B" right of its corner, "C" centred above its corner.
        QPoint(a.x() - width(0) - 2, a.y() - height(0) / 4),
        QPoint(b.x() + width(1) / 2 + 1, b.y() - height(1) / 4),
        QPoint(c.x() - width(2) / 2, c.y() - height(2) - 1),
        // "c" centred under the middle of the base, "b" left of the middle of side b, "a"
        // right of the middle of side a.
        QPoint(a.x() + (pBx - pAx) / 2 - width(3) / 2, a.y() + 1),
        QPoint(offX + (pAx + pCx) / 2 - width(4) - 4, baseY - pCy / 2 - height(4) + 2),
        QPoint(offX + (pBx + pCx) / 2 + width(5), baseY - pCy / 2 - height(5) + 2),
    };
    return layout;
}
