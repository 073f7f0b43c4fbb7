// The CSV batch: any bytes as the table, with any of the usual delimiters, either decimal
// separator and either rounding choice.
//  - The batch ends either in an input error naming a line of the input, or with one output
//    row of ten cells for each input record, the header included; whatever the reader
//    refuses, the batch refuses too.
//  - The status is "messages shown" exactly when some output row has a message.
//  - The output stays within a fixed size per row beside a few times the input.
//  - Every record read, written back as a CSV row, reads back as the same cells.
//  - A table handed out a few bytes at a time, as a pipe may, reads as one read at once.

#include "Property.h"
#include "cli/CsvBatch.h"
#include "cli/UsageError.h"
#include "support/DecimalSeparator.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using Table = QList<QByteArrayList>;

constexpr char Delimiters[] = { ',', ';', '\t', '|' };
constexpr int OutputColumns = 10;
// The longest cell the solver writes is a side in fixed notation at the extended range's end
// with up to 127 decimals, about 5,100 characters.
constexpr qsizetype OutputRowLimit = 64 * 1024;

// A device that hands out a few bytes at each read: tokens, quotes, line ends, UTF-8
// sequences and the byte order mark then lie across the reader's blocks.
class TrickleDevice final : public QIODevice
{
public:
    TrickleDevice(QByteArray data, qint64 chunk)
        : data_(std::move(data))
        , chunk_(chunk)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 count = std::min({ max, chunk_, data_.size() - position_ });
        std::memcpy(out, data_.constData() + position_, size_t(count));
        position_ += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 chunk_;
    qint64 position_ = 0;
};

// What the reader makes of a table: its records, up to the error that ended the reading.
struct Reading
{
    Table table;
    std::optional<QString> error;

    friend bool operator==(const Reading &, const Reading &) = default;
};

Reading readAll(QIODevice &device, char delimiter)
{
    CsvReader reader(device, delimiter);
    CsvRecord record;
    Reading reading;
    try {
        while (reader.next(record)) {
            QByteArrayList cells;
            for (qsizetype i = 0; i < record.size(); ++i)
                cells.append(record.cell(i).toByteArray());
            reading.table.append(cells);
        }
    } catch (const UsageError &error) {
        reading.error = error.message();
    }
    return reading;
}

// Every record of a CSV text, or nothing when the reader refuses it.
std::optional<Table> records(QByteArray text, char delimiter)
{
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    const Reading reading = readAll(device, delimiter);
    return reading.error ? std::nullopt : std::optional(reading.table);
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

void checkRoundTrip(const Table &table, char delimiter)
{
    QByteArray text;
    QBuffer device(&text);
    device.open(QIODevice::WriteOnly);
    CsvWriter writer(device, delimiter);
    // A table starts with its header, as the batch writes it: a first cell that starts with
    // U+FEFF would otherwise begin the text with what readers take for a byte order mark.
    const QByteArrayList header = { "header" };
    writer.addCell(QString::fromUtf8(header.front()));
    writer.endRow();
    Table written = { header };
    for (const QByteArrayList &cells : table) {
        // A row of one empty cell is an empty line, which readers skip.
        if (cells.size() == 1 && cells.front().isEmpty())
            continue;
        for (const QByteArray &cell : cells) {
            // Every character, a byte order mark at the start of the cell included.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            writer.addCell(QString(decoder.decode(cell)));
        }
        writer.endRow();
        written.append(cells);
    }
    writer.flush();
    Require(records(text, delimiter) == written, "written cells read back as they were");
}

void checkRefusal(const QString &message, const QByteArray &input)
{
    static const QRegularExpression line(QStringLiteral("^line (\\d+): ."));
    const QRegularExpressionMatch match = line.match(message);
    Require(match.hasMatch(), "an input error names its line");
    const qsizetype number = match.captured(1).toLongLong();
    Require(number >= 1 && number <= lineCount(input), "an input error names a line of the input");
}

void checkOutput(const QByteArray &output, int status, const Table &input, char delimiter)
{
    const std::optional<Table> rows = records(output, delimiter);
    Require(rows.has_value(), "the output reads as CSV");
    Require(rows->size() == input.size() || (input.isEmpty() && rows->size() == 1),
            "one output row for each input record");
    bool messages = false;
    for (const QByteArrayList &row : *rows) {
        Require(row.size() == OutputColumns, "every output row has ten cells");
        messages |= row.back() != "message" && !row.back().isEmpty();
    }
    Require(status == NoMessage || status == MessagesShown || status == UsageFailure,
            "the status is one of planimar-solve's");
    Require((status == NoMessage) == !messages, "the status tells whether a row has a message");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const char delimiter = Delimiters[provider.ConsumeIntegralInRange(0, 3)];
    TestLocale::SeparatorScope separator(provider.ConsumeBool() ? u',' : u'.');
    const QByteArray settings = provider.ConsumeBool()
        ? QByteArray("[ReshTreugol]\nMinToch=0\nRoundTo=")
            + QByteArray::number(provider.ConsumeIntegralInRange(-130, 130))
        : QByteArray();
    const qint64 chunk = provider.ConsumeIntegralInRange(1, 16);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    QByteArray input(bytes.data(), qsizetype(bytes.size()));

    QBuffer whole(&input);
    whole.open(QIODevice::ReadOnly);
    const Reading reading = readAll(whole, delimiter);
    TrickleDevice trickle(input, chunk);
    Require(readAll(trickle, delimiter) == reading,
            "a table read a few bytes at a time reads as one read at once");
    const std::optional<Table> table = reading.error ? std::nullopt : std::optional(reading.table);
    if (table)
        checkRoundTrip(*table, delimiter);

    TrickleDevice in(input, chunk);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    CsvReader reader(in, delimiter);
    CsvWriter writer(out, delimiter);
    try {
        const int status = SolveCsvBatch(reader, writer, TMemIniFile(settings));
        Require(table.has_value(), "what the reader refuses, the batch refuses");
        checkOutput(output, status, *table, delimiter);
    } catch (const UsageError &error) {
        checkRefusal(error.message(), input);
    }
    Require(output.size() <= OutputRowLimit * (lineCount(input) + 1) + 4 * input.size(),
            "the output stays within a fixed size per row");
    return 0;
}
