#include "cli/Json.h"

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

class TestJson : public QObject
{
    Q_OBJECT

private slots:
    void string_data();
    void string();
    void number_data();
    void number();
};

void TestJson::string_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("empty") << "" << QByteArray(R"("")");
    QTest::newRow("quote and backslash")
        << R"(36° 52' 12" \ )" << QByteArray(R"("36° 52' 12\" \\ ")");
    QTest::newRow("carriage return of the three-angle message")
        << "треугольника.\rДля" << QByteArray(R"("треугольника.\rДля")");
    QTest::newRow("named controls") << "\n\t\b\f" << QByteArray(R"("\n\t\b\f")");
    // The explicit length of 3 keeps the trailing NUL in the string.
    QTest::newRow("other controls")
        << QString::fromUtf16(u"\x01\x1f\0", 3) << QByteArray(R"("\u0001\u001f\u0000")");
    QTest::newRow("delete and non-ASCII as UTF-8") << "\x7f°€😀" << QByteArray("\"\x7f°€😀\"");
}

void TestJson::string()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, json);
    // Starting from "x" shows the writer appends after existing bytes rather than replacing them.
    QByteArray out = "x";
    AppendJsonString(out, text);
    QCOMPARE(out, "x" + json);
}

void TestJson::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("whole") << 10.0 << QByteArray("10");
    // The default sketch angle: the double nearest to pi/3, which needs all 17 digits.
    QTest::newRow("default sketch angle")
        << static_cast<double>(std::numbers::pi_v<long double> / 3)
        << QByteArray("1.0471975511965979");
    QTest::newRow("one step below it") << 1.0471975511965976 << QByteArray("1.0471975511965976");
    QTest::newRow("shortest") << 0.1 << QByteArray("0.1");
    QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
    QTest::newRow("large") << 1e300 << QByteArray("1e+300");
    // This is the smallest positive subnormal double.
    QTest::newRow("small") << 5e-324 << QByteArray("5e-324");
}

void TestJson::number()
{
    QFETCH(double, value);
    QFETCH(QByteArray, json);
    QByteArray out;
    AppendJsonNumber(out, value);
    QCOMPARE(out, json);
    const double back = std::strtod(out.constData(), nullptr);
    // A bitwise comparison tells -0 from 0, which comparing the doubles as values would not.
    QCOMPARE(std::memcmp(&back, &value, sizeof value), 0);
}

QTEST_APPLESS_MAIN(TestJson)
#include "tst_json.moc"
