#include "cli/Csv.h"
#include "cli/UsageError.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

using Table = QList<QByteArrayList>;

// A device that hands out one byte per read, as a slow pipe may: every token, escaped quote,
// line end and UTF-8 sequence of a case then lies across a block boundary.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(QByteArray data)
        : data_(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        if (max == 0 || position_ == data_.size())
            return 0;
        out[0] = data_[position_++];
        return 1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qsizetype position_ = 0;
};

std::unique_ptr<QIODevice> device(const QByteArray &input, bool trickle)
{
    if (trickle)
        return std::make_unique<TrickleDevice>(input);
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(input);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

struct ReadResult
{
    Table records;
    QList<qint64> lines;
};

ReadResult readAll(QIODevice &input, char delimiter)
{
    CsvReader reader(input, delimiter);
    CsvRecord record;
    ReadResult result;
    while (reader.next(record)) {
        QByteArrayList cells;
        for (qsizetype i = 0; i < record.size(); ++i)
            cells.append(record.cell(i).toByteArray());
        result.records.append(cells);
        result.lines.append(reader.recordLine());
    }
    return result;
}

QByteArray written(const QList<QStringList> &rows, char delimiter)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    CsvWriter writer(output, delimiter);
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            writer.addCell(cell);
        writer.endRow();
    }
    writer.flush();
    return output.data();
}

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void refused_data();
    void refused();
    void readsLongInput();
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
    QTest::newRow("CRLF, CR and empty lines skipped")
        << QByteArray("\r\na\r\n\r\nb\r\rc\n\nd") << Table { { "a" }, { "b" }, { "c" }, { "d" } }
        << QList<qint64> { 2, 4, 6, 8 };
    QTest::newRow("empty cells") << QByteArray(",,\n") << Table { { "", "", "" } }
                                 << QList<qint64> { 1 };
    QTest::newRow("quoted delimiter, quote and line ends")
        << QByteArray("\"1,5\",\"say \"\"hi\"\"\",\"x\r\ny\nz\"\nnext\n")
        << Table { { "1,5", "say \"hi\"", "x\r\ny\nz" }, { "next" } } << QList<qint64> { 1, 4 };
    QTest::newRow("quoted empty cell is a row")
        << QByteArray("\"\"\n") << Table { { "" } } << QList<qint64> { 1 };
    QTest::newRow("quote inside an unquoted cell is a character")
        << QByteArray("30°15'20\",b\"c\n") << Table { { "30°15'20\"", "b\"c" } }
        << QList<qint64> { 1 };
    QTest::newRow("blanks kept") << QByteArray(" a , b \n") << Table { { " a ", " b " } }
                                 << QList<qint64> { 1 };
    QTest::newRow("byte order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                           "A,b\n")
                                             << Table { { "A", "b" } } << QList<qint64> { 1 };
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
    for (bool trickle : { false, true }) {
        const auto in = device(input, trickle);
        const ReadResult result = readAll(*in, ',');
        QCOMPARE(result.records, records);
        QCOMPARE(result.lines, lines);
    }
}

void TestCsv::refused_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");

    QTest::newRow("quote not closed, named where it opens")
        << QByteArray("a\n\"b\nc\nd") << "line 2: the quoted cell that starts here is not closed";
    QTest::newRow("text after the closing quote")
        << QByteArray("a\n\"b\"c,d\n") << "line 2: text follows the closing quote of a cell";
    QTest::newRow("stray continuation byte")
        << QByteArray("a\nb\n\x80\n") << "line 3: a byte sequence that is not UTF-8";
    QTest::newRow("Latin-1 text") << QByteArray("a\nCaf\xE9,1\n")
                                  << "line 2: a byte sequence that is not UTF-8";
    QTest::newRow("overlong form")
        << QByteArray("\xC0\xAF\n") << "line 1: a byte sequence that is not UTF-8";
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80\n")
                               << "line 1: a byte sequence that is not UTF-8";
    QTest::newRow("above U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80\n") << "line 1: a byte sequence that is not UTF-8";
    QTest::newRow("sequence cut by the delimiter")
        << QByteArray("\xD0,\n") << "line 1: a byte sequence that is not UTF-8";
    QTest::newRow("sequence cut by the end")
        << QByteArray("a\n\xD0") << "line 2: the input ends inside a UTF-8 byte sequence";
    QTest::newRow("bad byte inside quotes, lines counted")
        << QByteArray("\"a\r\nb\r\xFF\"") << "line 3: a byte sequence that is not UTF-8";
}

void TestCsv::refused()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    for (bool trickle : { false, true }) {
        const auto in = device(input, trickle);
        try {
            readAll(*in, ',');
            QFAIL("read without complaint");
        } catch (const UsageError &error) {
            QCOMPARE(error.message(), message);
        }
    }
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

void TestCsv::write_data()
{
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("plain") << ',' << QList<QStringList> { { "A", "b" }, { "1", "" } }
                           << QByteArray("A,b\n1,\n");
    QTest::newRow("delimiter quoted, the other not")
        << ';' << QList<QStringList> { { "1,5", "a;b" } } << QByteArray("1,5;\"a;b\"\n");
    QTest::newRow("quotes doubled") << ',' << QList<QStringList> { { "36° 52' 12\"", "\"x\"" } }
                                    << QByteArray("\"36° 52' 12\"\"\",\"\"\"x\"\"\"\n");
    QTest::newRow("line ends quoted")
        << ',' << QList<QStringList> { { "a\rb", "c\nd" } } << QByteArray("\"a\rb\",\"c\nd\"\n");
    QTest::newRow("tab") << '\t' << QList<QStringList> { { "a b", "c\td" } }
                         << QByteArray("a b\t\"c\td\"\n");
}

void TestCsv::write()
{
    QFETCH(char, delimiter);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QByteArray, output);
    QCOMPARE(written(rows, delimiter), output);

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
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    CsvWriter writer(output, ',');
    writer.addCell(u"1");
    writer.endRow();
    writer.addCell(u"half");
    writer.flush();
    QCOMPARE(output.data(), QByteArray("1\n"));
}

void TestCsv::reportsRefusedWrite()
{
    // A device that takes nothing, as a full disk.
    QBuffer output;
    output.open(QIODevice::ReadOnly);
    CsvWriter writer(output, ',');
    writer.addCell(u"1");
    writer.endRow();
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    try {
        writer.flush();
        QFAIL("the refused write went unnoticed");
    } catch (const UsageError &error) {
        QVERIFY(error.message().startsWith(u"cannot write the output"));
    }
}

QTEST_APPLESS_MAIN(TestCsv)
#include "tst_csv.moc"
