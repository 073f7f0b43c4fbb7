/*
 * Checks the CSV reader and writer. readAll drives a CsvReader over a QIODevice and collects the
 * cells and start lines of good records; a faulty record leaves only its CsvReadError, and reading
 * goes on. Each reading table runs over a whole QBuffer and over a TrickleDevice, so the results
 * must not depend on how the input arrives. LongLineDevice produces huge lines on demand, which
 * lets the cell and line limits be reached without the test holding the bytes. CsvWriter output is
 * compared byte for byte and read back through the reader, and WriteOutput's refusal is checked on
 * a device opened read-only.
 */
#include "cli/Csv.h"
#include "cli/UsageError.h"
#include "support/PeakMemory.h"
#include "support/TrickleDevice.h"

#include <QBuffer>
#include <QTest>

#include <cstring>
#include <memory>

namespace QTest {
// Lets QCOMPARE print a CsvReadError as its line, cell and reason when two differ; qstrdup is
// needed because QTest frees the returned string with delete[].
template<> char *toString(const CsvReadError &error)
{
    return qstrdup(QStringLiteral("line %1, cell %2: %3")
                       .arg(error.line)
                       .arg(error.cell)
                       .arg(error.reason)
                       .toUtf8());
}
} // namespace QTest

namespace {

using Table = QList<QByteArrayList>;

// Returns the input as a device ready for reading: either a TrickleDevice or a QBuffer holding a
// copy of the bytes, opened read-only here.
std::unique_ptr<QIODevice> device(const QByteArray &input, bool trickle)
{
    if (trickle)
        return std::make_unique<TrickleDevice>(input);
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(input);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

using Faults = QList<CsvReadError>;

struct ReadResult
{
    Table records;
    QList<qint64> lines;
    // The faults of the records read with one.
    Faults faults;
};

ReadResult readAll(QIODevice &input, char delimiter)
{
    CsvReader reader(input, delimiter);
    CsvRecord record;
    ReadResult result;
    // next refills the same record each time and returns false at the end of input. A record with
    // an error is kept only as its fault, so records and lines skip it.
    while (reader.next(record)) {
        if (record.error()) {
            result.faults.append(*record.error());
            continue;
        }
        QByteArrayList cells;
        // Cells are copied out with toByteArray because the record is refilled by the next call.
        for (qsizetype i = 0; i < record.size(); ++i)
            cells.append(record.cell(i).toByteArray());
        result.records.append(cells);
        result.lines.append(record.line());
    }
    return result;
}

// Builds CSV text from rows of QStrings; each row is closed with endRow, and rows() returns the
// finished text.
QByteArray written(const QList<QStringList> &rows, char delimiter)
{
    CsvWriter writer(delimiter);
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            writer.addCell(cell);
        writer.endRow();
    }
    return writer.rows().toByteArray();
}

// A device that gives a head, then `count` copies of one byte, then a tail, without holding
// them: a line far beyond any limit costs the test no memory.
class LongLineDevice : public QIODevice
{
public:
    // Only the head and the tail are stored, joined in data_, with split_ marking where the head
    // ends; the fill is counted but never stored.
    LongLineDevice(QByteArray head, char fill, qint64 count, QByteArray tail)
        : data_(head + tail)
        , split_(head.size())
        , fill_(fill)
        , count_(count)
    {
        // Unbuffered, so each read goes straight to readData without QIODevice keeping a copy of
        // the bytes.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Sequential, so the reader gets no size and cannot seek; it must read through.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // The head, the fill and the tail, each part copied whole.
        qint64 n = 0;
        // copy takes as much of one part as fits in the space left, from position_ up to that
        // part's end in the whole stream. Once position_ is past that end the count is 0 or less
        // and nothing is written, so the parts follow one another.
        const auto copy = [&](qint64 partEnd, auto write) {
            const qint64 count = std::min(max - n, partEnd - position_);
            if (count > 0) {
                write(out + n, count);
                n += count;
                position_ += count;
            }
        };
        copy(split_, [&](char *to, qint64 count) {
            std::memcpy(to, data_.constData() + position_, size_t(count));
        });
        // The fill covers positions split_ to split_ + count_: with the head "a,b\n3," of 6 bytes
        // and a fill of 100 MiB, that is 6 to 6 + 104857600.
        copy(split_ + count_,
             [&](char *to, qint64 count) { std::memset(to, fill_, size_t(count)); });
        copy(data_.size() + count_, [&](char *to, qint64 count) {
            // A tail byte lies count_ past its index in data_, hence position_ - count_: with a
            // 6-byte head, position_ = 6 + count_ reads data_[6], the first byte of the tail.
            std::memcpy(to, data_.constData() + position_ - count_, size_t(count));
        });
        // Returns 0 once position_ has passed all three parts.
        return n;
    }
    // Writes are refused with -1, the QIODevice error value.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 split_;
    char fill_;
    qint64 count_;
    // Position in the whole stream, with head, fill and tail counted together.
    qint64 position_ = 0;
};

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void faults_data();
    void faults();
    void keepsTheCellsBeforeAFault_data();
    void keepsTheCellsBeforeAFault();
    void headerSkipsBlankLines();
    void headerEndsAtItsFault_data();
    void headerEndsAtItsFault();
    void readsLongInput();
    void limitsLongLinesInLittleMemory_data();
    void limitsLongLinesInLittleMemory();
    void write_data();
    void write();
    void writesWholeRowsOnly();
    void reportsRefusedWrite();
};

