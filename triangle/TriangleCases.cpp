#include "triangle/TriangleCases.h"

#include <algorithm>
#include <cmath>

namespace {

Real arccos(Real x)
{
    return ArcTan2(Sqrt(1 - x * x), x);
}

// The sine of a right angle worked out from exact measurements can come out a few units in
// the last place beyond 1: the sine of 30° in extended precision is 0.5 + 5.4e-20, so a = 1,
// b = 2 and A = 30° give an argument of 1 + 2^-63. An argument that far beyond ±1 is taken
// as ±1; one further out is no triangle and faults.
constexpr Extended ArcsinSlack = 4 * 0x1p-63L;

Real arcsin(Real x, ArcsinBranch branch)
{
    const Extended beyond = std::fabs(x.value()) - 1;
    if (beyond > 0 && beyond <= ArcsinSlack)
        x = std::copysign(1.0L, x.value());
    const Real principal = ArcTan2(x, Sqrt(1 - x * x));
    return branch == ArcsinBranch::Principal ? principal : Pi - principal;
}

// The angle opposite side x, between sides y and z, by the law of cosines.
Real cosineRuleAngle(Real x, Real y, Real z)
{
    return arccos((y * y + z * z - x * x) / (y * 2 * z));
}

// The side opposite the angle between sides y and z, by the law of cosines.
Real cosineRuleSide(Real angle, Real y, Real z)
{
    return Sqrt(z * z + y * y - Cos(angle) * 2 * y * z);
}

// The side opposite `angle`, from a known side and the angle opposite it.
Real sineRuleSide(Real angle, Real knownSide, Real knownAngle)
{
    return Sin(angle) * knownSide / Sin(knownAngle);
}

// Two angles and a side: the third angle, then the law of sines.
// One angle and two sides: opposite one of them, the arcsin of the law-of-sines ratio (the
// principal value, or its supplement for the other triangle); between them, the law of
// cosines.
const TriangleCase Cases[] = {
    { { a, b, c },
      [](TriangleElements &v, ArcsinBranch) {
          v[A] = cosineRuleAngle(v[a], v[b], v[c]);
          v[B] = cosineRuleAngle(v[b], v[a], v[c]);
          v[C] = cosineRuleAngle(v[c], v[a], v[b]);
      },
      { A, B, C },
      std::nullopt },
    { { A, B, a },
      [](TriangleElements &v, ArcsinBranch) {
          v[C] = Pi - v[A] - v[B];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { C, b, c },
      std::nullopt },
    { { B, C, a },
      [](TriangleElements &v, ArcsinBranch) {
          v[A] = Pi - v[B] - v[C];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { A, b, c },
      std::nullopt },
    { { A, C, a },
      [](TriangleElements &v, ArcsinBranch) {
          v[B] = Pi - v[A] - v[C];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { B, b, c },
      std::nullopt },
    { { A, B, b },
      [](TriangleElements &v, ArcsinBranch) {
          v[C] = Pi - v[A] - v[B];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { C, a, c },
      std::nullopt },
    { { B, C, b },
      [](TriangleElements &v, ArcsinBranch) {
          v[A] = Pi - v[B] - v[C];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { A, a, c },
      std::nullopt },
    { { A, C, b },
      [](TriangleElements &v, ArcsinBranch) {
          v[B] = Pi - v[A] - v[C];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { B, a, c },
      std::nullopt },
    { { A, B, c },
      [](TriangleElements &v, ArcsinBranch) {
          v[C] = Pi - v[A] - v[B];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { C, a, b },
      std::nullopt },
    { { B, C, c },
      [](TriangleElements &v, ArcsinBranch) {
          v[A] = Pi - v[B] - v[C];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { A, a, b },
      std::nullopt },
    { { A, C, c },
      [](TriangleElements &v, ArcsinBranch) {
          v[B] = Pi - v[A] - v[C];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { B, a, b },
      std::nullopt },
    { { A, a, b },
      [](TriangleElements &v, ArcsinBranch branch) {
          v[B] = arcsin(Sin(v[A]) * v[b] / v[a], branch);
          v[C] = Pi - v[A] - v[B];
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { B, C, c },
      B },
    { { A, b, c },
      [](TriangleElements &v, ArcsinBranch) {
          v[a] = cosineRuleSide(v[A], v[b], v[c]);
          v[B] = cosineRuleAngle(v[b], v[a], v[c]);
          v[C] = cosineRuleAngle(v[c], v[a], v[b]);
      },
      { B, C, a },
      std::nullopt },
    { { A, a, c },
      [](TriangleElements &v, ArcsinBranch branch) {
          v[C] = arcsin(Sin(v[A]) * v[c] / v[a], branch);
          v[B] = Pi - v[A] - v[C];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
      },
      { B, C, b },
      C },
    { { B, a, b },
      [](TriangleElements &v, ArcsinBranch branch) {
          v[A] = arcsin(Sin(v[B]) * v[a] / v[b], branch);
          v[C] = Pi - v[A] - v[B];
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { A, C, c },
      A },
    { { B, b, c },
      [](TriangleElements &v, ArcsinBranch branch) {
          v[C] = arcsin(Sin(v[B]) * v[c] / v[b], branch);
          v[A] = Pi - v[C] - v[B];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
      },
      { A, C, a },
      C },
    { { B, a, c },
      [](TriangleElements &v, ArcsinBranch) {
          v[b] = cosineRuleSide(v[B], v[a], v[c]);
          v[A] = cosineRuleAngle(v[a], v[b], v[c]);
          v[C] = cosineRuleAngle(v[c], v[a], v[b]);
      },
      { A, C, b },
      std::nullopt },
    { { C, a, b },
      [](TriangleElements &v, ArcsinBranch) {
          v[c] = cosineRuleSide(v[C], v[a], v[b]);
          v[A] = cosineRuleAngle(v[a], v[b], v[c]);
          v[B] = Pi - v[C] - v[A];
      },
      { A, B, c },
      std::nullopt },
    { { C, b, c },
      [](TriangleElements &v, ArcsinBranch branch) {
          v[B] = arcsin(Sin(v[C]) * v[b] / v[c], branch);
          v[A] = Pi - v[C] - v[B];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
      },
      { A, B, a },
      B },
    { { C, a, c },
      [](TriangleElements &v, ArcsinBranch branch) {
          v[A] = arcsin(Sin(v[C]) * v[a] / v[c], branch);
          v[B] = Pi - v[C] - v[A];
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { A, B, b },
      A },
};

} // namespace

const TriangleCase *MatchingCase(const TriangleElements &v)
{
    for (const TriangleCase &candidate : Cases) {
        if (std::ranges::all_of(candidate.given, [&](Element e) { return IsGiven(v[e]); }))
            return &candidate;
    }
    return nullptr;
}

Real AngleSum(const TriangleElements &v)
{
    return v[A] + v[B] + v[C];
}

Real SemiPerimeter(const TriangleElements &v)
{
    return (v[a] + v[b] + v[c]) * 0.5L;
}

Real HeronArea(const TriangleElements &v)
{
    const Real s = SemiPerimeter(v);
    return Sqrt((s - v[a]) * s * (s - v[b]) * (s - v[c]));
}
