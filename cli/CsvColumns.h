#pragma once

#include "cli/Csv.h"
#include "triangle/TriangleForm.h"

#include <optional>
#include <vector>

// The columns of a CSV batch, as its header names them: A, B, C, a, b, c (any order and
// subset, blanks around the names ignored) are the dialog's fields; any other column (a
// point name, a station, a remark) is the user's own and is copied to the output unchanged,
// before the output's own columns.
class CsvColumns
{
public:
    // Reads the header; raises UsageError, naming the line, for a header that could not be
    // read, for a name given to two columns, and for a column of the user's named as one of
    // `outputColumns`, so that no two columns of the output share a name. Columns without a
    // name are the user's own, as many as there are.
    CsvColumns(const CsvRecord &header, const QStringList &outputColumns);

    qsizetype size() const { return qsizetype(fields_.size()); }
    // The field of a column; nothing for a column of the user's own.
    std::optional<Element> field(qsizetype column) const { return fields_[size_t(column)]; }
    // The name of a column for a message.
    QString name(qsizetype column) const;

    // The user's own columns of a row in their order, each empty where the row has no cell
    // read whole for it; the header's own names for the header.
    void writeOwnCells(CsvWriter &writer, const CsvRecord *row) const;
    void writeOwnNames(CsvWriter &writer) const { writeOwnCells(writer, &header_); }

private:
    CsvRecord header_;
    std::vector<std::optional<Element>> fields_;
};
