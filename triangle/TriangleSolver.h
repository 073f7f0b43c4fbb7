#pragma once

#include "platform/IniFile.h"
#include "text/ValueText.h"
#include "triangle/TriangleCases.h"
#include "triangle/TriangleForm.h"

#include <optional>

// What a successful calculation found, for reports beyond the texts the dialog shows.
struct TriangleSolution
{
    // The given elements as read and the missing ones as the case computed them.
    TriangleElements elements;
    Precision precision;
    const TriangleCase *solvedBy;
    // The value of an arcsin the case took.
    ArcsinBranch branch;
};

// The text the dialog shows of an element: an angle in degrees, minutes and whole seconds, a
// side at the output precision. The text holds until the room is written again.
QStringView ElementText(Element e, Real value, Precision precision, TextRoom &room);

// The Calculate command of the triangle dialog. Reads the three angles and three sides,
// refuses an angle sum above 180°, anything but three given elements (values above 0)
// and three angles without a side; fixes the output precision from the settings; writes
// the given sides at that precision; finds the missing elements by the first matching of
// nineteen cases and writes them; writes the angle sum, area and perimeter; stores the
// sketch values and repaints. Refusals and unsolvable triangles are shown as messages.
//
// A side text that is not a number raises EConvertError before anything is written; a
// fault after the missing elements are written (Heron's root of a negative product, a
// side beyond the double range for the sketch) raises its floating-point error, leaving
// what was written before it.
//
// Gives what it found when the triangle was solved, nothing after a message. The dialog
// always takes the principal value of an arcsin; the supplement solves the other triangle
// of the ambiguous case in the same way.
std::optional<TriangleSolution> SolveTriangle(TriangleForm &form, const TCustomIniFile &settings,
                                              ArcsinBranch branch = ArcsinBranch::Principal);
