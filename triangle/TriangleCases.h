#pragma once

#include "platform/Real.h"
#include "triangle/TriangleForm.h"

#include <algorithm>
#include <array>
#include <optional>

// The six elements of a triangle, indexed by Element.
using TriangleElements = std::array<Real, 6>;

inline constexpr std::array<Element, 3> Sides = { a, b, c };

// An element counts as given when it is above 0.
inline bool IsGiven(Real value)
{
    return value > 0;
}

// A triangle with every element above 0: neither flat nor with a negative element.
inline bool IsProper(const TriangleElements &v)
{
    return std::ranges::all_of(v, IsGiven);
}

// Which of the two angles with a given sine an arcsin case takes: the principal value, as
// the dialog always does, or its obtuse supplement, the other triangle of the ambiguous case.
enum class ArcsinBranch { Principal, Supplement };

// One of the solver's nineteen cases: the three elements it needs above 0, and how it
// computes the other three from them.
struct TriangleCase
{
    std::array<Element, 3> given;
    // Computes the missing elements in their order, each from those before it. A fault of
    // the arithmetic raises its error.
    void (*compute)(TriangleElements &, ArcsinBranch);
    // The missing elements in the order the dialog writes them.
    std::array<Element, 3> written;
    // The angle found by arcsin, for the cases of two sides and an angle opposite one of them.
    std::optional<Element> arcsinAngle;
};

// The first case whose given elements are all above 0; none when no case matches.
const TriangleCase *MatchingCase(const TriangleElements &v);

// What the dialog shows of a solved triangle beside its elements: A + B + C, the
// semi-perimeter (a + b + c) / 2 and the area by Heron's formula from it. A fault of the
// arithmetic raises its error.
Real AngleSum(const TriangleElements &v);
Real SemiPerimeter(const TriangleElements &v);
Real HeronArea(const TriangleElements &v);
