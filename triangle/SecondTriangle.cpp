#include "triangle/SecondTriangle.h"

#include "platform/Errors.h"

#include <algorithm>

namespace {

// Whether the other triangle shows every element the case computes as the first one does:
// then it is the first one seen again, as when the arcsin's argument lies a hair below 1 and
// the supplement differs from the principal value by a small fraction of a second.
bool showsAsTheFirst(const TriangleSolution &first, const TriangleSolution &other)
{
    return std::ranges::all_of(first.solvedBy->written, [&](Element e) {
        TextRoom firstRoom;
        TextRoom otherRoom;
        return ElementText(e, first.elements[e], first.precision, firstRoom)
            == ElementText(e, other.elements[e], other.precision, otherRoom);
    });
}

} // namespace

std::optional<TriangleSolution> SolveSecondTriangle(TriangleForm &form,
                                                    const TCustomIniFile &settings,
                                                    const TriangleSolution &first)
{
    if (!first.solvedBy->arcsinAngle)
        return std::nullopt;
    std::optional<TriangleSolution> second;
    try {
        second = SolveTriangle(form, settings, ArcsinBranch::Supplement);
    } catch (const Exception &) {
        // Past the case stage only a triangle that has no area faults.
        return std::nullopt;
    }
    if (!second || !IsProper(second->elements) || showsAsTheFirst(first, *second))
        return std::nullopt;
    return second;
}
