#include "triangle/ErrorPropagation.h"

#include "platform/Errors.h"
#include "text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace {

using Quantities = std::array<Extended, 8>;

// The step of a central difference, relative to the element: its error of order step^2
// and the rounding of extended precision over the step both stay near 1e-12 of the result.
constexpr Extended RelativeStep = 1e-7L;

constexpr Extended SecondsPerRadian = 180 * 3600 / Pi.value();

// The reported quantities of the triangle solved from the given elements of v, the others 0.
Quantities quantities(const TriangleCase &solvedBy, TriangleElements v, ArcsinBranch branch)
{
    solvedBy.compute(v, branch);
    Quantities q;
    for (Element e : { A, B, C, a, b, c })
        q[e] = v[e].value();
    q[int(Propagated::Area)] = HeronArea(v).value();
    q[int(Propagated::Perimeter)] = (SemiPerimeter(v) * 2).value();
    return q;
}

Extended standardDeviation(Element given, Extended value, const MeasurementAccuracy &accuracy)
{
    if (isAngle(given))
        return accuracy.angleSeconds / SecondsPerRadian;
    return accuracy.sideMillimetres / 1000 + accuracy.sidePpm / 1e6L * value;
}

} // namespace

std::array<std::optional<Extended>, 8> PropagateErrors(const TriangleSolution &solution,
                                                       ArcsinBranch branch,
                                                       const MeasurementAccuracy &accuracy)
{
    const TriangleCase &solvedBy = *solution.solvedBy;
    TriangleElements given {};
    for (Element e : solvedBy.given)
        given[e] = solution.elements[e];

    Quantities variance {};
    try {
        for (Element e : solvedBy.given) {
            const Extended value = given[e].value();
            const Extended step = value * RelativeStep;
            TriangleElements up = given;
            TriangleElements down = given;
            up[e] = value + step;
            down[e] = value - step;
            const Quantities above = quantities(solvedBy, up, branch);
            const Quantities below = quantities(solvedBy, down, branch);
            const Extended sigma = standardDeviation(e, value, accuracy);
            for (size_t i = 0; i < variance.size(); ++i) {
                const Extended derivative = (above[i] - below[i]) / (up[e] - down[e]).value();
                variance[i] += derivative * sigma * (derivative * sigma);
            }
        }
    } catch (const Exception &) {
        return {};
    }
    std::array<std::optional<Extended>, 8> sigmas;
    for (size_t i = 0; i < sigmas.size(); ++i)
        sigmas[i] = std::sqrt(variance[i]);
    return sigmas;
}

QString SigmaText(Propagated quantity, Extended sigma)
{
    const Extended value = quantity <= Propagated::C ? sigma * SecondsPerRadian : sigma;
    if (!(value > 0))
        return RoundedText(0, value);
    constexpr int Significant = 2;
    const int exponent = int(std::floor(std::log10(value)));
    auto decimals = Precision(std::clamp(Significant - 1 - exponent, -127, 127));
    // 0.0996 rounds up to 0.10: one decimal fewer keeps two digits.
    if (RoundDigits(decimals, value) >= std::pow(10.0L, exponent + 1))
        --decimals;
    return RoundedText(decimals, value);
}
