#include "coord/NumberField.h"
#include "support/DecimalSeparator.h"

#include <QTest>

using namespace TestLocale;

class TestNumberField : public QObject
{
    Q_OBJECT

private slots:
    void keyFilter_data()
    {
        QTest::addColumn<bool>("coordinate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit") << false << "12"
                               << "3" << true;
        QTest::newRow("separator") << false << "12"
                                   << "." << true;
        QTest::newRow("second separator") << false << "12.5"
                                          << "." << false;
        QTest::newRow("letter") << true << "12"
                                << "e" << false;
        QTest::newRow("blank") << true << "12"
                               << " " << false;
        QTest::newRow("minus into an empty coordinate") << true << ""
                                                        << "-" << true;
        QTest::newRow("digit behind the minus") << true << "-"
                                                << "5" << true;
        QTest::newRow("separator behind the minus") << true << "-"
                                                    << "." << true;
        QTest::newRow("second minus") << true << "-"
                                      << "-" << false;
        QTest::newRow("minus behind digits") << true << "12"
                                             << "-" << false;
        QTest::newRow("minus into a distance") << false << ""
                                               << "-" << false;
        QTest::newRow("plus") << true << ""
                              << "+" << false;
        QTest::newRow("other digits") << true << "1"
                                      << "٣" << false;
    }
    void keyFilter()
    {
        QFETCH(bool, coordinate);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const NumberKind kind = coordinate ? NumberKind::Coordinate : NumberKind::Distance;
        for (QChar separator : { u'.', u',' }) {
            SeparatorScope scope(separator);
            QCOMPARE(NumberKeyAccepted(kind, withSeparator(text, separator),
                                       withSeparator(typed, separator).front()),
                     accepted);
        }
    }

    void reads_data()
    {
        QTest::addColumn<bool>("coordinate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("coordinate") << true << "6062123.45" << 6062123.45 << "";
        QTest::newRow("negative coordinate") << true << "-150.5" << -150.5 << "";
        QTest::newRow("zero coordinate") << true << "0" << 0.0 << "";
        QTest::newRow("distance") << false << "2020.27" << 2020.27 << "";
        QTest::newRow("empty") << true << "" << 0.0 << "Не задано значение F!";
        QTest::newRow("blanks") << false << "  " << 0.0 << "Не задано значение F!";
        QTest::newRow("no number")
            << true << "12a" << 0.0 << "Значение F «12a» не является числом!";
        QTest::newRow("zero distance")
            << false << "0" << 0.0 << "Расстояние F должно быть больше нуля!";
        QTest::newRow("negative distance")
            << false << "-5" << 0.0 << "Расстояние F должно быть больше нуля!";
        QTest::newRow("beyond the range")
            << true << "1e5000" << 0.0 << "Значение F «1e5000» не является числом!";
    }
    void reads()
    {
        QFETCH(bool, coordinate);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        const Outcome<Extended> read = ReadNumber(
            coordinate ? NumberKind::Coordinate : NumberKind::Distance, QStringLiteral("F"), text);
        QCOMPARE(read.refusal(), refusal);
        if (refusal.isEmpty())
            QCOMPARE(double(*read), value);
    }
};

QTEST_GUILESS_MAIN(TestNumberField)
#include "tst_numberfield.moc"
