#pragma once

#include "cli/Csv.h"
#include "cli/ReportedTriangle.h"

// What the report options change in a CSV batch, apart from the batch's own reading and
// writing: how an angle cell is entered and written, and the columns added behind the
// batch's own.

// Enters an angle cell: in Dms the field's text (FieldText), in another unit its radians
// with the locale's decimal separator (AngleValue). Raises UsageError for a cell that is no
// angle.
void EnterAngleCell(HeadlessTriangleForm &form, Element angle, const QString &cell, AngleUnit unit);

// Adds the cell of an angle field: in Dms the field's text as the dialog's Text has it,
// blanks as spaces and without the spaces around it; in another unit AngleInUnit.
void AddAngleCell(CsvWriter &writer, const HeadlessTriangleForm &form,
                  const std::optional<TriangleSolution> &solution, Element angle, AngleUnit unit);

// Adds the cells of a triangle: its angles, sides, angle sum, area and perimeter.
void AddTriangleCells(CsvWriter &writer, const HeadlessTriangleForm &form,
                      const std::optional<TriangleSolution> &solution, AngleUnit unit);

// The names of the added columns: A2,B2,C2,a2,b2,c2,sum2,area2,perimeter2 for the other
// triangle, the names of the derived quantities, then sA,sB,sC,sa,sb,sc,sarea,sperimeter for
// the standard deviations, each group when the options ask for it.
void AddReportHeader(CsvWriter &writer, const ReportOptions &options);

// A row's cells of the added columns, empty where there is nothing to report. The other
// triangle is solved on a form of its own, into which `enter` puts the row's cells again.
void AddReportCells(CsvWriter &writer, const ReportOptions &options,
                    const std::optional<TriangleSolution> &solution, const TCustomIniFile &settings,
                    const EnterTriangle &enter);
