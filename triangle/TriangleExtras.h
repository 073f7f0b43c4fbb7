#pragma once

#include "text/ValueText.h"
#include "triangle/TriangleCases.h"

#include <QString>

#include <array>
#include <optional>

// The quantities a surveyor derives from a solved triangle, in the order they are reported:
// the heights on a, b and c, the medians to them, the bisectors of the angles A, B and C,
// the inradius, the circumradius and the area by Kahan's formula.
enum class Extra { ha, hb, hc, ma, mb, mc, ta, tb, tc, r, R, areaKahan };

inline constexpr std::array<const char *, 12> ExtraNames
    = { "ha", "hb", "hc", "ma", "mb", "mc", "ta", "tb", "tc", "r", "R", "areaKahan" };

// Each derived quantity of the sides, none where the arithmetic faults (a flat triangle has
// no circumradius, sides that form no triangle have no area). The area is Kahan's: with
// the sides sorted x >= y >= z, sqrt((x + (y + z))(z - (x - y))(z + (x - y))(x + (y - z))) / 4,
// which keeps its digits for a needle-thin triangle where Heron's formula loses them; the
// heights, inradius and circumradius are formed from it.
std::array<std::optional<Extended>, 12> TriangleExtras(const TriangleElements &v);

// The triangle's kind: "acute", "right" or "obtuse", a blank, and "equilateral", "isosceles"
// or "scalene", judged on the values, the same in every angle unit. An angle closer to 90°
// than half a second is right, as the dialog writes angles to whole seconds, and sides
// closer than half a unit of the last decimal at `precision` are equal.
QString TriangleKind(const TriangleElements &v, Precision precision);
