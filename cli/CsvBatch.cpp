#include "cli/CsvBatch.h"

#include "cli/Calculate.h"
#include "cli/CsvReport.h"
#include "cli/FieldEntry.h"
#include "cli/UsageError.h"

#include <vector>

namespace {

using Columns = std::vector<Element>;

const QString MessageSeparator = QStringLiteral(" | ");

[[noreturn]] void refuse(qint64 line, const QString &reason)
{
    throw UsageError(QStringLiteral("line %1: %2").arg(line).arg(reason));
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

Columns readHeader(CsvReader &reader, CsvRecord &record)
{
    if (!reader.next(record))
        refuse(1, QStringLiteral("the header naming the columns is missing"));
    Columns columns;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QString cell = QString::fromUtf8(record.cell(i));
        const QStringView name = withoutBlanks(cell);
        const std::optional<Element> element = ElementNamed(name);
        if (!element) {
            refuse(reader.recordLine(),
                   QStringLiteral("unknown column \"%1\"; the columns are A, B, C, a, b, c")
                       .arg(name));
        }
        if (std::ranges::find(columns, *element) != columns.end())
            refuse(reader.recordLine(), QStringLiteral("the column %1 appears twice").arg(name));
        columns.push_back(*element);
    }
    return columns;
}

void enterRow(HeadlessTriangleForm &form, const Columns &columns, const CsvRecord &record,
              qint64 line, AngleUnit unit)
{
    if (record.size() != qsizetype(columns.size())) {
        refuse(line,
               QStringLiteral("the row has %1 cells, the header names %2 columns")
                   .arg(record.size())
                   .arg(columns.size()));
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        try {
            const Element element = columns[i];
            const QString cell = QString::fromUtf8(record.cell(qsizetype(i)));
            if (isAngle(element))
                EnterAngleCell(form, element, cell, unit);
            else
                EnterField(form, element, FieldText(element, cell));
        } catch (const UsageError &error) {
            refuse(line, ElementName(columns[i]) + QStringLiteral(": ") + error.message());
        }
    }
}

QString messagesText(const HeadlessTriangleForm &form)
{
    QString text;
    for (const Message &message : form.messages()) {
        if (!text.isEmpty())
            text += MessageSeparator;
        text += message.text;
    }
    return text;
}

void writeRow(CsvWriter &writer, const HeadlessTriangleForm &form,
              const std::optional<TriangleSolution> &solution, AngleUnit unit)
{
    for (Element angle : { A, B, C })
        writer.addCell(AngleCell(form, solution, angle, unit));
    for (Element side : { a, b, c })
        writer.addCell(form.sideText(side));
    writer.addCell(AngleSumInUnit(form, solution, unit));
    writer.addCell(form.resultText(Result::Area));
    writer.addCell(form.resultText(Result::Perimeter));
    writer.addCell(messagesText(form));
}

void writeHeader(CsvWriter &writer, const ReportOptions &options)
{
    for (QStringView name :
         { u"A", u"B", u"C", u"a", u"b", u"c", u"sum", u"area", u"perimeter", u"message" })
        writer.addCell(name);
    AddReportHeader(writer, options);
    writer.endRow();
}

} // namespace

int SolveCsvBatch(CsvReader &reader, CsvWriter &writer, const TCustomIniFile &settings,
                  const ReportOptions &options)
{
    CsvRecord record;
    const Columns columns = readHeader(reader, record);
    writeHeader(writer, options);
    // The record read last, into a dialog: the row's own and, for the other triangle, one more.
    const EnterTriangle enter = [&](HeadlessTriangleForm &form) {
        enterRow(form, columns, record, reader.recordLine(), options.angleUnit);
    };
    int status = NoMessage;
    try {
        while (reader.next(record)) {
            // A new dialog is a cleared one, and its messages are this row's alone.
            HeadlessTriangleForm form;
            enter(form);
            const std::optional<TriangleSolution> solution = Calculate(form, settings);
            if (!form.messages().isEmpty())
                status = MessagesShown;
            writeRow(writer, form, solution, options.angleUnit);
            AddReportCells(writer, options, solution, settings, enter);
            writer.endRow();
        }
    } catch (const UsageError &) {
        writer.flush();
        throw;
    }
    writer.flush();
    return status;
}
