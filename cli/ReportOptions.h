#pragma once

#include "angle/AngleUnit.h"
#include "triangle/ErrorPropagation.h"

#include <optional>

// What planimar-solve reports beyond the texts of the triangle dialog, in the table, the JSON
// and the CSV batch alike. The defaults report exactly what the dialog shows.
struct ReportOptions
{
    // The unit of the angles read and written.
    AngleUnit angleUnit = AngleUnit::Dms;
    // The other triangle of the ambiguous case.
    bool second = false;
    // Heights, medians, bisectors, the radii, Kahan's area and the kind of triangle.
    bool extras = false;
    // The standard deviations propagated from those of the given elements.
    std::optional<MeasurementAccuracy> accuracy {};

    friend bool operator==(const ReportOptions &, const ReportOptions &) = default;
};
