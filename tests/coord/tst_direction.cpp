#include "coord/Direction.h"
#include "platform/Real.h"

#include <QTest>

#include <cmath>

namespace {

Extended degrees(Extended d, Extended m = 0, Extended s = 0)
{
    return (d + m / 60 + s / 3600) * Pi.value() / 180;
}

} // namespace

class TestDirection : public QObject
{
    Q_OBJECT

private slots:
    // Direction angles of each quarter and of the axes, and their quarter bearings (the
    // quarter rule of any geodesy course: СВ r = α, ЮВ r = 180° − α, ЮЗ r = α − 180°,
    // СЗ r = 360° − α).
    void directions_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QString>("alpha");
        QTest::addColumn<QString>("rumb");
        QTest::newRow("north") << 100.0 << 0.0 << "  0° 00' 00\""
                               << "СВ 0° 00' 00\"";
        QTest::newRow("north-east") << 100.0 << 100.0 << " 45° 00' 00\""
                                    << "СВ 45° 00' 00\"";
        QTest::newRow("east") << 0.0 << 100.0 << " 90° 00' 00\""
                              << "ЮВ 90° 00' 00\"";
        QTest::newRow("south-east") << -410.4 << 718.1 << "119° 44' 54\""
                                    << "ЮВ 60° 15' 06\"";
        QTest::newRow("south") << -100.0 << 0.0 << "180° 00' 00\""
                               << "ЮЗ 0° 00' 00\"";
        QTest::newRow("course example") << -538.11 << -1947.29 << "254° 33' 09\""
                                        << "ЮЗ 74° 33' 09\"";
        QTest::newRow("west") << 0.0 << -100.0 << "270° 00' 00\""
                              << "СЗ 90° 00' 00\"";
        QTest::newRow("north-west") << 451.25 << -420.375 << "317° 01' 43\""
                                    << "СЗ 42° 58' 17\"";
        // A hair west of north rounds to 360° 00' 00", which reads as 0.
        QTest::newRow("a hair west of north") << 1e6 << -0.001 << "  0° 00' 00\""
                                              << "СЗ 0° 00' 00\"";
    }
    void directions()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(QString, alpha);
        QFETCH(QString, rumb);
        const Extended angle = DirectionAngle(dx, dy);
        QVERIFY(angle >= 0 && angle < 2 * Pi.value());
        QCOMPARE(DirectionText(angle), alpha);
        QCOMPARE(QuarterBearingText(angle), rumb);
    }

    void normalisedAngle()
    {
        const Extended turn = 2 * Pi.value();
        QCOMPARE(NormalisedAngle(0), Extended(0));
        QCOMPARE(NormalisedAngle(turn), Extended(0));
        QCOMPARE(NormalisedAngle(-Pi.value() / 2), Pi.value() * 3 / 2);
        QCOMPARE(NormalisedAngle(turn * 3 + 1), std::fmod(turn * 3 + 1, turn));
        // A negative hair below 0 would come back as the whole turn after adding it.
        QCOMPARE(NormalisedAngle(-1e-30L), Extended(0));
    }

    // The bearing's seconds are rounded as RadToDMS rounds them, with its carries.
    void bearingCarries()
    {
        QCOMPARE(QuarterBearingText(degrees(89, 59, 59.7L)), QStringLiteral("СВ 90° 00' 00\""));
        QCOMPARE(QuarterBearingText(degrees(200, 0, 0.4L)), QStringLiteral("ЮЗ 20° 00' 00\""));
        QCOMPARE(DirectionText(degrees(359, 59, 59.6L)), QStringLiteral("  0° 00' 00\""));
        QCOMPARE(DirectionText(degrees(359, 59, 59.4L)), QStringLiteral("359° 59' 59\""));
    }

    // The length loses nothing to the squares of large or small differences.
    void lineLength()
    {
        QCOMPARE(LineLength(std::ldexp(3.0L, 16000), std::ldexp(4.0L, 16000)),
                 std::ldexp(5.0L, 16000));
        QCOMPARE(LineLength(std::ldexp(3.0L, -16000), -std::ldexp(4.0L, -16000)),
                 std::ldexp(5.0L, -16000));
        QCOMPARE(LineLength(-538.11L, -1947.29L),
                 std::sqrt(538.11L * 538.11L + 1947.29L * 1947.29L));
    }
};

QTEST_GUILESS_MAIN(TestDirection)
#include "tst_direction.moc"
