#include "cli/CsvBatch.h"
#include "cli/UsageError.h"

#include <QBuffer>
#include <QTest>

namespace {

struct BatchResult
{
    QByteArray output;
    int status = -1;
    QString error;
};

BatchResult solveBatch(QByteArray input)
{
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    BatchResult result;
    QBuffer out(&result.output);
    out.open(QIODevice::WriteOnly);
    CsvReader reader(in, ',');
    CsvWriter writer(out, ',');
    try {
        result.status = SolveCsvBatch(reader, writer, TMemIniFile(QByteArray()));
    } catch (const UsageError &error) {
        result.error = error.message();
    }
    return result;
}

const QByteArray Header = "A,B,C,a,b,c,sum,area,perimeter,message\n";

} // namespace

class TestCsvBatch : public QObject
{
    Q_OBJECT

private slots:
    void solves_data();
    void solves();
    void refuses_data();
    void refuses();
};

void TestCsvBatch::solves_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("status");

    QTest::newRow("header only") << QByteArray("a,b,c\n") << Header << 0;
    QTest::newRow("three sides") << QByteArray("a,b,c\n3,4,5\n")
                                 << Header
            + R"("36° 52' 12""","53° 07' 48""","90° 00' 00""",3,4,5,"180° 00' 00""",6,12,)" + "\n"
                                 << 0;
    // Columns in any order and with blanks around the names; every row starts cleared, so
    // the second does not see the first one's six elements.
    QTest::newRow("any order, rows from a cleared dialog")
        << QByteArray(" b , A\t,a\n4,30,3\n4,30,3\n")
        << Header + R"("30°   '   ""","41° 48' 37""","108° 11' 23""",3,4,6,"180° 00' 00""",6,13,)"
            + "\n" + R"("30°   '   ""","41° 48' 37""","108° 11' 23""",3,4,6,"180° 00' 00""",6,13,)"
            + "\n"
        << 0;
    // The angle field's message while the text is set, then the solve command's.
    QTest::newRow("messages joined")
        << QByteArray("A,a,b\n200,1,1\n")
        << Header + R"("°   '   ""","°   '   ""","°   '   """,1,1,,,,,)"
            + "Значение угла более 180°! | Недостаточно данных!\n"
        << 1;
    QTest::newRow("carriage return quoted")
        << QByteArray("A,B,C\n60,60,60\n")
        << Header + R"("60°   '   ""","60°   '   ""","60°   '   """,,,,,,,")"
            + "Введены значения трех углов треугольника.\r"
              "Для решения треугольника необходимо ввести сторону!\"\n"
        << 1;
}

void TestCsvBatch::solves()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, status);
    const BatchResult result = solveBatch(input);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.output, output);
    QCOMPARE(result.status, status);
}

void TestCsvBatch::refuses_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("output");

    const QByteArray solved
        = R"("36° 52' 12""","53° 07' 48""","90° 00' 00""",3,4,5,"180° 00' 00""",6,12,)"
          "\n";
    QTest::newRow("no header") << QByteArray("\n\n")
                               << "line 1: the header naming the columns is missing"
                               << QByteArray();
    QTest::newRow("unknown column")
        << QByteArray("a,b,sum\n")
        << "line 1: unknown column \"sum\"; the columns are A, B, C, a, b, c" << QByteArray();
    QTest::newRow("empty column name")
        << QByteArray("a,,b\n") << "line 1: unknown column \"\"; the columns are A, B, C, a, b, c"
        << QByteArray();
    // The whole name used to be echoed, however long, control characters and all.
    QTest::newRow("unknown column cut and escaped") << "a,\x1b[2J" + QByteArray(100000, 'x') + '\n'
                                                    << "line 1: unknown column \"\\x1b[2J"
            + QString(53, u'x') + "…\"; the columns are A, B, C, a, b, c"
                                                    << QByteArray();
    QTest::newRow("column twice") << QByteArray("a,b, a\n") << "line 1: the column a appears twice"
                                  << QByteArray();
    // The rows before the bad one are out, nothing of the bad one.
    QTest::newRow("too few cells")
        << QByteArray("a,b,c\n3,4,5\n\n3,4\n3,4,5\n")
        << "line 4: the row has 2 cells, the header names 3 columns" << Header + solved;
    QTest::newRow("too many cells")
        << QByteArray("a,b,c\n3,4,5,\n")
        << "line 2: the row has 4 cells, the header names 3 columns" << Header;
    QTest::newRow("angle cell that is no angle")
        << QByteArray("a,b,c,C\n3,4,5,\n3,4,5,90.0\n")
        << "line 3: C: \"90.0\" is not an angle: \".0\" follows the degrees" << Header + solved;
    QTest::newRow("angle cell with a NUL")
        << QByteArray("C\n9\0009\n", 6)
        << "line 2: C: \"9\\09\" is not an angle: \"\\09\" follows the degrees" << Header;
}

void TestCsvBatch::refuses()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    QFETCH(QByteArray, output);
    const BatchResult result = solveBatch(input);
    QCOMPARE(result.error, error);
    QCOMPARE(result.output, output);
}

QTEST_APPLESS_MAIN(TestCsvBatch)
#include "tst_csvbatch.moc"
