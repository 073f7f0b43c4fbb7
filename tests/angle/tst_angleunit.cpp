/*
 * Tests AngleUnitRadians and AngleUnitText. AngleUnitRadians reads a number in degrees, gons,
 * radians or DDD.MMSS, using the given decimal separators, and returns radians. AngleUnitText
 * writes radians in a unit at a precision. Reading rows compare the result with degrees times
 * Degree. Refusal rows compare EConvertError messages of the form "\"text\" is not an angle:
 * reason". Writing rows run once for "." and once for "," inside a SeparatorScope. Round-trip
 * checks at pi tie the two functions together, and so does an exact match between DDD.MMSS and the
 * field's own sum.
 */
#include "angle/AngleUnit.h"
#include "platform/Errors.h"
#include "platform/Real.h"
#include "support/DecimalSeparator.h"

#include <QTest>

#include <numbers>

using namespace TestLocale;

// Lets AngleUnit serve as a QTest column type and as a QFETCH target.
Q_DECLARE_METATYPE(AngleUnit)

namespace {

// One degree in radians, kept in Extended so that expected values carry the same width as the
// results.
constexpr Extended Degree = std::numbers::pi_v<Extended> / 180;

} // namespace

class TestAngleUnit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the default locale does not come from the machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void reads_data()
    {
        QTest::addColumn<AngleUnit>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("degrees");

        QTest::newRow("deg") << AngleUnit::Deg << "30.5" << 30.5;
        // The separators passed in reads() are ".,", so the comma is accepted here, and the outer
        // blanks are dropped.
        QTest::newRow("deg with a comma, blanks around") << AngleUnit::Deg << " 30,5 " << 30.5;
        QTest::newRow("deg without a whole part") << AngleUnit::Deg << ".5" << 0.5;
        QTest::newRow("deg 0 is not given") << AngleUnit::Deg << "0" << 0.0;
        QTest::newRow("blanks are not given") << AngleUnit::Dmsd << " " << 0.0;
        QTest::newRow("deg at the limit") << AngleUnit::Deg << "180" << 180.0;
        // 50 gon is 50 × 180 / 200 = 45 degrees.
        QTest::newRow("gon") << AngleUnit::Gon << "50" << 45.0;
        QTest::newRow("gon at the limit") << AngleUnit::Gon << "200" << 180.0;
        QTest::newRow("rad") << AngleUnit::Rad << "1" << 180 / std::numbers::pi;
        // DDD.MMSS: positional minutes and seconds, further decimals the seconds' fraction.
        QTest::newRow("dmsd") << AngleUnit::Dmsd << "30.1520" << 30 + 15 / 60.0 + 20 / 3600.0;
        // The minute digits are padded on the right, so ".1" reads as 10 minutes, not 1.
        QTest::newRow("dmsd missing decimals are zeros")
            << AngleUnit::Dmsd << "30.1" << 30 + 10 / 60.0;
        // The decimals split as 00 minutes, 01 seconds, then "25" as the seconds' fraction, which
        // gives 1.25 seconds.
        QTest::newRow("dmsd fraction of a second")
            << AngleUnit::Dmsd << "0.000125" << 1.25 / 3600.0;
        QTest::newRow("dmsd whole degrees") << AngleUnit::Dmsd << "180" << 180.0;
    }

    void reads()
    {
        QFETCH(AngleUnit, unit);
        QFETCH(QString, text);
        QFETCH(double, degrees);
        const Extended radians = AngleUnitRadians(unit, text, u".,");
        // The tolerance is absolute, in radians, and covers the double rounding of the degrees
        // column.
        QVERIFY2(std::fabs(radians - degrees * Degree) < 1e-15L,
                 qPrintable(QString::number(double(radians))));
    }

    // Read as the angle field reads its text, so a DMS field and its DDD.MMSS agree exactly.
    void dmsdRadiansAreTheFieldsSum()
    {
        // This sums degrees and minutes first, then seconds, then scales by pi/180. QCOMPARE is
        // exact, so the reader must add in this same order.
        const Extended field = ((30 + 15 / 60.0L) + 20 / 3600.0L) * Pi.value() / 180;
        QCOMPARE(AngleUnitRadians(AngleUnit::Dmsd, u"30.1520", u"."), field);
        // A text with enough decimals of pi reads back as Pi.value() exactly.
        QCOMPARE(AngleUnitRadians(AngleUnit::Rad, u"3.14159265358979323846", u"."), Pi.value());
    }

    // pi rounded to the decimals it is written with reads as pi; a text beyond that does not.
    void piAtItsDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pi");

        // pi = 3.14159265358979323846...
        for (const char *text : { "3.142", "3.1416", "3.141593", "3.1415927", "3.141592654" })
            QTest::newRow(text) << text << true;
        // "3.1416000" has seven decimals, and pi at seven decimals is 3.1415927, so it is above pi
        // and refused, like "3.15" and "4".
        for (const char *text : { "3.15", "3.1416000", "3.1415927000", "4" })
            QTest::newRow(text) << text << false;
    }

    void piAtItsDecimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, pi);
        try {
            // If a false row reads without error, QVERIFY(pi) fails. If a true row throws, the
            // catch fails it and shows the message.
            QCOMPARE(AngleUnitRadians(AngleUnit::Rad, text, u"."), Pi.value());
            QVERIFY(pi);
        } catch (const EConvertError &error) {
            QVERIFY2(!pi, qPrintable(error.message()));
            QCOMPARE(error.message(),
                     QStringLiteral("\"%1\" is not an angle: it is above pi").arg(text));
        }
    }

    // The limit as written at any precision reads back, as the limit or just below it.
    void writtenLimitReadsBack()
    {
        // Dms is not in this list, so only the decimal units are read back.
        for (AngleUnit unit : { AngleUnit::Deg, AngleUnit::Gon, AngleUnit::Rad, AngleUnit::Dmsd }) {
            // The precisions range from negative to well beyond what the writer honours, and every
            // one must give text that reads.
            for (int precision : { -3, 0, 2, 7, 9, 14, 20, 127 }) {
                const QString text = AngleUnitText(unit, Pi.value(), Precision(precision));
                try {
                    // The written limit may round down, but must never read as above pi or throw.
                    QVERIFY2(Pi.value() - AngleUnitRadians(unit, text, u".") < 1e-3L,
                             qPrintable(text));
                } catch (const EConvertError &error) {
                    QFAIL(qPrintable(error.message()));
                }
            }
        }
    }

    void refuses_data()
    {
        QTest::addColumn<AngleUnit>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separators");
        QTest::addColumn<QString>("reason");

        // Each reason is appended to "\"text\" is not an angle: " in refuses().
        QTest::newRow("negative") << AngleUnit::Deg << "-5"
                                  << "."
                                  << "it is negative";
        QTest::newRow("above 180°") << AngleUnit::Deg << "180.00001"
                                    << "."
                                    << "it is above 180°";
        QTest::newRow("above 200 gon") << AngleUnit::Gon << "200.1"
                                       << "."
                                       << "it is above 200 gon";
        QTest::newRow("above pi") << AngleUnit::Rad << "3.15"
                                  << "."
                                  << "it is above pi";
        // In DDD.MMSS this is 180° 0' 1", which is above 180 degrees.
        QTest::newRow("above 180° in DDD.MMSS") << AngleUnit::Dmsd << "180.0001"
                                                << "."
                                                << "it is above 180°";
        QTest::newRow("60 minutes") << AngleUnit::Dmsd << "30.60"
                                    << "."
                                    << "its minutes are 60 or more";
        // The decimals give 10 minutes and 60 seconds, and 60 seconds is refused.
        QTest::newRow("60 seconds") << AngleUnit::Dmsd << "30.1060"
                                    << "."
                                    << "its seconds are 60 or more";
        // Only "." is passed as a separator here, so a comma is not a decimal mark.
        QTest::newRow("separator not accepted here") << AngleUnit::Deg << "30,5"
                                                     << "."
                                                     << "it is not a decimal number";
        QTest::newRow("two separators") << AngleUnit::Deg << "1.2.3"
                                        << "."
                                        << "it is not a decimal number";
        QTest::newRow("exponent") << AngleUnit::Rad << "1e-3"
                                  << "."
                                  << "it is not a decimal number";
        QTest::newRow("separator alone") << AngleUnit::Deg << "."
                                         << "."
                                         << "it is not a decimal number";
        // A DMS-style text is refused by the DDD.MMSS reader with its own reason.
        QTest::newRow("DMS text") << AngleUnit::Dmsd << "30°15'"
                                  << "."
                                  << "it is not a DDD.MMSS number";
    }

    void refuses()
    {
        QFETCH(AngleUnit, unit);
        QFETCH(QString, text);
        QFETCH(QString, separators);
        QFETCH(QString, reason);
        try {
            AngleUnitRadians(unit, text, separators);
            QFAIL("accepted");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("\"%1\" is not an angle: %2").arg(text, reason));
        }
    }

    void writes_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<AngleUnit>("unit");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");

        for (QChar separator : { QChar(u'.'), QChar(u',') }) {
            // The tag gets the separator's character so that the two passes differ. std::ref stops
            // the lambda returning QTestData by value, so each later << adds to the same row.
            const auto row = [separator](const char *tag) {
                return std::ref(QTest::addRow("%s %c", tag, char(separator.unicode()))
                                << separator);
            };
            // DMS text right-aligns the degrees with a blank and has no decimal separator, so
            // writes() compares it unchanged.
            row("dms") << AngleUnit::Dms << 45.0 << 2 << " 45° 00' 00\"";
            // Four decimals more than the sides for degrees and gons, six for radians.
            row("deg") << AngleUnit::Deg << 41.81031489577862 << 0 << "41.8103";
            row("deg at 2") << AngleUnit::Deg << 41.81031489577862 << 2 << "41.810315";
            row("deg at -2") << AngleUnit::Deg << 41.81031489577862 << -2 << "41.81";
            // 1e-9 at precision 10 gives 14 decimals in fixed notation.
            row("deg never in exponent notation")
                << AngleUnit::Deg << 1e-9 << 10 << "0.00000000100000";
            // Precision 127 would ask for 131 decimals, but the text has 127.
            row("deg beyond the largest precision")
                << AngleUnit::Deg << 1.0 << 127 << QString("1.") + QString(127, u'0');
            row("gon") << AngleUnit::Gon << 90.0 << 0 << "100.0000";
            // Radians carry six decimals at precision 0, so 180 degrees gives 3.141593.
            row("rad") << AngleUnit::Rad << 180.0 << 0 << "3.141593";
            row("negative deg") << AngleUnit::Deg << -18.5 << 1 << "-18.50000";
            // DDD.MMSS with the seconds to hundredths, carried like RadToDMS.
            row("dmsd") << AngleUnit::Dmsd << 30 + 15 / 60.0 + 20.25 / 3600.0 << 0 << "30.152025";
            // 59.996 seconds round to 60.00, which carries into 60 minutes and then into 30
            // degrees.
            row("dmsd carries") << AngleUnit::Dmsd << 29 + 59 / 60.0 + 59.996 / 3600.0 << 0
                                << "30.000000";
            // The sign goes before the whole DDD.MMSS number.
            row("dmsd negative") << AngleUnit::Dmsd << -(18 + 35 / 60.0) << 0 << "-18.350000";
        }
    }

    void writes()
    {
        QFETCH(QChar, separator);
        QFETCH(AngleUnit, unit);
        QFETCH(double, degrees);
        QFETCH(int, precision);
        QFETCH(QString, text);
        // The scope sets the separator until the slot ends. Expected texts are written with "."
        // and converted by withSeparator.
        SeparatorScope scope(separator);
        const Extended radians
            = unit == AngleUnit::Rad ? Pi.value() * (degrees / 180) : degrees * Degree;
        QCOMPARE(AngleUnitText(unit, radians, Precision(precision)),
                 unit == AngleUnit::Dms ? text : withSeparator(text, separator));
    }
};

QTEST_APPLESS_MAIN(TestAngleUnit)
#include "tst_angleunit.moc"
