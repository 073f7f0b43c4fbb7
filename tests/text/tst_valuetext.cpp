/*
 * Tests the value-to-text routines: the decimal character, counting fraction digits, rounding to a
 * fixed number of decimals, and writing radians as degrees, minutes and seconds. Each data-driven
 * test runs once for each separator. SeparatorScope sets the decimal character for its scope, and
 * withSeparator puts that character into the expected text. Random tests check RoundedText against
 * FloatToStrFixed of RoundDigits, and the overloads that write into a TextRoom against the ones
 * that return strings. Fault tests check which exception comes from NaN, infinity, overflow and an
 * angle out of range.
 */
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "support/DecimalSeparator.h"
#include "text/DmsText.h"
#include "text/ValueText.h"

#include <QTest>

#include <limits>
#include <numbers>
#include <random>

using namespace TestLocale;

namespace {

// Rows are written with '.', so each row is also checked with ','.
const QChar Separators[] = { u'.', u',' };

constexpr Extended Pi = std::numbers::pi_v<Extended>;

Extended dms(int degrees, int minutes, Extended seconds)
{
    // The 60.0L keeps minutes / 60 out of integer division. For example, dms(12, 34, 56) is
    // 12.58222...° converted to radians.
    return (degrees + minutes / 60.0L + seconds / 3600) * Pi / 180;
}

} // namespace

class TestValueText : public QObject
{
    Q_OBJECT

private slots:
    void decimalChar()
    {
        for (QChar separator : Separators) {
            SeparatorScope scope(separator);
            QCOMPARE(DecimalChar(), separator);
        }
    }

