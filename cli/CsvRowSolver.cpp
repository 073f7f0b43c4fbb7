#include "cli/CsvRowSolver.h"

#include "cli/Calculate.h"
#include "cli/CsvReport.h"
#include "cli/UsageError.h"
#include "text/InputExcerpt.h"

#include <QStringDecoder>

QString CsvCellText(QByteArrayView cell)
{
    if (std::ranges::all_of(cell, [](char byte) { return byte >= 0; }))
        return QString::fromLatin1(cell);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                               | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(cell);
}

QString JoinedMessages(const QList<Message> &messages)
{
    QString text;
    for (const Message &message : messages) {
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text += message.text;
    }
    return text;
}

QString InputErrorText(qint64 line, const std::optional<QString> &column, const QString &reason)
{
    if (!column)
        return QStringLiteral("input error: line %1: %2").arg(line).arg(reason);
    return QStringLiteral("input error: line %1, column %2: %3")
        .arg(line)
        .arg(InputExcerpt(*column), reason);
}

namespace {

std::optional<QString> columnName(const CsvColumns &columns, qsizetype column)
{
    if (column < 0 || column >= columns.size())
        return std::nullopt;
    return columns.name(column);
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
    for (QStringView name : TriangleColumns)
        writer.addCell(name);
    writer.addCell(QStringView(u"message"));
    AddReportHeader(writer, report_);
    writer.endRow();
}

int CsvRowSolver::solve(const CsvRecord &row, CsvWriter &writer)
{
    if (const std::optional<QString> error = enter(row)) {
        writeRefused(row, *error, writer);
        return UsageFailure;
    }
    const std::optional<TriangleSolution> solution = Calculate(form_, settings_);
    writeSolved(row, solution, writer);
    return form_.messages().isEmpty() ? NoMessage : MessagesShown;
}

std::optional<QString> CsvRowSolver::enter(const CsvRecord &row)
{
    if (const std::optional<CsvReadError> &error = row.error())
        return InputErrorText(error->line, columnName(columns_, error->cell), error->reason);
    if (row.size() != columns_.size()) {
        return InputErrorText(row.line(), std::nullopt,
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
            EnterCell(form, *element, CsvCellText(row.cell(i)), report_.angleUnit);
        } catch (const UsageError &error) {
            return InputErrorText(row.line(), columnName(columns_, i), error.message());
        }
    }
    return std::nullopt;
}

void CsvRowSolver::writeSolved(const CsvRecord &row,
                               const std::optional<TriangleSolution> &solution,
                               CsvWriter &writer) const
{
    columns_.writeOwnCells(writer, &row);
    AddTriangleCells(writer, form_, solution, report_.angleUnit);
    writer.addCell(JoinedMessages(form_.messages()));
    AddReportCells(writer, report_, solution, settings_,
                   [&](HeadlessTriangleForm &form) { enterCells(row, form); });
    writer.endRow();
}

void CsvRowSolver::writeRefused(const CsvRecord &row, const QString &error, CsvWriter &writer) const
{
    const bool whole = !row.error() && row.size() == columns_.size();
    columns_.writeOwnCells(writer, whole ? &row : nullptr);
    for (size_t i = 0; i < TriangleColumns.size(); ++i)
        writer.addCell(QByteArrayView());
    writer.addCell(error);
    AddReportCells(writer, report_, std::nullopt, settings_, {});
    writer.endRow();
}
