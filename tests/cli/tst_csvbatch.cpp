#include "cli/Calculate.h"
#include "cli/CsvBatch.h"
#include "cli/FieldEntry.h"
#include "cli/SolutionReport.h"
#include "cli/UsageError.h"
#include "support/FormTexts.h"
#include "support/PeakMemory.h"

#include <QBuffer>
#include <QTest>

namespace {

struct BatchResult
{
    QByteArray output;
    int status = -1;
    QString error;
};

BatchResult solveBatch(QByteArray input, int jobs = 1, const ReportOptions &report = {})
{
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    BatchResult result;
    QBuffer out(&result.output);
    out.open(QIODevice::WriteOnly);
    CsvReader reader(in, ',');
    CsvBatchOptions options;
    options.jobs = jobs;
    options.report = report;
    try {
        result.status = SolveCsvBatch(reader, out, ',', TMemIniFile(QByteArray()), options);
    } catch (const UsageError &error) {
        result.error = error.message();
    }
    return result;
}

const QByteArray Header = "A,B,C,a,b,c,sum,area,perimeter,message\n";
const QByteArray Solved345
    = R"("36° 52' 12""","53° 07' 48""","90° 00' 00""",3,4,5,"180° 00' 00""",6,12,)"
      "\n";
// The output row of an input error: empty result cells, then the message, quoted for the
// comma that every such message holds.
QByteArray refused(QByteArray message)
{
    return ",,,,,,,,,\"" + message.replace('"', "\"\"") + "\"\n";
}

// Everything the dialog shows after Calculate, and the sketch values.
QStringList shownTexts(const HeadlessTriangleForm &form)
{
    QStringList texts = ShownTexts(form);
    const SketchValues &sketch = form.sketchValues();
    for (double value : { sketch.sideC, sketch.sideB, sketch.angleA })
        texts << QString::number(value, 'g', 17);
    return texts;
}

} // namespace

class TestCsvBatch : public QObject
{
    Q_OBJECT

private slots:
    // First, while the peak memory is still that of the start.
    void jobsAsTheInputNeeds();
    void solves_data();
    void solves();
    void inputErrors_data();
    void inputErrors();
    void refuses_data();
    void refuses();
    void refusesNamesOfTheReport();
    void keepsTheOrderOnThreads();
    void resetFormSolvesAsNew();
};

void TestCsvBatch::jobsAsTheInputNeeds()
{
    // One row starts one job, whatever the jobs allowed: the others' blocks of rows would
    // take a quarter of a megabyte each.
    const long before = PeakMemoryKb();
    const BatchResult result = solveBatch("a,b,c\n3,4,5\n", 256);
    QCOMPARE(result.output, Header + Solved345);
    QCOMPARE_LT(PeakMemoryKb() - before, 8 * 1024);
}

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
    // The user's own columns, whatever their names, go before the results unchanged; names
    // differ by case, and columns without a name are as many as they are.
    QTest::newRow("own columns copied")
        << QByteArray("point,a, b ,c,\"re,mark\",Sum,,\nP1,3,4,5,\"x \"\"y\"\"\",,u,v\n")
        << "point,\"re,mark\",Sum,,," + Header + "P1,\"x \"\"y\"\"\",,u,v," + Solved345 << 0;
    // A row of empty cells for each blank line after the header, so that the output's rows
    // stay in line with the input's; blank lines before the header are no rows.
    QTest::newRow("blank lines") << QByteArray("\n \r\nid,a,b,c\n\nP1,3,4,5\n \t \n\r\nP2,3,4,5\n")
                                 << "id," + Header + ",,,,,,,,,,\nP1," + Solved345
            + ",,,,,,,,,,\n,,,,,,,,,,\nP2," + Solved345
                                 << 0;
    // The cell is text with every character, so the conversion refuses it.
    QTest::newRow("byte order mark inside a side cell")
        << QByteArray("a,b,c\n\xEF\xBB\xBF"
                      "3,4,5\n")
        << Header + R"("°   '   ""","°   '   ""","°   '   """,)" + "\xEF\xBB\xBF"
            + "3,4,5,,,,'\xEF\xBB\xBF" + "3' is not a valid floating point value.\n"
        << 1;
    QTest::newRow("CRLF, no final line end, byte order mark at the start")
        << QByteArray("\xEF\xBB\xBF"
                      "a,b,c\r\n3,4,5")
        << Header + Solved345 << 0;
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
    for (int jobs : { 1, 3 }) {
        const BatchResult result = solveBatch(input, jobs);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.output, output);
        QCOMPARE(result.status, status);
    }
}