void TestCsv::read_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Table>("records");
    QTest::addColumn<QList<qint64>>("lines");

    QTest::newRow("plain") << QByteArray("a,b\n1,2\n") << Table { { "a", "b" }, { "1", "2" } }
                           << QList<qint64> { 1, 2 };
    QTest::newRow("no line end at the end")
        << QByteArray("a,b\n1,2") << Table { { "a", "b" }, { "1", "2" } } << QList<qint64> { 1, 2 };
    // CR LF, a lone CR and a lone LF each end a line, and an empty line is a record with no cells,
    // numbered like any other: these 8 lines give 8 records.
    QTest::newRow("CRLF, CR and empty lines blank")
        << QByteArray("\r\na\r\n\r\nb\r\rc\n\nd")
        << Table { {}, { "a" }, {}, { "b" }, {}, { "c" }, {}, { "d" } }
        << QList<qint64> { 1, 2, 3, 4, 5, 6, 7, 8 };
    // Blanks alone make a blank line; a quoted blank is a cell, and so is a blank beside a
    // delimiter.
    QTest::newRow("lines of blanks blank")
        << QByteArray(" \t \n\" \"\n ,\n") << Table { {}, { " " }, { " ", "" } }
        << QList<qint64> { 1, 2, 3 };
    // Two delimiters give three empty cells.
    QTest::newRow("empty cells") << QByteArray(",,\n") << Table { { "", "", "" } }
                                 << QList<qint64> { 1 };
    QTest::newRow("quoted delimiter, quote and line ends")
        << QByteArray("\"1,5\",\"say \"\"hi\"\"\",\"x\r\ny\nz\"\nnext\n")
        << Table { { "1,5", "say \"hi\"", "x\r\ny\nz" }, { "next" } } << QList<qint64> { 1, 4 };
    QTest::newRow("quoted empty cell is a row")
        << QByteArray("\"\"\n") << Table { { "" } } << QList<qint64> { 1 };
    // Only a quote at the start of a cell opens quoting, so a quote later in an unquoted cell
    // stays as it was typed.
    QTest::newRow("quote inside an unquoted cell is a character")
        << QByteArray("30°15'20\",b\"c\n") << Table { { "30°15'20\"", "b\"c" } }
        << QList<qint64> { 1 };
    QTest::newRow("blanks kept") << QByteArray(" a , b \n") << Table { { " a ", " b " } }
                                 << QList<qint64> { 1 };
    // A byte order mark at the start is dropped, and the line still counts as 1.
    QTest::newRow("byte order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                           "A,b\n")
                                             << Table { { "A", "b" } } << QList<qint64> { 1 };
    // Only at the very start is it a mark: elsewhere it is text of its cell.
    QTest::newRow("byte order mark inside a cell kept") << QByteArray("a\n\xEF\xBB\xBF"
                                                                      "3\n")
                                                        << Table { { "a" },
                                                                   { "\xEF\xBB\xBF"
                                                                     "3" } }
                                                        << QList<qint64> { 1, 2 };
    // Built with an explicit length, the QByteArray keeps its NULs, which are read as cell text
    // and not as an end.
    QTest::newRow("NUL bytes are text")
        << QByteArray("a\0b,\0\n", 6) << Table { { QByteArray("a\0b", 3), QByteArray(1, '\0') } }
        << QList<qint64> { 1 };
    // Input made of the mark alone holds no records, not even one blank record.
    QTest::newRow("byte order mark only")
        << QByteArray("\xEF\xBB\xBF") << Table {} << QList<qint64> {};
    QTest::newRow("UTF-8 of two, three and four bytes")
        << QByteArray("Сторона,°,€,\xF0\x9F\x98\x80\n")
        << Table { { "Сторона", "°", "€", "\xF0\x9F\x98\x80" } } << QList<qint64> { 1 };
    QTest::newRow("empty input") << QByteArray() << Table {} << QList<qint64> {};
}

