#pragma once

#include "cli/CsvColumns.h"
#include "cli/ReportOptions.h"
#include "platform/IniFile.h"
#include "triangle/HeadlessTriangleForm.h"

// Solves the rows of a CSV batch one by one on one reused headless triangle dialog and
// formats their output rows; one per thread. The output row of a row is the user's own
// cells, then the angle fields' texts (their blanks as spaces, outer spaces trimmed), the
// side texts, the result captions and the row's messages joined by " | ", the warnings of
// the report's additions last.
//
// A row that cannot be entered (a record the reader refused, another count of cells than
// the header's, an angle cell that is not an angle) is an input error: its output row holds
// the user's cells that could be read, empty result cells and the error in the message
// column, e.g. `input error: line 812413, column A: "3O" is not an angle: ...`. A blank line
// gives a row of empty cells, so that the output rows stay in line with the input's.
class CsvRowSolver
{
public:
    CsvRowSolver(const CsvColumns &columns, const TCustomIniFile &settings,
                 const ReportOptions &report);

    // The output header.
    void writeHeader(CsvWriter &writer) const;
    // Solves the row and writes its output row. Returns NoMessage, MessagesShown, or
    // UsageFailure for an input error.
    int solve(const CsvRecord &row, CsvWriter &writer);

private:
    // Enters the row's cells into the reset form; the input error when it cannot.
    std::optional<QString> enter(const CsvRecord &row);
    // Enters the field cells of a row of the header's size into a cleared form; the input
    // error of the first cell that is no entry.
    std::optional<QString> enterCells(const CsvRecord &row, HeadlessTriangleForm &form) const;
    QString inputError(qint64 line, qsizetype column, const QString &reason) const;
    // Whether the row's message column holds a message.
    bool writeSolved(const CsvRecord &row, const std::optional<TriangleSolution> &solution,
                     CsvWriter &writer) const;
    // The output row of a row not solved: its user's cells, empty results and the message.
    void writeUnsolved(const CsvRecord &row, const QString &message, CsvWriter &writer) const;

    const CsvColumns &columns_;
    const TCustomIniFile &settings_;
    const ReportOptions &report_;
    HeadlessTriangleForm form_;
};
