/*
 * Tests the solver of the inverse problem: four typed coordinates, in the order X1, Y1, X2, Y2, go
 * to SolveInverse with a settings source, and an Outcome comes back holding either an
 * InverseSolution of formatted texts or a refusal message. The data-driven cases check every text
 * of the solution under both decimal separators. Other slots check which settings section rounds
 * the results and the refusal messages. The last slot checks PropagateInverse's first-order errors
 * against a random sample of perturbed solutions.
 */
#include "coord/Direction.h"
#include "inverse/InverseProblem.h"
#include "platform/IniFile.h"
#include "support/DecimalSeparator.h"
#include "support/MonteCarlo.h"

#include <QTest>

using namespace TestLocale;

namespace {

// Settings with no content, for tests that want the solver's rounding without any section of their
// own.
const TMemIniFile NoSettings { QByteArray() };

// Passes the first four entries in order as X1, Y1, X2, Y2, so the list must hold at least four.
Outcome<InverseSolution> solve(const QStringList &typed,
                               const TCustomIniFile &settings = NoSettings)
{
    return SolveInverse({ typed[0], typed[1], typed[2], typed[3] }, settings);
}

} // namespace

class TestInverseProblem : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts from mpmath at 50 digits, rounded half to even; the first row is the
    // worked example of a Russian geodesy course.
    void solves_data()
    {
        // The typed coordinates are written with a point; solves rewrites them for each separator
        // it tries.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("texts"); // alpha, rumb, S, dX, dY
        // dX = 1201.51 − 1739.62 = −538.11 and dY = 1036.53 − 2983.82 = −1947.29. Both are
        // negative, so the line runs south-west, and alpha = 180° + 74° 33' 09". S = √(538.11² +
        // 1947.29²) ≈ 2020.27.
        QTest::newRow("course example")
            << QStringList { "1739.62", "2983.82", "1201.51", "1036.53" }
            << QStringList { "254° 33' 09\"", "ЮЗ 74° 33' 09\"", "2020.27", "-538.11", "-1947.29" };
        // dX = 333.33 and dY = −752.56 put the line north-west, so the rumb is 360° − 293° 53' 24"
        // = 66° 06' 36".
        QTest::newRow("7-digit coordinates")
            << QStringList { "6062123.45", "4311987.12", "6062456.78", "4311234.56" }
            << QStringList { "293° 53' 24\"", "СЗ 66° 06' 36\"", "823.08", "333.33", "-752.56" };
        // The typed values have 4, 3, 3 and 3 decimals, and every length carries the fewest, 3: dX
        // = 300.750 − (−150.5000) = 451.250.
        QTest::newRow("negative coordinates, least decimals 3")
            << QStringList { "-150.5000", "20.250", "300.750", "-400.125" }
            << QStringList { "317° 01' 43\"", "СЗ 42° 58' 17\"", "616.718", "451.250", "-420.375" };
        // dX = 101.9 − 512.3 = −410.4 and dY = 640.4 − (−77.7) = 718.1, so the rumb is 180° − 119°
        // 44' 54" = 60° 15' 06".
        QTest::newRow("south-east, 1 decimal")
            << QStringList { "512.3", "-77.7", "101.9", "640.4" }
            << QStringList { "119° 44' 54\"", "ЮВ 60° 15' 06\"", "827.1", "-410.4", "718.1" };
        // dY is zero and dX negative, which lands in the ЮЗ quarter with a zero rumb; inputs
        // without decimals give lengths without them.
        QTest::newRow("due south, whole metres")
            << QStringList { "0", "0", "-100", "0" }
            << QStringList { "180° 00' 00\"", "ЮЗ 0° 00' 00\"", "100", "-100", "0" };
    }
    void solves()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, texts);
        // Each row runs under both separators; the angle texts hold no separator and are compared
        // as written.
        for (QChar separator : { u'.', u',' }) {
            SeparatorScope scope(separator);
            QStringList local;
            for (const QString &text : typed)
                local << withSeparator(text, separator);
            const Outcome<InverseSolution> s = solve(local);
            QVERIFY2(s, qPrintable(s.refusal()));
            // Comparing whole lists shows all five texts at once when any of them differs.
            QCOMPARE(
                (QStringList { s->alphaText, s->rumbText, s->distanceText, s->dxText, s->dyText }),
                (QStringList { texts[0], texts[1], withSeparator(texts[2], separator),
                               withSeparator(texts[3], separator),
                               withSeparator(texts[4], separator) }));
        }
    }

    // The section of the inverse problem decides its rounding, not the triangle's.
    void roundsByItsOwnSection()
    {
        const QStringList typed { "1739.62", "2983.82", "1201.51", "1036.53" };
        // Only the triangle's section is present, so the distance keeps the two decimals of the
        // typed values.
        const TMemIniFile triangleOnly("[ReshTreugol]\nMinToch=0\nRoundTo=3\n");
        QCOMPARE(solve(typed, triangleOnly)->distanceText, QStringLiteral("2020.27"));
        const TMemIniFile own("[ObratnayaZadacha]\nMinToch=0\nRoundTo=3\n");
        QCOMPARE(solve(typed, own)->distanceText, QStringLiteral("2020.272"));
        QCOMPARE(solve(typed, own)->dxText, QStringLiteral("-538.110"));
        // The given coordinates are never rewritten: the solution holds no text of them.
    }

    void refuses_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("refusal");
        // 10.5 and 10.50 differ as text but not as numbers, so the points count as the same.
        QTest::newRow("coincident points")
            << QStringList { "10.5", "20", "10.50", "20.000" } << "Точки 1 и 2 совпадают!";
        QTest::newRow("empty Y2") << QStringList { "1", "2", "3", "" } << "Не задано значение Y2!";
        // No SeparatorScope is in force here, and the comma is refused; inside one, solves accepts
        // it.
        QTest::newRow("no number in X1")
            << QStringList { "1,5", "2", "3", "4" } << "Значение X1 «1,5» не является числом!";
        // Each value is typed as it stands; their difference, 2e4932, is what the refusal is
        // about.
        QTest::newRow("beyond the extended range") << QStringList { "1e4932", "0", "-1e4932", "0" }
                                                   << "Значения слишком велики для вычисления!";
    }
    void refuses()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        const Outcome<InverseSolution> s = solve(typed);
        QVERIFY(!s);
        QCOMPARE(s.refusal(), refusal);
    }

    // First-order sS = σ√2 and sα = σ√2 / S against the spread of 100,000 solutions of
    // coordinates with random errors.
    void propagatesAgainstMonteCarlo()
    {
        const Outcome<InverseSolution> s = solve({ "1739.62", "2983.82", "1201.51", "1036.53" });
        // 5 cm a coordinate: large, so the sample spread dwarfs the rounding.
        const InverseSigmas sigmas = PropagateInverse(*s, { .pointMillimetres = 50 });
        const Extended sigma = 0.05L;
        // Each call draws four independent normal errors, one per coordinate, and recomputes S and
        // alpha from the perturbed differences.
        const auto perturbed = [&](auto normal) {
            const Extended dx = (s->to.x + sigma * normal()) - (s->from.x + sigma * normal());
            const Extended dy = (s->to.y + sigma * normal()) - (s->from.y + sigma * normal());
            return std::pair { LineLength(dx, dy), DirectionAngle(dx, dy) };
        };
        // S and alpha come from separate runs of SampleDeviation, so each is compared with its own
        // sample.
        const Extended sampleS
            = SampleDeviation([&](auto normal) { return perturbed(normal).first; });
        const Extended sampleAlpha
            = SampleDeviation([&](auto normal) { return perturbed(normal).second; });
        // Agreement is relative, within 1 %, which the large sigma keeps above the rounding of the
        // solution.
        QVERIFY(std::fabs(sigmas.distance / sampleS - 1) < 0.01);
        QVERIFY(std::fabs(sigmas.alpha / sampleAlpha - 1) < 0.01);
        // σ√2 = 0.05 × 1.41421 ≈ 0.0707 m; QCOMPARE on doubles compares fuzzily.
        QCOMPARE(double(sigmas.distance), 0.05 * std::sqrt(2.0));
    }
};

QTEST_GUILESS_MAIN(TestInverseProblem)
#include "tst_inverseproblem.moc"
