#pragma once

#include "coord/Accuracy.h"
#include "coord/Outcome.h"
#include "coord/PlanePoint.h"
#include "text/ValueText.h"

#include <QString>

class TCustomIniFile;

// The inverse problem (обратная геодезическая задача): from two points the direction angle
// of the line between them, its quarter bearing and its length.

// The section of the settings with the rounding choice of the inverse problem.
inline const QString InverseSection = QStringLiteral("ObratnayaZadacha");

// The coordinates as typed.
struct InverseInput
{
    QString x1, y1, x2, y2;
};

struct InverseSolution
{
    PlanePoint from, to;
    // to - from, the direction angle in [0, 2π) and the length.
    Extended dx, dy, alpha, distance;
    Precision precision;
    // alpha by DirectionText, its quarter bearing by QuarterBearingText, the length and the
    // differences by RoundedText at the precision.
    QString alphaText, rumbText, distanceText, dxText, dyText;
};

// Converts the four coordinates (fields "X1", "Y1", "X2", "Y2"), takes the precision from the
// typed texts and the section InverseSection of the settings, and solves. Refused: a field
// that ReadNumber refuses, coincident points, differences beyond the extended range.
Outcome<InverseSolution> SolveInverse(const InverseInput &input, const TCustomIniFile &settings);

// First-order standard deviations of the length (metres) and of the direction angle
// (radians), each coordinate of both points having accuracy.pointMillimetres, independently.
struct InverseSigmas
{
    Extended distance;
    Extended alpha;
};
InverseSigmas PropagateInverse(const InverseSolution &solution, const CoordinateAccuracy &accuracy);
