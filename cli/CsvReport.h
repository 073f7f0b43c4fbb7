#pragma once

#include "cli/Csv.h"
#include "cli/ReportedTriangle.h"

// What the report options change in a CSV batch, apart from the batch's own reading and
// writing: how an angle cell is entered and written, and the columns added behind the
// batch's own.

// The names of a triangle's columns: its angles, sides, angle sum, area and perimeter.
inline constexpr std::array<QStringView, 9> TriangleColumns
    = { u"A", u"B", u"C", u"a", u"b", u"c", u"sum", u"area", u"perimeter" };

// Enters a cell into its field: a side, or an angle in Dms, as the field's text (FieldText);
// an angle in another unit as its radians with the locale's decimal separator (AngleValue).
// Raises UsageError for a cell that the field does not take.
void EnterCell(HeadlessTriangleForm &form, Element element, const QString &cell, AngleUnit unit);

// Adds the cells of a triangle: its angles, sides, angle sum, area and perimeter.
void AddTriangleCells(CsvWriter &writer, const HeadlessTriangleForm &form,
                      const std::optional<TriangleSolution> &solution, AngleUnit unit);

// The names of the output's columns behind the user's own: the triangle's, message, then
// those the options add: A2,B2,C2,a2,b2,c2,sum2,area2,perimeter2 for the other triangle, the
// names of the derived quantities, then sA,sB,sC,sa,sb,sc,sarea,sperimeter for the standard
// deviations, each group when the options ask for it.
QStringList OutputColumns(const ReportOptions &options);

// A row's cells of the added columns, empty where there is nothing to report.
void AddReportCells(CsvWriter &writer, const ReportOptions &options,
                    const ReportAdditions &additions);
