#pragma once

#include "area/PolygonArea.h"

#include <QString>

#include <vector>

// The vertices in rows of a spreadsheet as its copy puts them on the clipboard: a line a
// row, its cells parted by tabs, a line holding a point's name, X and Y, or X and Y alone.
// Cells are read without their surrounding blanks; lines without anything in their cells are
// left out. A line of another count of cells, or a coordinate that is empty or no number,
// refuses the whole text with a message naming the line, counted from 1.
Outcome<std::vector<VertexInput>> ReadPastedVertices(const QString &text);