    void fracDigits_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digits");
        // The count is of every character after the first separator, so "1.2.3" gives 3, and it
        // stops at 127.
        const std::pair<QString, int> rows[] = {
            { "12.345", 3 },
            { "12.500", 3 },
            { "12.", 0 },
            { "12", 0 },
            { ".5", 1 },
            { "", 0 },
            { "1.2.3", 3 },
            { "0." + QString(126, u'1'), 126 },
            { "0." + QString(127, u'1'), 127 },
            { "0." + QString(130, u'1'), 127 },
            { "0." + QString(300, u'1'), 127 },
        };
        for (QChar separator : Separators) {
            for (const auto &[text, digits] : rows) {
                // The tag shows only the first 12 characters, so the rows with hundreds of digits
                // keep short names.
                QTest::addRow("'%s' %c", qPrintable(text.left(12)), char(separator.unicode()))
                    << separator << withSeparator(text, separator) << digits;
            }
        }
    }

    // Counts beyond 127 stop there: they must never wrap into a negative precision.
    void fracDigits()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QFETCH(int, digits);
        SeparatorScope scope(separator);
        QCOMPARE(int(FracDigits(text)), digits);
    }

    void roundedText_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<int>("n");
        QTest::addColumn<Extended>("x");
        QTest::addColumn<QString>("text");
        struct Row
        {
            int n;
            Extended x;
            const char *text;
        };
        // A decimal tie goes to the even digit: 2.675 gives 2.68, 2.665 gives 2.66, and 125 at -1
        // gives 120. 2.66500049 still counts as a tie, while 2.6650051 rounds up. A negative
        // result that rounds to zero prints without a minus sign. A negative n rounds to tens or
        // hundreds and prints no separator.
        const Row rows[] = {
            { 2, 12.5L, "12.50" },
            { 2, 2.675L, "2.68" },
            { 2, 2.665L, "2.66" },
            { 2, 2.6651L, "2.67" },
            { 2, 2.66500049L, "2.66" },
            { 2, 2.6650051L, "2.67" },
            { 2, 1.005L, "1.00" },
            { 2, 1.015L, "1.02" },
            { 2, -2.675L, "-2.68" },
            { 2, 0.005L, "0.00" },
            { 2, 0.0051L, "0.01" },
            { 2, -0.001L, "0.00" },
            { 1, 0.05L, "0.0" },
            { 1, 0.15L, "0.2" },
            { 3, 7, "7.000" },
            { 3, 1000000, "1000000.000" },
            { 0, 2.5L, "2" },
            { 0, 3.5L, "4" },
            { 0, 0.4L, "0" },
            { -1, 125, "120" },
            { -1, 135, "140" },
            { -2, 149.99L, "100" },
            { 4, 0.0001L, "0.0001" },
            { 5, 0.00001L, "0.00001" },
            { 5, 12345678901.234567L, "12345678901.23460" },
            { 2, 1e20L, "100000000000000000000.00" },
            { 0, 1e20L, "100000000000000000000" },
            { 3, 1e-7L, "0.000" },
            { -128, 1e100L, "0" },
        };
        for (QChar separator : Separators) {
            for (const Row &row : rows) {
                QTest::addRow("%d %s %c", row.n, qPrintable(QString::number(double(row.x))),
                              char(separator.unicode()))
                    << separator << row.n << row.x << withSeparator(row.text, separator);
            }
            // The largest precision, 127, leaves 126 zeros after the 5.
            QTest::addRow("127 decimals %c", char(separator.unicode()))
                << separator << 127 << 0.5L << withSeparator("0.5" + QString(126, u'0'), separator);
        }
    }

    void roundedText()
    {
        QFETCH(QChar, separator);
        QFETCH(int, n);
        QFETCH(Extended, x);
        QFETCH(QString, text);
        SeparatorScope scope(separator);
        QCOMPARE(RoundedText(Precision(n), x), text);
        // For a positive n, the text always keeps exactly n fraction digits, trailing zeros
        // included.
        if (n > 0)
            QCOMPARE(int(FracDigits(RoundedText(Precision(n), x))), n);
    }

    // Up to 15 digits the text is written from the rounded units rather than from the number
    // text of the rounded value; both must always give the same text.
    void roundedTextAgreesWithTheNumberText()
    {
        SeparatorScope scope(u'.');
        // The fixed seed makes the 20000 draws the same on every run.
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> mantissa(-10, 10);
        std::uniform_int_distribution<int> exponent(-8, 18), decimals(-4, 9);
        for (int i = 0; i < 20000; ++i) {
            // Magnitudes run from about 1e-8 to about 1e19.
            const Extended x = mantissa(random) * std::pow(10.0L, exponent(random));
            const auto n = Precision(decimals(random));
            QString expected = FloatToStrFixed(RoundDigits(n, x));
            // The number text may carry fewer fraction digits than n. It is padded with zeros, and
            // the separator is added first when it is absent; for example, n = 3 turns "7" into
            // "7.000".
            if (n > 0) {
                const int present = FracDigits(expected);
                if (present == 0)
                    expected.append(u'.');
                expected.append(QString(n - present, u'0'));
            }
            QCOMPARE(RoundedText(n, x), expected);
        }
    }

    // The texts written in place are the strings' texts, also when one room takes number
    // after number: short and long texts, long ones beyond 15 digits, and angles in between.
    void textsInPlaceAreTheStrings()
    {
        SeparatorScope scope(u',');
        std::mt19937_64 random(20261216);
        std::uniform_real_distribution<double> mantissa(-10, 10);
        std::uniform_int_distribution<int> exponent(-8, 22), decimals(-4, 9);
        // One room is reused for every call, so nothing from a longer earlier text may show up in
        // a shorter later one.
        TextRoom room;
        for (int i = 0; i < 5000; ++i) {
            const Extended x = mantissa(random) * std::pow(10.0L, exponent(random));
            const auto n = Precision(decimals(random));
            QCOMPARE(RoundedText(n, x, room), RoundedText(n, x));
            // Angles stay below 10/3 radians, about 191°.
            const Extended angle = std::fabs(mantissa(random)) / 3;
            QCOMPARE(RadToDMS(angle, room), RadToDMS(angle));
        }
    }

    void roundingFaults()
    {
        QVERIFY_THROWS_EXCEPTION(EInvalidOp,
                                 RoundedText(2, std::numeric_limits<Extended>::quiet_NaN()));
        QVERIFY_THROWS_EXCEPTION(EInvalidOp,
                                 RoundedText(2, std::numeric_limits<Extended>::infinity()));
        // 1e4900 written with 127 decimals overflows rather than giving text.
        QVERIFY_THROWS_EXCEPTION(EOverflow, RoundedText(127, 1e4900L));
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, RadToDMS(std::numeric_limits<Extended>::infinity()));
        // A finite but huge angle is also rejected as an invalid operation.
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, RadToDMS(1e30L));
    }

    void radToDms_data()
    {
        QTest::addColumn<Extended>("x");
        QTest::addColumn<QString>("text");
        // The text has a fixed width: degrees right-aligned in three places, then two-digit
        // minutes and seconds.
        QTest::newRow("0") << Extended(0) << "  0° 00' 00\"";
        QTest::newRow("pi/4") << Pi / 4 << " 45° 00' 00\"";
        // A value one step below pi/4 must still read 45° 00' 00", so seconds are rounded, not
        // truncated.
        QTest::newRow("pi/4 less one step")
            << std::nextafter(Pi / 4, Extended(0)) << " 45° 00' 00\"";
        QTest::newRow("pi") << Pi << "180° 00' 00\"";
        QTest::newRow("30.5°") << 30.5L * Pi / 180 << " 30° 30' 00\"";
        QTest::newRow("12 34 56") << dms(12, 34, 56) << " 12° 34' 56\"";
        QTest::newRow("12 34 59.4") << dms(12, 34, 59.4L) << " 12° 34' 59\"";
        // 59.6 seconds rounds to 60 and carries into the minutes. The next row also carries the
        // minutes into the degrees.
        QTest::newRow("seconds carry") << dms(12, 34, 59.6L) << " 12° 35' 00\"";
        QTest::newRow("both carries") << dms(179, 59, 59.7L) << "180° 00' 00\"";
        QTest::newRow("largest") << dms(999, 59, 59.4L) << "999° 59' 59\"";
    }

    void radToDms()
    {
        QFETCH(Extended, x);
        QFETCH(QString, text);
        QCOMPARE(RadToDMS(x), text);
    }

    void radToDmsIsTwelveCharacters()
    {
        // A step of 997 seconds reaches many different minute and second values across the full
        // 360°.
        for (int second = 0; second < 360 * 3600; second += 997) {
            const QString text = RadToDMS(dms(0, 0, second));
            QCOMPARE(text.size(), 12);
        }
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestValueText)
#include "tst_valuetext.moc"
