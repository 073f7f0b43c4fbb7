#include "area/VertexPaste.h"
#include "support/DecimalSeparator.h"

#include <QTest>

using namespace TestLocale;

using Rows = QList<QStringList>;

// Rows copied from a spreadsheet, as the clipboard carries them.
class TestVertexPaste : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("name, X, Y") << "A\t1.5\t-2\nB\t3\t4\n"
                                    << Rows { { "A", "1.5", "-2" }, { "B", "3", "4" } } << "";
        QTest::newRow("X and Y alone") << "1\t2" << Rows { { "", "1", "2" } } << "";
        // A spreadsheet of another system ends its lines in CR LF; blanks round the cells go.
        QTest::newRow("CR LF, blanks") << " A \t 1 \t 2 \r\n\r\n"
                                       << Rows { { "A", "1", "2" } } << "";
        QTest::newRow("blank lines and empty cells left out") << "\n\t\t\n1\t2\n\t\n"
                                                              << Rows { { "", "1", "2" } } << "";
        QTest::newRow("nothing") << "" << Rows {} << "";
        QTest::newRow("one cell") << "A\t1\t2\n17" << Rows {}
                                  << "Вставленный текст, строка 2: ожидаются имя пункта, X и Y "
                                     "через табуляцию!";
        QTest::newRow("four cells") << "A\t1\t2\t3" << Rows {}
                                    << "Вставленный текст, строка 1: ожидаются имя пункта, X и Y "
                                       "через табуляцию!";
        QTest::newRow("X no number") << "\n\nA\tабв\t2" << Rows {}
                                     << "Вставленный текст, строка 3: значение X «абв» не является "
                                        "числом!";
        QTest::newRow("Y empty") << "A\t1\t" << Rows {}
                                 << "Вставленный текст, строка 1: не задано значение Y!";
        // The other decimal separator is no number here.
        QTest::newRow("comma") << "A\t1,5\t2" << Rows {}
                               << "Вставленный текст, строка 1: значение X «1,5» не является "
                                  "числом!";
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        SeparatorScope scope(u'.');
        const Outcome<std::vector<VertexInput>> read = ReadPastedVertices(text);
        QCOMPARE(read.refusal(), refusal);
        Rows rows;
        if (read) {
            for (const VertexInput &row : *read)
                rows << QStringList { row.name, row.x, row.y };
        }
        QTEST(rows, "rows");
    }
};

QTEST_MAIN(TestVertexPaste)
#include "tst_vertexpaste.moc"