void TestCsv::read()
{
    QFETCH(QByteArray, input);
    QFETCH(Table, records);
    QFETCH(QList<qint64>, lines);
    // Each row is read twice, whole and trickled, and both reads must give the same records and
    // lines.
    for (bool trickle : { false, true }) {
        const auto in = device(input, trickle);
        const ReadResult result = readAll(*in, ',');
        QCOMPARE(result.records, records);
        QCOMPARE(result.lines, lines);
    }
}

void TestCsv::faults_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Faults>("faults");
    // The records around a faulty one, which are read as ever.
    QTest::addColumn<Table>("records");

    const QString notUtf8 = QStringLiteral("a byte sequence that is not UTF-8");
    QTest::newRow("quote not closed, named where it opens")
        << QByteArray("a\n\"b\nc\nd")
        << Faults { { 2, 0, "the quoted cell that starts here is not closed" } }
        << Table { { "a" } };
    // After this fault the reader skips to the line end, dropping d, and the next line e is read
    // normally; cells count from 0, so the quoted cell is 1.
    QTest::newRow("text after the closing quote, read on to the line end")
        << QByteArray("a\nx,\"b\"c,d\ne\n")
        << Faults { { 2, 1, "text follows the closing quote of a cell" } }
        << Table { { "a" }, { "e" } };
    // A bad byte faults only its own record; the records before and after it are read.
    QTest::newRow("stray continuation byte")
        << QByteArray("a\nb\n\x80\nc\n") << Faults { { 3, 0, notUtf8 } }
        << Table { { "a" }, { "b" }, { "c" } };
    // The bad byte is in cell 0, and the rest of its line is not read as a record either.
    QTest::newRow("Latin-1 text") << QByteArray("a\nCaf\xE9,1\n") << Faults { { 2, 0, notUtf8 } }
                                  << Table { { "a" } };
    QTest::newRow("overlong form")
        << QByteArray("\xC0\xAF\n") << Faults { { 1, 0, notUtf8 } } << Table {};
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80\n") << Faults { { 1, 0, notUtf8 } }
                               << Table {};
    QTest::newRow("above U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80\n") << Faults { { 1, 0, notUtf8 } } << Table {};
    // A sequence cut short by the delimiter is reported at the cell where it started.
    QTest::newRow("sequence cut by the delimiter")
        << QByteArray("\xD0,\n") << Faults { { 1, 0, notUtf8 } } << Table {};
    // A cut at the line end faults only that line; the next line's whole sequence is read as one
    // cell.
    QTest::newRow("sequence cut by the line end, the next line whole")
        << QByteArray("\xD0\n\xD0\xB0\n") << Faults { { 1, 0, notUtf8 } }
        << Table { { "\xD0\xB0" } };
    // At the end of input the reason changes: it names the input ending inside a sequence rather
    // than a bad byte.
    QTest::newRow("sequence cut by the end")
        << QByteArray("a\n\xD0")
        << Faults { { 2, 0, "the input ends inside a UTF-8 byte sequence" } } << Table { { "a" } };
    QTest::newRow("bad byte inside quotes, lines counted")
        << QByteArray("\"a\r\nb\r\xFF\"") << Faults { { 3, 0, notUtf8 } } << Table {};
    // Exactly CellLimit bytes is allowed; one byte more faults the cell, as the next row shows.
    QTest::newRow("cell at the limit") << QByteArray(CsvReader::CellLimit, '7')
            + ",1\n" << Faults {} << Table { { QByteArray(CsvReader::CellLimit, '7'), "1" } };
    QTest::newRow("cell beyond the limit")
        << "a\n1," + QByteArray(CsvReader::CellLimit + 1, '7') + "\nb\n"
        << Faults { { 2, 1, "the cell is longer than 65536 bytes" } } << Table { { "a" }, { "b" } };
    QTest::newRow("quoted cell beyond the limit, its quotes kept apart")
        << "\"" + QByteArray(CsvReader::CellLimit, '7') + ",\"\"\"\nb\n"
        << Faults { { 1, 0, "the cell is longer than 65536 bytes" } } << Table { { "b" } };
    // Each cell counts a byte, so a line of delimiters alone reaches the limit too.
    QTest::newRow("line of empty cells beyond the limit")
        << QByteArray(CsvReader::LineLimit, ',') + "\nb\n"
        << Faults { { 1, -1, "the line is longer than 1048576 bytes" } } << Table { { "b" } };
}

