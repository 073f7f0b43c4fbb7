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

QString JoinedMessages(const QList<Message> &shown, const QList<Message> &added)
{
    QString text;
    for (const QList<Message> *messages : { &shown, &added }) {
        for (const Message &message : *messages) {
            if (!text.isEmpty())
                text += QStringLiteral(" | ");
            text += message.text;
        }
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
    for (const QString &name : OutputColumns(report_))
        writer.addCell(name);
    writer.endRow();
}

int CsvRowSolver::solve(const CsvRecord &row, CsvWriter &writer)
{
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

bool CsvRowSolver::writeSolved(const CsvRecord &row,
                               const std::optional<TriangleSolution> &solution,
                               CsvWriter &writer) const
{
    const ReportAdditions additions(solution, report_, settings_,
                                    [&](HeadlessTriangleForm &form) { enterCells(row, form); });
    const QList<Message> added = additions.messages();
    columns_.writeOwnCells(writer, &row);
    AddTriangleCells(writer, form_, solution, report_.angleUnit);
    writer.addCell(JoinedMessages(form_.messages(), added));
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
    AddReportCells(writer, report_, ReportAdditions(std::nullopt, report_, settings_, {}));
    writer.endRow();
}
