/*
 * Reads a header record into one optional field per column, and raises UsageError for a header
 * that carries a read fault, repeats a non-empty name, or gives a user's column the name of an
 * output column. A name is its cell's text with spaces and tabs trimmed from both ends.
 * writeOwnCells then copies, in order, the cells of the columns that have no field, from the
 * header or from a row.
 */
#include "cli/CsvColumns.h"

#include "cli/FieldEntry.h"
#include "cli/UsageError.h"
#include "text/InputExcerpt.h"

#include <set>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString withoutBlanks(QByteArrayView cell)
{
    QString text = QString::fromUtf8(cell);
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

[[noreturn]] void refuse(qint64 line, const QString &reason)
{
    throw UsageError(QStringLiteral("line %1: %2").arg(line).arg(reason));
}

} // namespace

CsvColumns::CsvColumns(const CsvRecord &header, const QStringList &outputColumns)
    : header_(header)
{
    if (header.error())
        refuse(header.error()->line, header.error()->reason);
    std::set<QString> names;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString columnName = name(i);
        // An empty name also goes into the set but is never refused, so any number of unnamed
        // columns pass.
        if (!columnName.isEmpty() && names.contains(columnName)) {
            refuse(header.line(),
                   QStringLiteral("the column %1 appears twice").arg(InputExcerpt(columnName)));
        }
        const std::optional<Element> element = ElementNamed(columnName);
        // A field's column is exempt: its name, such as A, is also an output column, but
        // writeOwnCells copies only the columns without a field, so the names cannot clash.
        if (!element && outputColumns.contains(columnName)) {
            refuse(header.line(),
                   QStringLiteral("the column %1 has the name of a column of the output")
                       .arg(InputExcerpt(columnName)));
        }
        names.insert(columnName);
        fields_.push_back(element);
    }
}

QString CsvColumns::name(qsizetype column) const
{
    return withoutBlanks(header_.cell(column));
}

void CsvColumns::writeOwnCells(CsvWriter &writer, const CsvRecord *row) const
{
    // A null row, or one whose fault cut its cells short, gets empty cells past those read whole,
    // so the row still has one cell for each of the user's columns.
    const qsizetype read = row ? row->readCells() : 0;
    for (qsizetype i = 0; i < size(); ++i) {
        if (!fields_[size_t(i)])
            writer.addCell(i < read ? row->cell(i) : QByteArrayView());
    }
}
