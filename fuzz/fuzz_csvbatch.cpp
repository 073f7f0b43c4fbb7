// The CSV batch: any bytes as the table, with any of the usual delimiters, either decimal
// separator, either rounding choice, any report options and one or two jobs.
//  - A table handed out a few bytes at a time, as a pipe may, reads as one read at once.
//  - Every record read whole, written back as a CSV row, reads back as the same cells.
//  - The batch either refuses the table with an error naming a line of the input (only for a
//    missing header, a header the reader refused, a column named twice or a column named as
//    one of the output's), or writes one output row for each input record from the header
//    on, each as wide as the output header, whose names differ (unnamed columns aside). A
//    row the reader refused, or of another width than the header, is an input error naming
//    a line of the input in its message column; a blank line gives a row of empty cells;
//    every row keeps the user's own cells that it has read whole.
//  - Every angle written in a decimal unit reads back in that unit.
//  - The status is "usage failure" exactly when some row has an input error, else "messages
//    shown" exactly when some row has a message.
//  - Every cell of a standard deviation is empty or a number text, whatever the deviations
//    given, up to those whose propagation leaves the extended range.
//  - A row's output does not depend on the rows solved before it on the same dialog: the
//    rows solved again in the reverse order give the same output rows.
//  - The output stays within a fixed size per row beside a few times the input.

#include "Property.h"
#include "cli/CsvBatch.h"
#include "cli/CsvColumns.h"
#include "cli/CsvReport.h"
#include "cli/CsvRowSolver.h"
#include "cli/UsageError.h"
#include "platform/NumberText.h"
#include "settings/Settings.h"
#include "support/DecimalSeparator.h"
#include "support/TrickleDevice.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A record as read: its line, its cells read whole (before its fault, if it has one).
struct Row
{
    qint64 line = 0;
    QByteArrayList cells;
    std::optional<CsvReadError> error;

    friend bool operator==(const Row &, const Row &) = default;
};
using Table = QList<Row>;

constexpr char Delimiters[] = { ',', ';', '\t', '|' };
// The results and the message behind the user's own columns.
constexpr qsizetype ResultColumns = 10;
// The longest cell the solver writes is a side in fixed notation at the extended range's end
// with up to 127 decimals, about 5,100 characters; the report options add a few dozen cells.
constexpr qsizetype OutputRowLimit = 256 * 1024;
const QByteArray InputErrorStart = "input error: ";

Table readAll(QIODevice &device, char delimiter)
{
    CsvReader reader(device, delimiter);
    CsvRecord record;
    Table table;
    while (reader.next(record)) {
        Row row { record.line(), {}, record.error() };
        for (qsizetype i = 0; i < record.readCells(); ++i)
            row.cells.append(record.cell(i).toByteArray());
        table.append(row);
    }
    return table;
}

Table readText(QByteArray text, char delimiter)
{
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    return readAll(device, delimiter);
}

// The lines of the input as the reader counts them: LF, CRLF and CR each end one.
qsizetype lineCount(const QByteArray &input)
{
    qsizetype lines = 1;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == '\r' || (input[i] == '\n' && (i == 0 || input[i - 1] != '\r')))
            ++lines;
    }
    return lines;
}

// The number of the line that a message names as "line N", or 0 when it names none.
qint64 namedLine(const QString &message, const QString &start)
{
    static const QRegularExpression line(QStringLiteral("^line (\\d+)[:,] ."));
    if (!message.startsWith(start))
        return 0;
    const QRegularExpressionMatch match = line.match(QStringView(message).sliced(start.size()));
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

void checkRoundTrip(const Table &table, char delimiter)
{
    CsvWriter writer(delimiter);
    // A table starts with its header, as the batch writes it: a first cell that starts with
    // U+FEFF would otherwise begin the text with what readers take for a byte order mark.
    QList<QByteArrayList> rows = { { "header" } };
    for (const Row &row : table) {
        // A row of one cell of blanks alone reads back as a blank line, which has no cells.
        const bool blank = row.cells.isEmpty()
            || (row.cells.size() == 1 && std::ranges::all_of(row.cells.front(), [](char byte) {
                               return byte == ' ' || byte == '\t';
                           }));
        if (!row.error && !blank)
            rows.append(row.cells);
    }
    for (const QByteArrayList &cells : rows) {
        for (const QByteArray &cell : cells) {
            // As text, every character kept, a byte order mark at the start of the cell too.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            writer.addCell(QString(decoder.decode(cell)));
        }
        writer.endRow();
    }
    const Table back = readText(writer.rows().toByteArray(), delimiter);
    Require(back.size() == rows.size(), "written rows read back as many");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Require(!back[i].error && back[i].cells == rows[i],
                "written cells read back as they were");
    }
}

struct Batch
{
    QByteArray output;
    int status = -1;
    std::optional<QString> refusal;
};

