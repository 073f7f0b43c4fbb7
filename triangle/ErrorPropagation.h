#pragma once

#include "triangle/TriangleSolver.h"

#include <array>
#include <optional>

// The standard deviations of the measured elements: every given angle has the same one, in
// seconds of arc, and every given side one of `sideMillimetres` plus `sidePpm` millionths of
// its length, as a distance meter's "2 mm + 2 ppm"; sides are in metres.
struct MeasurementAccuracy
{
    Extended angleSeconds = 0;
    Extended sideMillimetres = 0;
    Extended sidePpm = 0;

    friend bool operator==(const MeasurementAccuracy &, const MeasurementAccuracy &) = default;
};

// What the standard deviations are reported for: the six elements, then the area and the
// perimeter.
enum class Propagated { A, B, C, a, b, c, Area, Perimeter };

inline constexpr std::array<const char *, 8> PropagatedNames
    = { "A", "B", "C", "a", "b", "c", "area", "perimeter" };

// First-order propagation of the independent standard deviations of the three given
// elements through the formulas of the case that solved the triangle (on the same arcsin
// branch) to every element, Heron's area and the perimeter: each is the root of the sum of
// (derivative x standard deviation)^2, the derivatives by central differences in extended
// precision. Angles in radians, sides and the perimeter in metres, the area in square metres;
// none at all when the formulas fault next to the solution (a triangle on the verge of
// having no solution).
std::array<std::optional<Extended>, 8> PropagateErrors(const TriangleSolution &solution,
                                                       const MeasurementAccuracy &accuracy);

// The text of a standard deviation as reported: seconds of arc for an angle, metres or square
// metres for the others, rounded to two significant digits (to nearest, ties to even) and
// written in fixed notation with the decimal separator (0.0031, 1.5, 12, 1200); 0 for none.
QString SigmaText(Propagated quantity, Extended sigma);
