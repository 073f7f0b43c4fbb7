#include "triangle/TriangleExtras.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

Real kahanArea(const TriangleElements &v)
{
    std::array<Real, 3> s = { v[a], v[b], v[c] };
    std::ranges::sort(s, std::greater<>());
    const auto [x, y, z] = s;
    return Sqrt((x + (y + z)) * (z - (x - y)) * (z + (x - y)) * (x + (y - z))) / 4;
}

// The median to side x, between sides y and z.
Real median(Real x, Real y, Real z)
{
    return Sqrt(y * y * 2 + z * z * 2 - x * x) / 2;
}

// The bisector of the angle opposite side x, between sides y and z.
Real bisector(Real x, Real y, Real z)
{
    const Real sum = y + z;
    return Sqrt(y * z * ((sum - x) * (sum + x))) / sum;
}

template<class Formula> std::optional<Extended> faultless(Formula formula)
{
    try {
        return formula().value();
    } catch (const Exception &) {
        return std::nullopt;
    }
}

} // namespace

std::array<std::optional<Extended>, 12> TriangleExtras(const TriangleElements &v)
{
    const Real sa = v[a];
    const Real sb = v[b];
    const Real sc = v[c];
    const std::optional<Extended> area = faultless([&] { return kahanArea(v); });
    // The quantities formed from the area have none without it.
    const auto byArea = [&](auto formula) {
        return area ? faultless([&] { return formula(Real(*area)); }) : std::nullopt;
    };
    return {
        byArea([&](Real k) { return k * 2 / sa; }),
        byArea([&](Real k) { return k * 2 / sb; }),
        byArea([&](Real k) { return k * 2 / sc; }),
        faultless([&] { return median(sa, sb, sc); }),
        faultless([&] { return median(sb, sa, sc); }),
        faultless([&] { return median(sc, sa, sb); }),
        faultless([&] { return bisector(sa, sb, sc); }),
        faultless([&] { return bisector(sb, sa, sc); }),
        faultless([&] { return bisector(sc, sa, sb); }),
        byArea([&](Real k) { return k / SemiPerimeter(v); }),
        byArea([&](Real k) { return sa * sb * sc / (k * 4); }),
        area,
    };
}

QString TriangleKind(const TriangleElements &v, Precision precision)
{
    // An angle within half a second of 90° is right, whatever unit shows it; only the largest
    // angle can be right or obtuse.
    const Extended halfSecond = Pi.value() / (180 * 3600 * 2);
    const Extended largest = std::max({ v[A], v[B], v[C] }).value();
    const Extended fromRight = largest - Pi.value() / 2;
    const bool right = std::fabs(fromRight) < halfSecond;
    const bool obtuse = !right && fromRight > 0;

    // Sides closer than half a unit of the output precision's last decimal are equal.
    const Extended halfUnit = std::pow(10.0L, -Extended(precision)) / 2;
    const auto equal
        = [&](Element x, Element y) { return std::fabs(v[x].value() - v[y].value()) < halfUnit; };
    const int equalPairs = int(equal(a, b)) + int(equal(b, c)) + int(equal(a, c));

    const QString angleKind = right ? QStringLiteral("right")
        : obtuse                    ? QStringLiteral("obtuse")
                                    : QStringLiteral("acute");
    const QString sideKind = equalPairs == 3 ? QStringLiteral("equilateral")
        : equalPairs > 0                     ? QStringLiteral("isosceles")
                                             : QStringLiteral("scalene");
    return angleKind + u' ' + sideKind;
}