Batch solve(QIODevice &input, char delimiter, const TCustomIniFile &settings,
            const CsvBatchOptions &options)
{
    Batch batch;
    QBuffer out(&batch.output);
    out.open(QIODevice::WriteOnly);
    CsvReader reader(input, delimiter);
    try {
        batch.status = SolveCsvBatch(reader, out, delimiter, settings, options);
    } catch (const UsageError &error) {
        batch.refusal = error.message();
    }
    return batch;
}

// The records of the input as the batch reads them, the header first; none without one.
std::vector<CsvRecord> records(QByteArray input, char delimiter)
{
    QBuffer device(&input);
    device.open(QIODevice::ReadOnly);
    CsvReader reader(device, delimiter);
    std::vector<CsvRecord> records(1);
    if (!reader.nextHeader(records.back()))
        return {};
    records.emplace_back();
    while (reader.next(records.back()))
        records.emplace_back();
    records.pop_back();
    return records;
}

void checkRefusal(const QString &message, const Table &input, qsizetype lines)
{
    const qint64 line = namedLine(message, QString());
    Require(line >= 1 && line <= lines, "a refusal names a line of the input");
    const bool headerFault = input.isEmpty() || input.front().error
        || message.contains(QStringLiteral(" appears twice"))
        || message.contains(QStringLiteral(" has the name of a column of the output"));
    Require(headerFault, "only a missing or faulty header refuses the batch");
}

// The name of a column of standard deviations, the first triangle's or the other one's.
bool isSigmaName(const QByteArray &name)
{
    return std::ranges::any_of(PropagatedNames, [&](const char *quantity) {
        const QByteArray sigma = QByteArray("s") + quantity;
        return name == sigma || name == sigma + '2';
    });
}

// Digits with a decimal separator between them or without one.
const QRegularExpression NumberText(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));

qsizetype ownColumns(const CsvColumns &columns)
{
    qsizetype own = 0;
    for (qsizetype j = 0; j < columns.size(); ++j)
        own += !columns.field(j);
    return own;
}

void checkOutput(const Batch &batch, const Table &input, const CsvColumns &columns,
                      const Table &output, qsizetype lines)
{
    Require(output.size() == input.size(), "one output row for each input record");
    const QByteArrayList &header = output.front().cells;
    const qsizetype own = ownColumns(columns);
    const qsizetype message = own + ResultColumns - 1;
    Require(header.size() >= own + ResultColumns && header[message] == "message",
            "the output header names the user's columns, the results and the message");
    std::vector<qsizetype> sigmaColumns;
    for (qsizetype j = message + 1; j < header.size(); ++j) {
        if (isSigmaName(header[j]))
            sigmaColumns.push_back(j);
    }
    // Names as the header's are read: without the blanks around them.
    QSet<QByteArray> names;
    for (QByteArrayView name : header) {
        while (!name.isEmpty() && (name.front() == ' ' || name.front() == '\t'))
            name = name.sliced(1);
        while (!name.isEmpty() && (name.back() == ' ' || name.back() == '\t'))
            name.chop(1);
        Require(name.isEmpty() || !names.contains(name.toByteArray()), "the output's names differ");
        names.insert(name.toByteArray());
    }
    bool inputErrors = false;
    bool messages = false;
    for (qsizetype i = 1; i < output.size(); ++i) {
        const QByteArrayList &cells = output[i].cells;
        Require(!output[i].error && cells.size() == header.size(),
                "every output row is as wide as the output header");
        const bool inputError = cells[message].startsWith(InputErrorStart);
        const bool blank = !input[i].error && input[i].cells.isEmpty();
        const bool whole = !input[i].error && input[i].cells.size() == input.front().cells.size();
        if (blank) {
            Require(std::ranges::all_of(cells, &QByteArray::isEmpty),
                    "a blank line gives a row of empty cells");
        }
        Require(blank || whole || inputError, "a row not read whole is an input error");
        if (inputError) {
            const qint64 line = namedLine(QString::fromUtf8(cells[message]),
                                          QString::fromLatin1(InputErrorStart));
            Require(line >= 1 && line <= lines, "an input error names a line of the input");
        }
        QByteArrayList ownCells;
        for (qsizetype j = 0; j < columns.size(); ++j) {
            if (!columns.field(j))
                ownCells.append(input[i].cells.value(j));
        }
        for (qsizetype j : sigmaColumns) {
            Require(cells[j].isEmpty()
                        || NumberText.match(QString::fromLatin1(cells[j])).hasMatch(),
                    "every cell of a standard deviation is empty or a number text");
        }
        Require(cells.first(own) == ownCells, "a row keeps the user's own cells it has read");
        inputErrors |= inputError;
        messages |= !cells[message].isEmpty();
    }
    Require(batch.status == (inputErrors ? UsageFailure : messages ? MessagesShown : NoMessage),
            "the status tells whether a row had an input error or a message");
}

