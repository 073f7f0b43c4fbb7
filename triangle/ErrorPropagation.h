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

// How far the propagated standard deviations can be trusted, the worst that applies.
enum class PropagationVerdict {
    // First order describes them.
    Meaningful,
    // An element's standard deviation reaches past where the triangle stops existing: the
    // triangle is flat or near it (a given element moved by its standard deviation leaves
    // no proper triangle, or an element's standard deviation is larger than its distance
    // from the limit, an angle from 0 and 180°, a side from the difference and the sum of
    // the other two), so first order says little.
    NearDegenerate,
    // A standard deviation is beyond the extended range in the unit it is reported in.
    Overflow,
    // The formulas fault next to the solution (a triangle on the verge of having no
    // solution): there are none.
    Faulted,
};

struct PropagatedErrors
{
    // Angles in radians, sides and the perimeter in metres, the area in square metres; none
    // where the verdict is Faulted, or for a quantity beyond the range (Overflow).
    std::array<std::optional<Extended>, 8> sigmas {};
    PropagationVerdict verdict = PropagationVerdict::Meaningful;
};

// First-order propagation of the independent standard deviations of the three given
// elements through the formulas of the case that solved the triangle (on the same arcsin
// branch) to every element, the area and the perimeter: each is the root of the sum of
// (derivative x standard deviation)^2, the derivatives by central differences in extended
// precision. The area's are those of the signed area, half the product of two sides and the
// sine of the angle between them, which is Heron's area while the triangle is proper and
// stays smooth where Heron's loses its digits (a sliver) or its derivative (a flat triangle).
PropagatedErrors PropagateErrors(const TriangleSolution &solution,
                                 const MeasurementAccuracy &accuracy);

// The text of a finite standard deviation as reported: seconds of arc for an angle, metres or
// square metres for the others, in fixed notation with the decimal separator (0.0031, 1.5,
// 12, 1200; 0 for none). Its decimal text of 15 significant digits is rounded to two, a
// decimal tie to the even digit, so 0.0155 gives 0.016 and 0.00225 gives 0.0022 whatever the
// binary value holds.
QString SigmaText(Propagated quantity, Extended sigma);
