#include "triangle/TriangleExtras.h"

#include <QTest>

#include <numbers>

namespace {

constexpr Extended Degree = std::numbers::pi_v<Extended> / 180;

// A triangle from its three sides, its angles by the law of cosines.
TriangleElements fromSides(Extended sa, Extended sb, Extended sc)
{
    const auto angle = [](Extended x, Extended y, Extended z) {
        return std::acos((y * y + z * z - x * x) / (2 * y * z));
    };
    return { angle(sa, sb, sc), angle(sb, sa, sc), angle(sc, sa, sb), sa, sb, sc };
}

Extended extra(const TriangleElements &v, Extra which)
{
    return *TriangleExtras(v)[size_t(which)];
}

} // namespace

class TestTriangleExtras : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Against formulas of their own: heights by the sines, medians by Apollonius, bisectors by
    // the half angle, the circumradius by the law of sines, the inradius by the area.
    void agreeWithIndependentFormulas_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::newRow("3 4 5") << 3.0 << 4.0 << 5.0;
        QTest::newRow("acute") << 7.0 << 8.0 << 9.0;
        QTest::newRow("obtuse") << 120.5 << 80.25 << 180.0;
    }

    void agreeWithIndependentFormulas()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        const TriangleElements v = fromSides(a, b, c);
        const Extended A = v[0].value(), B = v[1].value(), C = v[2].value();
        const Extended heron
            = std::sqrt((a + b + c) * (-a + b + c) * (a - b + c) * (a + b - c)) / 4;
        const Extended s = (a + b + c) / 2.0L;
        const std::pair<Extra, Extended> expected[] = {
            { Extra::ha, b * std::sin(C) },
            { Extra::hb, c * std::sin(A) },
            { Extra::hc, a * std::sin(B) },
            { Extra::ma, std::sqrt(2.0L * b * b + 2.0L * c * c - a * a) / 2 },
            { Extra::mb, std::sqrt(2.0L * a * a + 2.0L * c * c - b * b) / 2 },
            { Extra::mc, std::sqrt(2.0L * a * a + 2.0L * b * b - c * c) / 2 },
            { Extra::ta, 2 * b * c * std::cos(A / 2) / (b + c) },
            { Extra::tb, 2 * a * c * std::cos(B / 2) / (a + c) },
            { Extra::tc, 2 * a * b * std::cos(C / 2) / (a + b) },
            { Extra::r, heron / s },
            { Extra::R, a / (2 * std::sin(A)) },
            { Extra::areaKahan, heron },
        };
        for (const auto &[which, value] : expected) {
            const Extended got = extra(v, which);
            QVERIFY2(std::fabs(got - value) <= 1e-15L * value, ExtraNames[size_t(which)]);
        }
    }

    // A needle: Heron's product cancels to nothing in its last digits, Kahan's keeps them.
    // The area is 1e6 * (1e-3 / 2) * sqrt(1 - (5e-10)^2), 500 to 19 digits.
    void thinTriangleKeepsItsArea()
    {
        TriangleElements v {};
        v[a] = 1e6L;
        v[b] = 1e6L;
        v[c] = 1e-3L;
        const Extended exact = 499.99999999999999993750L;
        QVERIFY(std::fabs(extra(v, Extra::areaKahan) - exact) < 1e-14L);
        const Extended heron = HeronArea(v).value();
        QVERIFY2(std::fabs(heron - exact) > 1e-9L, "Heron's area kept its digits after all");
    }

    void noValueWhereTheFormulasFault()
    {
        // A flat triangle: no area, so no circumradius.
        const auto flat = TriangleExtras({ 0, 0, Pi.value(), 1, 1, 2 });
        QCOMPARE(*flat[size_t(Extra::areaKahan)], 0.0L);
        QVERIFY(!flat[size_t(Extra::R)]);
        // Sides that form no triangle.
        QVERIFY(!TriangleExtras({ 0, 0, 0, 1, 1, 3 })[size_t(Extra::areaKahan)]);
    }

    void kind_data()
    {
        QTest::addColumn<double>("A");
        QTest::addColumn<double>("B");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("kind");

        const double second = 1.0 / 3600;
        QTest::newRow("equilateral") << 60.0 << 60.0 << 5.0 << 5.0 << 2 << "acute equilateral";
        QTest::newRow("isosceles") << 70.0 << 70.0 << 5.0 << 5.0 << 2 << "acute isosceles";
        QTest::newRow("right") << 36.86989764584402 << 53.13010235415598 << 3.0 << 4.0 << 0
                               << "right scalene";
        // Half a second either side of 90° is right, at every precision; beyond it not.
        for (int precision : { -2, 0, 6 }) {
            const QByteArray at = " at " + QByteArray::number(precision);
            QTest::newRow("0.4\" above 90°" + at)
                << 90 + 0.4 * second << 30.0 << 600.0 << 300.0 << precision << "right scalene";
            QTest::newRow("0.6\" above 90°" + at)
                << 90 + 0.6 * second << 30.0 << 600.0 << 300.0 << precision << "obtuse scalene";
            QTest::newRow("0.6\" below 90°" + at)
                << 90 - 0.6 * second << 30.0 << 600.0 << 300.0 << precision << "acute scalene";
        }
        // Two angles that show as 90.00 in degrees at 2 decimals, 11" and 14" short of it.
        QTest::newRow("needle") << 89.997 << 89.996 << 1000.0 << 1000.0 << -2 << "acute isosceles";
        // Sides that differ by less than half a unit of the last decimal are equal.
        QTest::newRow("equilateral within half a unit")
            << 60.0 << 60.001 << 5.0 << 5.0001 << 2 << "acute equilateral";
        // 3.5, 4 and 5 show as 4, 4 and 5 without decimals; 3.5 is half a unit from 4.
        // Angles by the law of cosines (mpmath, 30 digits).
        QTest::newRow("3.5 4 5 without decimals")
            << 44.04862567408433 << 52.61680158213512 << 3.5 << 4.0 << 0 << "acute scalene";
        QTest::newRow("3.6 4 5 without decimals")
            << 45.49271069834145 << 52.41049703514314 << 3.6 << 4.0 << 0 << "acute isosceles";
    }

    void kind()
    {
        QFETCH(double, A);
        QFETCH(double, B);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, precision);
        QFETCH(QString, kind);
        const Extended angleC = (180 - Extended(A) - B) * Degree;
        const Extended sideC = a * std::sin(angleC) / std::sin(A * Degree);
        const TriangleElements v = { A * Degree, B * Degree, angleC, a, b, sideC };
        QCOMPARE(TriangleKind(v, Precision(precision)), kind);
    }
};

QTEST_APPLESS_MAIN(TestTriangleExtras)
#include "tst_triangleextras.moc"