void TestCsvBatch::inputErrors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // The batch goes on after each; the rows around are solved as ever.
    QTest::newRow("too few cells") << QByteArray("a,b,c\n3,4,5\n3,4\n3,4,5\n")
                                   << Header + Solved345
            + refused("input error: line 3: the row has 2 cells, the header names 3 columns")
            + Solved345;
    // The user's cells that the row has are kept, the others empty.
    QTest::newRow("too few cells, own columns kept") << QByteArray("id,A,a,b,c,note\nr5,30,3,4,9\n")
                                                     << "id,note," + Header + "r5,,"
            + refused("input error: line 2: the row has 5 cells, the header names 6 columns");
    QTest::newRow("too many cells, own columns kept")
        << QByteArray("id,a,b,c\nP1,3,4,5,\nP2,3,4,5\n")
        << "id," + Header + "P1,"
            + refused("input error: line 2: the row has 5 cells, the header names 4 columns")
            + "P2," + Solved345;
    QTest::newRow("angle cell that is no angle, own columns kept")
        << QByteArray("id,a,b,c,C\nP1,3,4,5,\nP2,3,4,5,3O\n")
        << "id," + Header + "P1," + Solved345 + "P2,"
            + refused(
                R"(input error: line 3, column C: "3O" is not an angle: "O" follows the degrees)");
    QTest::newRow("not UTF-8, named by its column")
        << QByteArray("a,b,c\n3,4\xFF,5\n3,4,5\n")
        << Header + refused("input error: line 2, column b: a byte sequence that is not UTF-8")
            + Solved345;
    // The cells before the fault are read whole, those after it are not.
    QTest::newRow("not UTF-8, own columns before it kept")
        << QByteArray("id,a,b,c,note\nP1,3,4\xFF,5,x\n")
        << "id,note," + Header + "P1,,"
            + refused("input error: line 2, column b: a byte sequence that is not UTF-8");
    QTest::newRow("quote not closed, the rest of the input its row")
        << QByteArray("a,b,c\n3,4,5\n3,\"4,5\n3,4,5\n")
        << Header + Solved345
            + refused(
                "input error: line 3, column b: the quoted cell that starts here is not closed");
    QTest::newRow("10^5 digits") << "a,b,c\n" + QByteArray(100000, '9') + ",4,5\n"
                                 << Header
            + refused("input error: line 2, column a: the cell is longer than 65536 bytes");
    const QByteArray nul(1, '\0');
    QTest::newRow("NUL in a side, an input error after it")
        << "a,b,c\n3" + nul + ",4,5\n3,4,5,6\n"
        << Header + R"("°   '   ""","°   '   ""","°   '   """,)" + "3" + nul + ",4,5,,,,'3" + nul
            + "' is not a valid floating point value.\n"
            + refused("input error: line 3: the row has 4 cells, the header names 3 columns");
}

void TestCsvBatch::inputErrors()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    for (int jobs : { 1, 2 }) {
        const BatchResult result = solveBatch(input, jobs);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.output, output);
        QCOMPARE(result.status, int(UsageFailure));
    }
}

