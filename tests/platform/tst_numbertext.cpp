/*
 * Checks the conversions between text and the Extended type under each decimal separator.
 * DecimalSeparator follows the scope set by SeparatorScope unless a HeldDecimalSeparator pins it
 * for its own thread. TextToFloat reads text into an optional value, FloatToStr and
 * FloatToStrFixed write a value in general and fixed form, ExtendedFromChars parses bytes and
 * reports like std::from_chars, and StrToFloat throws EConvertError on text it refuses. Table
 * tests add each row once per separator through withSeparator, and a seeded random run compares
 * TextToFloat with strtold_l bit by bit.
 */
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "support/DecimalSeparator.h"

#include <QTest>

#include <clocale>
#include <cstring>
#include <locale.h>
#include <random>
#include <thread>

using namespace TestLocale;

namespace {

// These are the two separators that every table test and the locale test run under.
const QChar Separators[] = { u'.', u',' };

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void decimalSeparatorFollowsLocale()
    {
        for (QChar separator : Separators) {
            SeparatorScope scope(separator);
            QCOMPARE(DecimalSeparator(), separator);
        }
    }

    void heldSeparatorStaysWhileHeld()
    {
        SeparatorScope comma(u',');
        {
            // The held separator is taken while the comma is in force. The point scope opened
            // after it changes what other threads see, but not what this thread reads, even in
            // TextToFloat.
            const HeldDecimalSeparator held;
            SeparatorScope point(u'.');
            QCOMPARE(DecimalSeparator(), u',');
            QCOMPARE(TextToFloat(QStringLiteral("2,5")), 2.5L);
            // Held by this thread only.
            QChar other;
            // The lambda writes other by reference, and join returns before the comparison reads
            // it.
            std::thread([&] { other = DecimalSeparator(); }).join();
            QCOMPARE(other, u'.');
        }
        // Scopes end in reverse order, so the point scope is gone and the held separator released;
        // the comma of the outer scope is back.
        QCOMPARE(DecimalSeparator(), u',');
    }

    // Decimals of up to 19 significant digits and 27 decimals take a shorter way than
    // strtold; it must give strtold's value to the last bit, at every length and at the
    // edges of the shorter way, with leading zeros, signs and the separator alone.
    void exactDecimalsAgreeWithStrtold()
    {
        SeparatorScope scope(u'.');
        // Under the C locale strtold_l reads a point whatever the process locale is, and the
        // locale is made once for all calls.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        // A fixed seed makes every run check the same texts.
        std::mt19937_64 random(20261215);
        QStringList texts = { "0",
                              "-0",
                              "+0.000",
                              ".",
                              "-.5",
                              "5.",
                              "18446744073709551615",
                              "9999999999999999999",
                              "99999999999999999999",
                              "0.000000000000000000000000001",
                              "0.0000000000000000000000000001",
                              "1.0000000000000000001",
                              "00000000000000000000000000123.45",
                              " 7.25 " };
        for (int i = 0; i < 200000; ++i) {
            // Each text has one to 22 digits, so lengths fall on both sides of the 19 digits the
            // shorter way takes.
            const int digits = 1 + int(random() % 22);
            QString text = random() % 2 ? QStringLiteral("-") : QString();
            for (int d = 0; d < digits; ++d)
                text += QChar(u'0' + int(random() % 10));
            // The separator goes 0 to digits places from the end: for -123, 3 places gives -.123
            // and 0 places gives -123. with nothing after it.
            text.insert(text.size() - int(random() % (digits + 1)), u'.');
            texts.append(text);
        }
        for (const QString &text : texts) {
            // strtold gets the same number written out in full: "." becomes 0.0, "-." becomes
            // -0.0, "5." becomes 5.0, and spaces are trimmed.
            QString plain = text.trimmed();
            if (plain == u"." || plain.endsWith(u'.'))
                plain += u'0';
            if (plain.startsWith(u'.') || plain.startsWith(u"-."))
                plain.insert(plain.indexOf(u'.'), u'0');
            const Extended expected = strtold_l(plain.toLatin1().constData(), nullptr, cLocale);
            const std::optional<Extended> value = TextToFloat(text);
            QVERIFY2(value, qPrintable(text));
            // Only the first 10 bytes are compared, so any padding beyond them does not decide the
            // result. Because the comparison is bitwise, -0 must also keep its sign bit.
            QVERIFY2(std::memcmp(&*value, &expected, 10) == 0, qPrintable(text));
        }
    }

