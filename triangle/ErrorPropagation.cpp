#include "triangle/ErrorPropagation.h"

#include "text/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

using Quantities = std::array<Extended, 8>;

// The step of a central difference, relative to the scale on which the quantities change:
// its error of order step^2 and the rounding of extended precision over the step both stay
// near 1e-12 of the result. The scale is the element itself or, nearer a flat triangle, the
// distance from it (the quantities of a sliver change on the scale of its thinness), but
// never below LeastScale of the element, where the rounding of the step would take over.
constexpr Extended RelativeStep = 1e-7L;
constexpr Extended LeastScale = 1e-6L;

constexpr Extended SecondsPerRadian = 180 * 3600 / Pi.value();

// The side opposite an angle.
Element opposite(Element angle)
{
    return Element(angle + a);
}

// The angle of the area's formula: the angle the case was given, so that the formula holds
// given elements where it can (the first of two given angles), else A.
Element areaAngle(const TriangleCase &solvedBy)
{
    for (Element e : solvedBy.given) {
        if (isAngle(e))
            return e;
    }
    return A;
}

// Half the product of the two sides beside the angle and its sine: the area with the sign of
// the angle's sine, smooth through a flat triangle.
Real signedArea(const TriangleElements &v, Element angle)
{
    Real product = Sin(v[angle]) / 2;
    for (Element side : Sides) {
        if (side != opposite(angle))
            product = product * v[side];
    }
    return product;
}

// The reported quantities of the triangle solved from the given elements of v, the others 0.
Quantities quantities(const TriangleCase &solvedBy, TriangleElements v, ArcsinBranch branch)
{
    solvedBy.compute(v, branch);
    Quantities q;
    for (Element e : { A, B, C, a, b, c })
        q[e] = v[e].value();
    q[int(Propagated::Area)] = signedArea(v, areaAngle(solvedBy)).value();
    q[int(Propagated::Perimeter)] = (SemiPerimeter(v) * 2).value();
    return q;
}

Extended standardDeviation(Element given, Extended value, const MeasurementAccuracy &accuracy)
{
    if (isAngle(given))
        return accuracy.angleSeconds / SecondsPerRadian;
    return accuracy.sideMillimetres / 1000 + accuracy.sidePpm / 1e6L * value;
}

// A standard deviation in the unit it is reported in.
Extended inReportedUnit(Propagated quantity, Extended sigma)
{
    return quantity <= Propagated::C ? sigma * SecondsPerRadian : sigma;
}

// How far an element of a solved triangle is from where the triangle stops existing, the
// others held: an angle from 0 and pi, a side from the difference and the sum of the others.
Extended distanceFromLimit(const TriangleElements &v, Element e)
{
    const Extended x = v[e].value();
    if (isAngle(e))
        return std::min(x, Pi.value() - x);
    std::array<Extended, 2> others;
    auto other = others.begin();
    for (Element side : Sides) {
        if (side != e)
            *other++ = v[side].value();
    }
    return std::min(x - std::fabs(others[0] - others[1]), others[0] + others[1] - x);
}

// How near the triangle is to flat, for the scale of a central difference's step: the least
// distance from the limit of its angles, or of its sides.
Extended flatness(const TriangleElements &v, bool angles)
{
    Extended least = std::numeric_limits<Extended>::infinity();
    for (Element e : { A, B, C, a, b, c }) {
        if (isAngle(e) == angles)
            least = std::min(least, distanceFromLimit(v, e));
    }
    return least;
}

// Whether the case still gives a proper triangle with each given element moved by its
// standard deviation either way, the others held.
bool staysProper(const TriangleSolution &solution, const TriangleElements &given,
                 const MeasurementAccuracy &accuracy)
{
    for (Element e : solution.solvedBy->given) {
        const Extended value = given[e].value();
        const Extended sigma = standardDeviation(e, value, accuracy);
        for (const Extended moved : { value - sigma, value + sigma }) {
            TriangleElements v = given;
            v[e] = moved;
            const MaskedFaults faults;
            solution.solvedBy->compute(v, solution.branch);
            if (faults.faulted() || !IsProper(v))
                return false;
        }
    }
    return true;
}

