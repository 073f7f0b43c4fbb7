#pragma once

#include "cli/Csv.h"
#include "cli/ReportOptions.h"
#include "platform/IniFile.h"

// Solves a CSV table of triangles, one per row. The header names the columns among A, B,
// C, a, b, c (any order and subset, blanks around the names ignored); each further row is
// entered into a cleared triangle dialog, its cells in column order, and calculated with
// the given settings. The output has the header A,B,C,a,b,c,sum,area,perimeter,message
// and one row per input row: the angle fields' texts with their blanks read as spaces and
// outer spaces trimmed, the side texts, the result captions and the row's messages joined
// by " | ". The report options read and write the angles in their unit and add columns
// behind these (CsvReport).
//
// Returns MessagesShown when some row shows a message, else NoMessage. Raises UsageError,
// naming the line, for an input without a header, an unknown or repeated column, a row
// with another number of cells than the header, an angle cell that is not an angle, and
// whatever the reader refuses; the rows before it are written, nothing of it.
int SolveCsvBatch(CsvReader &reader, CsvWriter &writer, const TCustomIniFile &settings,
                  const ReportOptions &options = {});
