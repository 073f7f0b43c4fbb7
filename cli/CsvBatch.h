#pragma once

#include "cli/Csv.h"
#include "cli/ReportOptions.h"
#include "cli/UsageError.h"
#include "platform/IniFile.h"

#include <functional>
#include <memory>

struct CsvBatchOptions
{
    // Threads that solve rows; the output keeps the input's order whatever their number.
    int jobs = 1;
    // Told the count of rows written after each block.
    std::function<void(qint64 rows)> progress;
    // What is reported beyond the dialog's texts (CsvReport).
    ReportOptions report;
};

// What solves the rows of a batch, one on each thread.
class CsvRows
{
public:
    virtual ~CsvRows() = default;
    // Solves the row and writes its output; returns NoMessage, MessagesShown, or UsageFailure
    // for an input error.
    virtual int solve(const CsvRecord &row, CsvWriter &writer) = 0;
    // Writes what the rows left unwritten at the end of the input (a solver whose output rows
    // gather several input rows runs on one thread).
    virtual int finish(CsvWriter &) { return NoMessage; }
};
using MakeCsvRows = std::function<std::unique_ptr<CsvRows>()>;

// Solves a CSV table of triangles, one per row, with the given settings, and writes the
// output table (CsvRowSolver) to the output device in large blocks as it goes: memory does
// not grow with the rows. The rows are read in blocks, solved on `jobs` threads, each with
// its own reused dialog, and written in input order.
//
// Returns UsageFailure when some row had an input error, else MessagesShown when some row
// showed a message, else NoMessage. Raises UsageError, naming the line, for an input without
// a header, a header that could not be read or names a field twice, a failed read and a
// refused write; the rows before it are written.
int SolveCsvBatch(CsvReader &reader, QIODevice &output, char delimiter,
                  const TCustomIniFile &settings, const CsvBatchOptions &options = {});

// The rows after the header, solved by the solvers `make` gives in blocks on options.jobs
// threads and written in input order, as SolveCsvBatch solves them; the same status.
int SolveCsvRows(CsvReader &reader, QIODevice &output, char delimiter,
                 const CsvBatchOptions &options, const MakeCsvRows &make);
