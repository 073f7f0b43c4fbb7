#include "triangle/ErrorPropagation.h"

#include "platform/Errors.h"
#include "text/ValueText.h"

#include <charconv>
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
                                                       const MeasurementAccuracy &accuracy)
{
    const ArcsinBranch branch = solution.branch;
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
            const Extended width = (up[e] - down[e]).value();
            for (size_t i = 0; i < variance.size(); ++i) {
                const Extended derivative = (above[i] - below[i]) / width;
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
        return QStringLiteral("0");
    // The two digits and the decimal exponent, rounded as one: 0.0996 gives 1.0e-01.
    char scientific[32];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                    std::chars_format::scientific, 1)
                          .ptr;
    const QLatin1StringView digits[]
        = { QLatin1StringView(scientific, 1), QLatin1StringView(scientific + 2, 1) };
    int exponent = 0;
    std::from_chars(scientific + 5, end, exponent);
    if (scientific[4] == '-')
        exponent = -exponent;

    if (exponent > 0)
        return digits[0] + digits[1] + QString(exponent - 1, u'0');
    if (exponent == 0)
        return digits[0] + DecimalChar() + digits[1];
    return u'0' + DecimalChar() + QString(-exponent - 1, u'0') + digits[0] + digits[1];
}