void TestCsv::faults()
{
    QFETCH(QByteArray, input);
    QFETCH(Faults, faults);
    QFETCH(Table, records);
    // A byte at a time is slow for the long lines, and the limits do not depend on blocks.
    for (bool trickle : { false, input.size() < 1000 }) {
        const auto in = device(input, trickle);
        const ReadResult result = readAll(*in, ',');
        QCOMPARE(result.faults, faults);
        QCOMPARE(result.records, records);
    }
}

void TestCsv::keepsTheCellsBeforeAFault_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArrayList>("cells");

    // Cells finished before the fault stay available through readCells; here that is only p1,
    // since the fault is in the second cell.
    QTest::newRow("not UTF-8") << QByteArray("p1,3\xFF,x\n") << QByteArrayList { "p1" };
    QTest::newRow("sequence cut by the delimiter")
        << QByteArray("p1,\xD0,x\n") << QByteArrayList { "p1" };
    QTest::newRow("in the first cell") << QByteArray("\xFF,x\n") << QByteArrayList {};
    // The unclosed quote faults the third cell, and the two cells before it are kept.
    QTest::newRow("quote not closed")
        << QByteArray("p1,2,\"x\ny\n") << QByteArrayList { "p1", "2" };
    QTest::newRow("text after the closing quote")
        << QByteArray("p1,\"b\"c,d\n") << QByteArrayList { "p1" };
    QTest::newRow("cell beyond the limit") << "p1," + QByteArray(CsvReader::CellLimit + 1, '7')
            + ",x\n" << QByteArrayList { "p1" };
}