// The angle cells of either triangle written in a decimal unit read back in it, as the batch
// reads an angle cell, with the locale's separator.
void checkAnglesReadBack(const Table &output, qsizetype own, AngleUnit unit, bool second)
{
    if (unit == AngleUnit::Dms)
        return;
    const QChar separator = DecimalSeparator();
    QList<qsizetype> angles = { own, own + 1, own + 2 };
    if (second)
        angles += { own + ResultColumns, own + ResultColumns + 1, own + ResultColumns + 2 };
    for (qsizetype i = 1; i < output.size(); ++i) {
        for (qsizetype column : angles) {
            try {
                AngleUnitRadians(unit, QString::fromUtf8(output[i].cells[column]),
                                 QStringView(&separator, 1));
            } catch (const Exception &) {
                Require(false, "every written angle reads back in its unit");
            }
        }
    }
}

// The rows solved again on one dialog in the reverse order give the same output rows.
void checkOrderFree(const std::vector<CsvRecord> &records, const CsvColumns &columns,
                    const Table &output, char delimiter, const TCustomIniFile &settings,
                    const ReportOptions &report)
{
    CsvRowSolver solver(columns, settings, report);
    CsvWriter writer(delimiter);
    // The header first, as the batch writes it: a first row whose cell starts with U+FEFF
    // would read back as a byte order mark at the very start.
    solver.writeHeader(writer);
    for (size_t i = records.size() - 1; i > 0; --i)
        solver.solve(records[i], writer);
    const Table rows = readText(writer.rows().toByteArray(), delimiter);
    Require(qsizetype(rows.size()) == output.size(), "the rows solved again give as many rows");
    for (qsizetype i = 1; i < output.size(); ++i) {
        Require(rows[output.size() - i].cells == output[i].cells,
                "a row's output does not depend on the rows before it");
    }
}

ReportOptions reportOptions(FuzzedDataProvider &provider)
{
    ReportOptions report;
    report.angleUnit = AngleUnit(provider.ConsumeIntegralInRange(0, int(AngleUnit::Dmsd)));
    report.second = provider.ConsumeBool();
    report.extras = provider.ConsumeBool();
    if (provider.ConsumeBool()) {
        MeasurementAccuracy &accuracy = report.accuracy.emplace();
        // Now and then one near the end of the extended range, as the command line takes it.
        for (Extended *deviation :
             { &accuracy.angleSeconds, &accuracy.sideMillimetres, &accuracy.sidePpm }) {
            *deviation = provider.ConsumeBool()
                ? Extended(provider.ConsumeIntegralInRange(0, 100))
                : std::pow(10.0L, Extended(provider.ConsumeIntegralInRange(0, 4931)));
        }
    }
    return report;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const char delimiter = Delimiters[provider.ConsumeIntegralInRange(0, 3)];
    TestLocale::SeparatorScope separator(provider.ConsumeBool() ? u',' : u'.');
    // Held as planimar-solve holds them for a batch.
    const TParsedIniFile settings = Settings::Parsed(
        provider.ConsumeBool() ? QByteArray("[ReshTreugol]\nMinToch=0\nRoundTo=")
                                     + QByteArray::number(provider.ConsumeIntegralInRange(-130, 130))
                               : QByteArray());
    const qint64 chunk = provider.ConsumeIntegralInRange(1, 16);
    CsvBatchOptions options;
    options.jobs = provider.ConsumeIntegralInRange(1, 2);
    options.report = reportOptions(provider);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    const QByteArray input(bytes.data(), qsizetype(bytes.size()));
    const qsizetype lines = lineCount(input);

    const Table table = readText(input, delimiter);
    // The batch reads from its header on: blank lines before it give no rows.
    Table fromHeader = table;
    while (!fromHeader.isEmpty() && !fromHeader.front().error && fromHeader.front().cells.isEmpty())
        fromHeader.removeFirst();
    TrickleDevice trickle(input, chunk);
    Require(readAll(trickle, delimiter) == table,
            "a table read a few bytes at a time reads as one read at once");
    checkRoundTrip(table, delimiter);

    TrickleDevice in(input, chunk);
    const Batch batch = solve(in, delimiter, settings, options);
    Require(batch.output.size() <= OutputRowLimit * (table.size() + 1) + 4 * input.size(),
            "the output stays within a fixed size per row");
    if (batch.refusal) {
        checkRefusal(*batch.refusal, fromHeader, lines);
        return 0;
    }
    const Table output = readText(batch.output, delimiter);
    const std::vector<CsvRecord> read = records(input, delimiter);
    const CsvColumns columns(read.front(), OutputColumns(options.report));
    checkOutput(batch, fromHeader, columns, output, lines);
    checkAnglesReadBack(output, ownColumns(columns), options.report.angleUnit,
                        options.report.second);
    checkOrderFree(read, columns, output, delimiter, settings, options.report);
    return 0;
}
