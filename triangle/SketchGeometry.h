#pragma once

#include "triangle/TriangleForm.h"

#include <QChar>
#include <QPoint>
#include <QSize>

#include <array>
#include <optional>

// The letters of the sketch in the order they are drawn: the vertices A, B and C, then the
// sides c (A to B), b (A to C) and a (B to C).
inline constexpr std::array<QChar, 6> SketchLetters = { u'A', u'B', u'C', u'c', u'b', u'a' };

// Where the sketch goes in its drawing area, in pixels with the y axis pointing down.
struct SketchLayout
{
    // A', B', C' and A' again: the closed outline.
    std::array<QPoint, 4> outline;
    // The top-left corner of each letter's text, in the order of SketchLetters.
    std::array<QPoint, 6> letters;
};

// The triangle of the sketch values (sides c and b enclosing the angle A), scaled to fill at
// most 70 % of the width and height of the drawing area less one pixel and centred in it.
// letterSizes are the pixel extents of SketchLetters in the drawing font; only the width of
// "c" is used. A flat triangle lies on one line, which stands upright when side c is 0 and
// the triangle's width is only that of C's place. Values that give a negative side c, no
// positive width or no positive, finite scale have no sketch; neither Clear nor a calculation
// stores such values.
std::optional<SketchLayout> LayoutSketch(const SketchValues &values, QSize clientSize,
                                         const std::array<QSize, 6> &letterSizes);