bool nearDegenerate(const TriangleSolution &solution, const TriangleElements &given,
                    const MeasurementAccuracy &accuracy, const PropagatedErrors &errors)
{
    for (Element e : { A, B, C, a, b, c }) {
        const std::optional<Extended> &sigma = errors.sigmas[e];
        if (sigma && *sigma > distanceFromLimit(solution.elements, e))
            return true;
    }
    return !staysProper(solution, given, accuracy);
}

// The two significant digits of a positive finite value, rounded from its decimal text of
// 15 significant digits with a tie to the even digit, and the power of ten of the first.
struct TwoDigits
{
    int digits;
    int exponent;
};

TwoDigits twoDigits(Extended value)
{
    // d.dddddddddddddde+x
    char text[64];
    const char *end
        = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
    const char *e = std::find(static_cast<const char *>(text), end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    int digits = (text[0] - '0') * 10 + (text[2] - '0');
    const std::string_view rest(text + 3, e);
    const size_t nonZero = rest.find_first_not_of('0', 1);
    const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && nonZero != std::string_view::npos);
    const bool half = rest[0] == '5' && nonZero == std::string_view::npos;
    if (aboveHalf || (half && digits % 2 == 1))
        ++digits;
    if (digits == 100)
        return { 10, exponent + 1 };
    return { digits, exponent };
}

} // namespace

PropagatedErrors PropagateErrors(const TriangleSolution &solution,
                                 const MeasurementAccuracy &accuracy)
{
    const ArcsinBranch branch = solution.branch;
    const TriangleCase &solvedBy = *solution.solvedBy;
    TriangleElements given {};
    for (Element e : solvedBy.given)
        given[e] = solution.elements[e];

    // Each quantity's derivative by each given element, times that element's deviation.
    std::array<std::array<Extended, 3>, 8> terms {};
    {
        const MaskedFaults faults;
        for (size_t k = 0; k < solvedBy.given.size(); ++k) {
            const Element e = solvedBy.given[k];
            const Extended value = given[e].value();
            const Extended scale = std::max(
                std::min(value, flatness(solution.elements, isAngle(e))), value * LeastScale);
            const Extended step = scale * RelativeStep;
            TriangleElements up = given;
            TriangleElements down = given;
            up[e] = value + step;
            down[e] = value - step;
            const Quantities above = quantities(solvedBy, up, branch);
            const Quantities below = quantities(solvedBy, down, branch);
            const Extended sigma = standardDeviation(e, value, accuracy);
            const Extended width = (up[e] - down[e]).value();
            for (size_t i = 0; i < terms.size(); ++i)
                terms[i][k] = (above[i] - below[i]) / width * sigma;
        }
        if (faults.faulted())
            return { {}, PropagationVerdict::Faulted };
    }
    PropagatedErrors errors;
    for (size_t i = 0; i < terms.size(); ++i) {
        // Scaled, so the squares do not overflow before the root.
        const Extended sigma = std::hypot(terms[i][0], terms[i][1], terms[i][2]);
        if (std::isfinite(inReportedUnit(Propagated(i), sigma)))
            errors.sigmas[i] = sigma;
        else
            errors.verdict = PropagationVerdict::Overflow;
    }
    if (errors.verdict == PropagationVerdict::Meaningful
        && nearDegenerate(solution, given, accuracy, errors)) {
        errors.verdict = PropagationVerdict::NearDegenerate;
    }
    return errors;
}

QString SigmaText(Propagated quantity, Extended sigma)
{
    const Extended value = inReportedUnit(quantity, sigma);
    if (!(value > 0))
        return QStringLiteral("0");
    const auto [digits, exponent] = twoDigits(value);
    const QChar first = QChar(u'0' + digits / 10);
    const QChar second = QChar(u'0' + digits % 10);
    if (exponent > 0)
        return QString(first) + second + QString(exponent - 1, u'0');
    if (exponent == 0)
        return QString(first) + DecimalChar() + second;
    return u'0' + DecimalChar() + QString(-exponent - 1, u'0') + first + second;
}