void TestCsv::keepsTheCellsBeforeAFault()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArrayList, cells);
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    CsvReader reader(in, ',');
    CsvRecord record;
    // A faulty line still counts as a record: next returns true with error set.
    QVERIFY(reader.next(record));
    QVERIFY(record.error());
    QByteArrayList kept;
    // readCells bounds the loop, because a faulty record holds only the cells finished before its
    // fault.
    for (qsizetype i = 0; i < record.readCells(); ++i)
        kept.append(record.cell(i).toByteArray());
    QCOMPARE(kept, cells);
}

void TestCsv::headerSkipsBlankLines()
{
    QByteArray input = "\n \t\r\n\na,b\n\n";
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    CsvReader reader(in, ',');
    CsvRecord header;
    QVERIFY(reader.nextHeader(header));
    QCOMPARE(header.line(), 4);
    QCOMPARE(header.size(), 2);
    // After the header a blank line is a record.
    CsvRecord blank;
    QVERIFY(reader.next(blank));
    QVERIFY(blank.blank());
    // After the blank record the input has ended, so no further header is found.
    QVERIFY(!reader.nextHeader(header));
}

void TestCsv::headerEndsAtItsFault_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<char>("fill");
    QTest::addColumn<CsvReadError>("fault");

    // As /dev/zero gives.
    QTest::newRow("NUL bytes") << QByteArray() << '\0'
                               << CsvReadError { 1, 0, "the cell is longer than 65536 bytes" };
    // With a comma fill every cell is short but the line is not, so the line limit trips, with
    // cell -1.
    QTest::newRow("empty cells") << QByteArray("a,") << ','
                                 << CsvReadError { 1, -1, "the line is longer than 1048576 bytes" };
    // A quote that is opened and never closed makes the x fill part of cell 1, which reaches the
    // cell limit.
    QTest::newRow("quoted cell not closed")
        << QByteArray("a,\"") << 'x'
        << CsvReadError { 1, 1, "the cell is longer than 65536 bytes" };
}

void TestCsv::headerEndsAtItsFault()
{
    QFETCH(QByteArray, head);
    QFETCH(char, fill);
    QFETCH(CsvReadError, fault);
    // A terabyte, never read: the header's fault ends its read.
    LongLineDevice input(head, fill, qint64(1) << 40, "");
    CsvReader reader(input, ',');
    CsvRecord header;
    QVERIFY(reader.nextHeader(header));
    QVERIFY(header.error());
    QCOMPARE(*header.error(), fault);
    // The reader stops soon after the fault: fewer bytes than two line limits are consumed out of
    // the 2^40 the device offers.
    QCOMPARE_LT(reader.bytesRead(), 2 * CsvReader::LineLimit);
}

void TestCsv::readsLongInput()
{
    // Many blocks' worth of rows, with cells across every block boundary.
    QByteArray input = "A;b\n";
    const int rows = 30000;
    for (int i = 0; i < rows; ++i)
        input += QByteArray::number(i) + ";\"Угол \"\"" + QByteArray::number(i) + "\"\"\"\n";
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    const ReadResult result = readAll(in, ';');
    QCOMPARE(result.records.size(), rows + 1);
    QCOMPARE(result.records.last(), (QByteArrayList { "29999", "Угол \"29999\"" }));
    QCOMPARE(result.lines.last(), rows + 1);
}

void TestCsv::limitsLongLinesInLittleMemory_data()
{
    QTest::addColumn<char>("fill");
    QTest::addColumn<CsvReadError>("fault");

    QTest::newRow("100 MB cell") << '1'
                                 << CsvReadError { 2, 1, "the cell is longer than 65536 bytes" };
    QTest::newRow("100 MB of cells")
        << ',' << CsvReadError { 2, -1, "the line is longer than 1048576 bytes" };
}

