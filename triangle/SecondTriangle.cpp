#include "triangle/SecondTriangle.h"

#include "platform/Errors.h"

#include <algorithm>

std::optional<TriangleSolution> SolveSecondTriangle(TriangleForm &form,
                                                    const TCustomIniFile &settings,
                                                    const TriangleSolution &first)
{
    const std::optional<Element> arcsinAngle = first.solvedBy->arcsinAngle;
    if (!arcsinAngle)
        return std::nullopt;
    std::optional<TriangleSolution> second;
    try {
        second = SolveTriangle(form, settings, ArcsinBranch::Supplement);
    } catch (const Exception &) {
        // Past the case stage only a triangle that has no area faults.
        return std::nullopt;
    }
    if (!second || !(second->elements[*arcsinAngle] > first.elements[*arcsinAngle]))
        return std::nullopt;
    if (!IsProper(second->elements))
        return std::nullopt;
    return second;
}
