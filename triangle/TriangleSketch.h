#pragma once

#include "triangle/TriangleForm.h"

#include <QSize>

class QFont;
class QPainter;
class QPalette;

// Draws the sketch of the triangle into a drawing area of clientSize pixels whose top-left
// corner is the painter's origin: the outline in red, one pixel wide, then the six letters in
// the palette's window-text colour, each on an opaque rectangle of its button-face colour.
// Only the outline and the letters are drawn; the area's background is the caller's.
void PaintSketch(QPainter &painter, const SketchValues &values, QSize clientSize, const QFont &font,
                 const QPalette &palette);