void TestCsvBatch::refuses_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error");

    QTest::newRow("no header") << QByteArray("\n\n")
                               << "line 1: the header naming the columns is missing";
    QTest::newRow("column twice") << QByteArray("a,b, a\n") << "line 1: the column a appears twice";
    QTest::newRow("own column twice")
        << QByteArray("id,a,b,c, id\n") << "line 1: the column id appears twice";
    for (const char *name : { "sum", "area", "perimeter", "message" }) {
        QTest::addRow("own column named %s", name)
            << "a,b,c," + QByteArray(name) + "\n"
            << QStringLiteral("line 1: the column %1 has the name of a column of the output")
                   .arg(QLatin1StringView(name));
    }
    QTest::newRow("name quoted as input") << QByteArray("a,\x1b]0;x\x07,\x1b]0;x\x07\n")
                                          << "line 1: the column \\x1b]0;x\\x07 appears twice";
    QTest::newRow("header not UTF-8")
        << QByteArray("\n a,\xC0\n") << "line 2: a byte sequence that is not UTF-8";
}

void TestCsvBatch::refuses()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    const BatchResult result = solveBatch(input);
    QCOMPARE(result.error, error);
    QCOMPARE(result.output, QByteArray());
}

void TestCsvBatch::refusesNamesOfTheReport()
{
    // The columns that the report options add are names of the output only with them.
    ReportOptions report;
    QCOMPARE(solveBatch("a,b,c,A2,kind,sarea\n", 1, report).status, int(NoMessage));
    report.second = true;
    QCOMPARE(solveBatch("a,b,c,A2\n", 1, report).error,
             "line 1: the column A2 has the name of a column of the output");
    report.extras = true;
    QCOMPARE(solveBatch("a,b,c,kind\n", 1, report).error,
             "line 1: the column kind has the name of a column of the output");
    report.accuracy.emplace();
    QCOMPARE(solveBatch("a,b,c,sarea\n", 1, report).error,
             "line 1: the column sarea has the name of a column of the output");
}

void TestCsvBatch::keepsTheOrderOnThreads()
{
    // Blocks of many rows, some with messages and input errors, solved on several threads
    // at once: the output is the one thread's, row for row.
    QByteArray input = "id,A,a,b\n";
    for (int i = 0; i < 5000; ++i) {
        input += QByteArray::number(i) + "," + QByteArray::number(20 + i % 150) + ","
            + QByteArray::number(3 + i % 7) + "," + (i % 97 == 0 ? "x" : "")
            + QByteArray::number(4 + i % 5) + (i % 101 == 0 ? ",extra" : "") + "\n";
    }
    const BatchResult single = solveBatch(input, 1);
    QCOMPARE(single.status, int(UsageFailure));
    QCOMPARE(single.output.count('\n'), 5001);
    for (int jobs : { 2, 5 }) {
        const BatchResult threaded = solveBatch(input, jobs);
        QCOMPARE(threaded.status, single.status);
        QVERIFY(threaded.output == single.output);
    }
}

void TestCsvBatch::resetFormSolvesAsNew()
{
    // Rows after refused angles, faults, messages and successes: one form reset between
    // them ends in the very state of a new form, sketch and messages included.
    const QList<QList<std::pair<Element, QString>>> rows = {
        { { A, "200 30" }, { a, "1" } },
        { { A, "___° 30' __\"" }, { a, "3" }, { b, "4" } },
        { { a, "3" }, { b, "4" }, { c, "5" } },
        { { A, " 36° 52' 12\"" }, { a, "3" }, { b, "4" } },
        { { B, "90 60" }, { C, "90" }, { a, "5" } },
        { { a, "12,5" }, { b, "1" }, { c, "1" } },
        { { A, "90" }, { B, "90" }, { a, "5" } },
    };
    const TMemIniFile settings { QByteArray() };
    HeadlessTriangleForm reused;
    for (const auto &row : rows) {
        HeadlessTriangleForm fresh;
        reused.reset();
        for (const auto &[element, text] : row) {
            EnterField(fresh, element, FieldText(element, text));
            EnterField(reused, element, FieldText(element, text));
        }
        Calculate(fresh, settings);
        Calculate(reused, settings);
        QCOMPARE(shownTexts(reused), shownTexts(fresh));
    }
}

QTEST_APPLESS_MAIN(TestCsvBatch)
#include "tst_csvbatch.moc"
