#include "cli/CsvBatch.h"

#include "cli/Calculate.h"
#include "cli/FieldEntry.h"
#include "cli/UsageError.h"
#include "text/InputExcerpt.h"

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
                       .arg(InputExcerpt(name)));
        }
        if (std::ranges::find(columns, *element) != columns.end())
            refuse(reader.recordLine(), QStringLiteral("the column %1 appears twice").arg(name));
        columns.push_back(*element);
    }
    return columns;
}

void enterRow(HeadlessTriangleForm &form, const Columns &columns, const CsvRecord &record,
              qint64 line)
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
            EnterField(form, element,
                       FieldText(element, QString::fromUtf8(record.cell(qsizetype(i)))));
        } catch (const UsageError &error) {
            refuse(line, ElementName(columns[i]) + QStringLiteral(": ") + error.message());
        }
    }
}

// The angle field's text as the dialog's Text has it, blanks as spaces and literals kept,
// without the spaces around it.
QString angleCellText(const HeadlessTriangleForm &form, Element angle)
{
    const QString &edit = form.angleField(angle).editText();
    qsizetype from = 0;
    qsizetype to = edit.size();
    while (from < to && edit[from] == EditMask::Blank)
        ++from;
    while (to > from && edit[to - 1] == EditMask::Blank)
        --to;
    QString text = edit.sliced(from, to - from);
    return text.replace(EditMask::Blank, u' ');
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

void writeRow(CsvWriter &writer, const HeadlessTriangleForm &form)
{
    for (Element angle : { A, B, C })
        writer.addCell(angleCellText(form, angle));
    for (Element side : { a, b, c })
        writer.addCell(form.sideText(side));
    writer.addCell(form.resultText(Result::AngleSum));
    writer.addCell(form.resultText(Result::Area));
    writer.addCell(form.resultText(Result::Perimeter));
    writer.addCell(messagesText(form));
    writer.endRow();
}

void writeHeader(CsvWriter &writer)
{
    for (QStringView name :
         { u"A", u"B", u"C", u"a", u"b", u"c", u"sum", u"area", u"perimeter", u"message" })
        writer.addCell(name);
    writer.endRow();
}

} // namespace

int SolveCsvBatch(CsvReader &reader, CsvWriter &writer, const TCustomIniFile &settings)
{
    CsvRecord record;
    const Columns columns = readHeader(reader, record);
    writeHeader(writer);
    int status = NoMessage;
    try {
        while (reader.next(record)) {
            // A new dialog is a cleared one, and its messages are this row's alone.
            HeadlessTriangleForm form;
            enterRow(form, columns, record, reader.recordLine());
            Calculate(form, settings);
            if (!form.messages().isEmpty())
                status = MessagesShown;
            writeRow(writer, form);
        }
    } catch (const UsageError &) {
        writer.flush();
        throw;
    }
    writer.flush();
    return status;
}
