#pragma once

#include "coord/Outcome.h"
#include "coord/PlanePoint.h"
#include "text/ValueText.h"

#include <QString>

#include <span>
#include <vector>

class TCustomIniFile;

// The area of a parcel from the coordinates of its corners (площадь по координатам).

// The section of the settings with the rounding choice of the area.
inline const QString AreaSection = QStringLiteral("PloshchadPoKoordinatam");

inline constexpr int MinVertices = 3;
inline constexpr int MaxVertices = 1000;

// A row of the vertex table as typed: the point's name and its coordinates.
struct VertexInput
{
    QString name, x, y;
};

struct PolygonSolution
{
    // The vertices in the order given and how each is named in messages and on the sketch:
    // its name, or its row number when it has none.
    std::vector<PlanePoint> vertices;
    std::vector<QString> labels;
    // The area in square metres, the perimeter in metres; whether the vertices run clockwise
    // on the map (north up, east right).
    Extended area, perimeter;
    bool clockwise;
    Precision precision;
    // The area and the perimeter by RoundedText at the precision, the hectares at 4 decimals
    // more, so that the two areas agree digit for digit.
    QString areaText, hectaresText, perimeterText;
};

// Converts the rows (row i's fields "Xi" and "Yi", counted from 1; rows blank in all three
// columns are left out, keeping the numbers of the others), takes the precision from the
// typed coordinates and the section AreaSection of the settings, and computes
// 2P = Σ Xi (Yi+1 − Yi−1) over the coordinates less those of the first vertex, and the
// perimeter. Refused: a field that ReadNumber refuses, fewer than MinVertices or more than
// MaxVertices vertices, two coincident vertices, two sides that cross, touch or overlap
// (named by their vertices, as "1–2"), values beyond the extended range.
Outcome<PolygonSolution> SolvePolygonArea(std::span<const VertexInput> rows,
                                          const TCustomIniFile &settings);
