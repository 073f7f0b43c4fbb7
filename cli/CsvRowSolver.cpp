/*
 * Solves one CSV row on a reused headless form and writes its output row: the user's own cells,
 * the triangle's cells, a message cell, then the report's cells. solve sorts each row as blank, as
 * an input error or as solved. The first two get empty triangle cells and just a message, and an
 * input error returns UsageFailure. A solved row returns MessagesShown when the dialog or the
 * additions produced any message. enter resets form_ before it enters the cells, so no field
 * carries over from the previous row.
 */
#include "cli/CsvRowSolver.h"

#include "cli/Calculate.h"
#include "cli/CsvReport.h"
#include "cli/UsageError.h"
#include "text/InputExcerpt.h"

#include <QStringDecoder>

namespace {

// The text of a cell, every character kept: a byte order mark inside a cell is part of the
// text, so a side holding one does not convert.
QString cellText(QByteArrayView cell)
{
    // A cell whose bytes all test as ASCII (non-negative as char) takes the Latin-1 conversion and
    // skips the decoder.
    if (std::ranges::all_of(cell, [](char byte) { return byte >= 0; }))
        return QString::fromLatin1(cell);
    // ConvertInitialBom makes the decoder keep a leading byte order mark as a character instead of
    // dropping it. Stateless suits a cell that is decoded on its own.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                               | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(cell);
}

// The messages of the dialog, then those of the report's additions.
void addMessagesCell(CsvWriter &writer, const QList<Message> &shown, const QList<Message> &added)
{
    QString text;
    for (const QList<Message> *messages : { &shown, &added }) {
        for (const Message &message : *messages) {
            // Messages are joined by " | ", with nothing before the first, and a row with no
            // messages gets an empty cell.
            if (!text.isEmpty())
                text += QStringLiteral(" | ");
            text += message.text;
        }
    }
    writer.addCell(text);
}

} // namespace

CsvRowSolver::CsvRowSolver(const CsvColumns &columns, const TCustomIniFile &settings,
                           const ReportOptions &report)
    : columns_(columns)
    , settings_(settings)
    , report_(report)
{
}

void CsvRowSolver::writeHeader(CsvWriter &writer) const
{
    columns_.writeOwnNames(writer);
    for (const QString &name : OutputColumns(report_))
        writer.addCell(name);
    writer.endRow();
}

int CsvRowSolver::solve(const CsvRecord &row, CsvWriter &writer)
{
    // A blank line still yields an output row, which keeps output rows one to one with input rows,
    // and it counts as no message.
    if (row.blank()) {
        writeUnsolved(row, QString(), writer);
        return NoMessage;
    }
    if (const std::optional<QString> error = enter(row)) {
        writeUnsolved(row, *error, writer);
        return UsageFailure;
    }
    const std::optional<TriangleSolution> solution = Calculate(form_, settings_);
    return writeSolved(row, solution, writer) ? MessagesShown : NoMessage;
}

std::optional<QString> CsvRowSolver::enter(const CsvRecord &row)
{
    if (const std::optional<CsvReadError> &error = row.error())
        return inputError(error->line, error->cell, error->reason);
    // A row whose cell count differs from the header's is refused as a whole, with cell -1; for
    // example, 5 cells under a 6-column header.
    if (row.size() != columns_.size()) {
        return inputError(row.line(), -1,
                          QStringLiteral("the row has %1 cells, the header names %2 columns")
                              .arg(row.size())
                              .arg(columns_.size()));
    }
    form_.reset();
    return enterCells(row, form_);
}

std::optional<QString> CsvRowSolver::enterCells(const CsvRecord &row,
                                                HeadlessTriangleForm &form) const
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        const std::optional<Element> element = columns_.field(i);
        if (!element)
            continue;
        try {
            // The first cell that its field refuses stops the entry, and the error names that
            // cell's column.
            EnterCell(form, *element, cellText(row.cell(i)), report_.angleUnit);
        } catch (const UsageError &error) {
            return inputError(row.line(), i, error.message());
        }
    }
    return std::nullopt;
}

QString CsvRowSolver::inputError(qint64 line, qsizetype column, const QString &reason) const
{
    // A cell of -1, or a cell past the header's columns, reports the line alone.
    if (column < 0 || column >= columns_.size())
        return QStringLiteral("input error: line %1: %2").arg(line).arg(reason);
    return QStringLiteral("input error: line %1, column %2: %3")
        .arg(line)
        .arg(InputExcerpt(columns_.name(column)), reason);
}

bool CsvRowSolver::writeSolved(const CsvRecord &row,
                               const std::optional<TriangleSolution> &solution,
                               CsvWriter &writer) const
{
    // The additions get a callback that enters this row's cells into another form. Its result is
    // dropped because the same cells have already entered form_ without an error.
    const ReportAdditions additions(solution, report_, settings_,
                                    [&](HeadlessTriangleForm &form) { enterCells(row, form); });
    const QList<Message> added = additions.messages();
    columns_.writeOwnCells(writer, &row);
    AddTriangleCells(writer, form_, solution, report_.angleUnit);
    addMessagesCell(writer, form_.messages(), added);
    AddReportCells(writer, report_, additions);
    writer.endRow();
    return !form_.messages().isEmpty() || !added.isEmpty();
}

void CsvRowSolver::writeUnsolved(const CsvRecord &row, const QString &message,
                                 CsvWriter &writer) const
{
    columns_.writeOwnCells(writer, &row);
    for (size_t i = 0; i < TriangleColumns.size(); ++i)
        writer.addCell(QByteArrayView());
    writer.addCell(message);
    // The additions are built without a solution, so the report's columns get the cells that go
    // with no solution.
    AddReportCells(writer, report_, ReportAdditions(std::nullopt, report_, settings_, {}));
    writer.endRow();
}
