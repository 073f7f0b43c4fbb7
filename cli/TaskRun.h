#pragma once

#include "cli/CommandLine.h"
#include "cli/CsvBatch.h"
#include "cli/Task.h"

#include <QByteArray>

// A coordinate task run by planimar-solve, driven by its entry in the table of tasks: its
// command line, one problem reported as a table or JSON, and its CSV batch.

// Reads the arguments after the task's name:
//     [--json] [--angle-unit UNIT] [SIGMA]... [FIELD=TEXT]...
//     --csv [FILE] [--delimiter CHAR] [--jobs N] [--progress] [--angle-unit UNIT] [SIGMA]...
// where SIGMA is --sigma-xy MM, --sigma-side MM[+PPM] or --sigma-angle SECONDS. Raises
// UsageError as ParseCommandLine does, and for an option that only the triangle has.
Invocation ParseTaskCommandLine(const Task &task, const QStringList &arguments);

// How the invocation's task reads and reports; angles on the command line take "." and ",".
TaskOptions InvocationTaskOptions(const Invocation &invocation);

// The problem of the command line solved with the settings.
TaskAnswer SolveTaskInvocation(const Invocation &invocation, const TCustomIniFile &settings);

// What planimar-solve writes for it: one line of JSON
//     {"fields":{FIELD:TEXT,...},RESULT:TEXT,...,"messages":[{"kind":"error","text":..}],
//      "sigma":{NAME:TEXT,...}|null}
// ("sigma" when asked, null for a refused problem), or a table of the same names and texts,
// one a line, then each message under its box's caption.
QByteArray TaskReport(const Invocation &invocation, const TaskAnswer &answer);

// A CSV table of the task's problems, as SolveCsvBatch solves triangles. A task that is no
// polygon reads a problem a row: its fields are the columns its header names, other columns
// are the user's own and are copied, and the output has the user's columns, the fields as
// given, the results, message and the standard deviations when asked. A polygon reads a
// vertex a row in the columns point, X and Y, the rows of one polygon told apart from the next
// by their cell of the column polygon when there is one, and writes a row a polygon: polygon
// (when read), vertices, the results and message; it runs on one thread.
int SolveTaskCsv(const Task &task, CsvReader &reader, QIODevice &output, char delimiter,
                 const TCustomIniFile &settings, const CsvBatchOptions &batch,
                 const TaskOptions &options);