    void floatToStr_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("fixed");
        struct Row
        {
            const char *tag;
            Extended value;
            const char *general;
            const char *fixed;
        };
        // In these rows, magnitudes from 0.0001 up to 999999999999999 keep fixed form in general
        // output and the rest take an exponent, with 15 significant digits. For example,
        // 123456789012345678 becomes 1.23456789012346E17, and fixed output writes the same rounded
        // digits padded with zeros. Negative zero writes as 0.
        const Row rows[] = {
            { "half", 0.5L, "0.5", "0.5" },
            { "whole", 1500, "1500", "1500" },
            { "smallest fixed", 0.0001L, "0.0001", "0.0001" },
            { "below fixed", 0.00001L, "1E-5", "0.00001" },
            { "small with digits", 1.5e-7L, "1.5E-7", "0.00000015" },
            { "largest fixed", 999999999999999.0L, "999999999999999", "999999999999999" },
            { "1E15", 1e15L, "1E15", "1000000000000000" },
            { "1E20", 1e20L, "1E20", "100000000000000000000" },
            { "15 digits", 123456789012345678.0L, "1.23456789012346E17", "123456789012346000" },
            { "third", 1.0L / 3, "0.333333333333333", "0.333333333333333" },
            { "rounds up to a power", 9.9999999999999999L, "10", "10" },
            // 1.000000000000004999986882E101, a hair below the half of the 15th digit, rounds
            // down, though the text 1.000000000000005000...0001E101 it is read from lies above.
            { "a hair below a half", 0xb.6e0c377cfa3e28fp+332L, "1E101",
              "1"
              "00000000000000000000000000000000000000000000000000"
              "000000000000000000000000000000000000000000000000000" },
            { "negative", -2.5L, "-2.5", "-2.5" },
            { "negative exponent form", -1e-9L, "-1E-9", "-0.000000001" },
            { "negative zero", -0.0L, "0", "0" },
            { "zero", 0, "0", "0" },
        };
        // Each row is added once per separator, with the tag naming it, as in "half ,".
        for (QChar separator : Separators) {
            for (const Row &row : rows) {
                QTest::addRow("%s %c", row.tag, char(separator.unicode()))
                    << separator << row.value << withSeparator(row.general, separator)
                    << withSeparator(row.fixed, separator);
            }
        }
    }

    void floatToStr()
    {
        QFETCH(QChar, separator);
        QFETCH(Extended, value);
        QFETCH(QString, general);
        QFETCH(QString, fixed);
        SeparatorScope scope(separator);
        QCOMPARE(FloatToStr(value), general);
        QCOMPARE(FloatToStrFixed(value), fixed);
    }

    void textToFloat_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<Extended>("value");
        struct Row
        {
            const char *text;
            bool converts;
            Extended value;
        };
        // Spaces around the number are allowed but a tab is not. A lone separator, with or without
        // a minus, reads as 0. 1e-5000 underflows to 0 and still converts, while 1e4933 lies past
        // the range and fails.
        const Row rows[] = {
            { "12.5", true, 12.5L },    { "  -3.25  ", true, -3.25L },
            { "+7", true, 7 },          { ".5", true, 0.5L },
            { "5.", true, 5 },          { ".", true, 0 },
            { "-.", true, 0 },          { "1e3", true, 1000 },
            { "1.5E-2", true, 0.015L }, { "2.5e+2 ", true, 250 },
            { "1e-5000", true, 0 },     { "1e4932", true, 1e4932L },
            { "1e4933", false, 0 },     { "1e99999999999999999999", false, 0 },
            { "", false, 0 },           { " ", false, 0 },
            { "-", false, 0 },          { "1.2.3", false, 0 },
            { "1e", false, 0 },         { "1e+", false, 0 },
            { "e5", false, 0 },         { "12a", false, 0 },
            { "1 2", false, 0 },        { "--1", false, 0 },
            { "0x10", false, 0 },       { "inf", false, 0 },
            { "nan", false, 0 },        { "\t1", false, 0 },
        };
        for (QChar separator : Separators) {
            for (const Row &row : rows) {
                QTest::addRow("'%s' %c", row.text, char(separator.unicode()))
                    << separator << withSeparator(row.text, separator) << row.converts << row.value;
            }
        }
        // The other separator is no separator at all.
        QTest::newRow("comma under point") << QChar(u'.') << "12,5" << false << Extended(0);
        QTest::newRow("point under comma") << QChar(u',') << "12.5" << false << Extended(0);
        // Only ASCII digits count, so an Arabic-Indic digit fails.
        QTest::newRow("Arabic-Indic digit")
            << QChar(u'.') << QString(QChar(0x0661)) << false << Extended(0);
    }

    void textToFloat()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(Extended, value);
        SeparatorScope scope(separator);
        const std::optional<Extended> result = TextToFloat(text);
        QCOMPARE(result.has_value(), converts);
        // This uses == rather than a fuzzy compare, so the value must be exactly the one the
        // literal gives.
        if (converts)
            QVERIFY(*result == value);
    }

    // The extended type to its last bit, where double precision loses the last 11 bits; the
    // expected values are the compiler's own correctly rounded literals.
    void extendedFromChars_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("inRange");
        QTest::addColumn<Extended>("value");
        QTest::newRow("a third of 100 gon")
            << QByteArray("33.333333333333333333") << true << 33.333333333333333333L;
        QTest::newRow("one tenth") << QByteArray("0.1") << true << 0.1L;
        QTest::newRow("beyond double") << QByteArray("1" + QByteArray(400, '0')) << true << 1e400L;
        // Out of range, the expected value is the 7 that read starts with, so the row demands that
        // read is left untouched.
        QTest::newRow("beyond the extended range")
            << QByteArray("1" + QByteArray(4933, '0')) << false << Extended(7);
        QTest::newRow("below the extended range")
            << QByteArray("0." + QByteArray(4960, '0') + '1') << false << Extended(7);
    }

    void extendedFromChars()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, inRange);
        QFETCH(Extended, value);
        // read is preset so that an out-of-range parse shows whether it wrote to read.
        Extended read = 7;
        const std::from_chars_result result
            = ExtendedFromChars(text.constData(), text.constData() + text.size(), read);
        QCOMPARE(result.ec == std::errc(), inRange);
        // Even out of range the whole text is consumed, as std::from_chars does for a number too
        // large.
        QCOMPARE(result.ptr, text.constData() + text.size());
        QVERIFY(read == value);
    }

    void strToFloatRaisesConvertError()
    {
        SeparatorScope scope(u'.');
        try {
            // Under the point a comma is no separator, so StrToFloat throws, and the message
            // quotes the text as given.
            StrToFloat(QStringLiteral("12,5"));
            QFAIL("no error raised");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(), QStringLiteral("'12,5' is not a valid floating point value"));
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