void TestCsv::limitsLongLinesInLittleMemory()
{
    QFETCH(char, fill);
    QFETCH(CsvReadError, fault);
    // PeakMemoryKb reports the process peak, so the difference measures only a new peak reached
    // during the read.
    const long before = PeakMemoryKb();
    LongLineDevice input("a,b\n3,", fill, 100 * 1024 * 1024, "\n3,4\n");
    const ReadResult result = readAll(input, ',');
    QCOMPARE(result.faults, Faults { fault });
    QCOMPARE(result.records, (Table { { "a", "b" }, { "3", "4" } }));
    QCOMPARE(result.lines, (QList<qint64> { 1, 3 }));
    // A few times the longest line kept, nowhere near the line read.
    QCOMPARE_LT(PeakMemoryKb() - before, 16 * 1024);
}

void TestCsv::write_data()
{
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("plain") << ',' << QList<QStringList> { { "A", "b" }, { "1", "" } }
                           << QByteArray("A,b\n1,\n");
    // Only cells holding the delimiter in use are quoted: with ";" a comma needs no quotes.
    QTest::newRow("delimiter quoted, the other not")
        << ';' << QList<QStringList> { { "1,5", "a;b" } } << QByteArray("1,5;\"a;b\"\n");
    // A cell holding a quote is quoted, and each of its quotes is doubled.
    QTest::newRow("quotes doubled") << ',' << QList<QStringList> { { "36° 52' 12\"", "\"x\"" } }
                                    << QByteArray("\"36° 52' 12\"\"\",\"\"\"x\"\"\"\n");
    // Both CR and LF force quotes and are written unchanged.
    QTest::newRow("line ends quoted")
        << ',' << QList<QStringList> { { "a\rb", "c\nd" } } << QByteArray("\"a\rb\",\"c\nd\"\n");
    // Non-ASCII text alone is not quoted.
    QTest::newRow("UTF-8 of two, three and four bytes, quoted")
        << ',' << QList<QStringList> { { "°€😀", "\"€\"" } } << QByteArray("°€😀,\"\"\"€\"\"\"\n");
    // With a tab delimiter, a cell with a tab is quoted but a cell with a space is not.
    QTest::newRow("tab") << '\t' << QList<QStringList> { { "a b", "c\td" } }
                         << QByteArray("a b\t\"c\td\"\n");
}

void TestCsv::write()
{
    QFETCH(char, delimiter);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QByteArray, output);
    QCOMPARE(written(rows, delimiter), output);
    // Cells given as UTF-8 are written the same.
    CsvWriter writer(delimiter);
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            writer.addCell(QByteArrayView(cell.toUtf8()));
        writer.endRow();
    }
    QCOMPARE(writer.rows(), output);

    // What is written reads back as it was.
    QByteArray bytes = output;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const ReadResult back = readAll(in, delimiter);
    QCOMPARE(back.records.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList cells;
        for (const QByteArray &cell : back.records[i])
            cells.append(QString::fromUtf8(cell));
        QCOMPARE(cells, rows[i]);
    }
}

void TestCsv::writesWholeRowsOnly()
{
    CsvWriter writer(',');
    writer.addCell(u"1");
    writer.endRow();
    // A row that is still open is not part of rows() until endRow closes it.
    writer.addCell(u"half");
    QCOMPARE(writer.rows(), "1\n");
    // dropRows discards the finished rows but keeps the open one, so after endRow only "half"
    // remains.
    writer.dropRows();
    writer.endRow();
    QCOMPARE(writer.rows(), "half\n");
}

void TestCsv::reportsRefusedWrite()
{
    // A device that takes nothing, as a full disk.
    QBuffer output;
    output.open(QIODevice::ReadOnly);
    // QBuffer warns when it is written to while read-only; ignoreMessage expects that warning so
    // that it does not fail the test.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    try {
        // WriteOutput must turn the failed write into a UsageError; only the start of the message
        // is checked.
        WriteOutput(output, "1\n");
        QFAIL("the refused write went unnoticed");
    } catch (const UsageError &error) {
        QVERIFY(error.message().startsWith(u"cannot write the output"));
    }
}

QTEST_APPLESS_MAIN(TestCsv)
#include "tst_csv.moc"
