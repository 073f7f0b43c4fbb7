#include "triangle/ErrorPropagation.h"

#include "support/DecimalSeparator.h"

#include <QTest>

#include <map>
#include <numbers>
#include <random>

using namespace TestLocale;

namespace {

constexpr Extended Degree = std::numbers::pi_v<Extended> / 180;
constexpr Extended Second = Degree / 3600;

// A triangle solved from its given elements, as the solver would on the branch.
TriangleSolution solved(const TriangleElements &given, ArcsinBranch branch)
{
    const TriangleCase *solvedBy = MatchingCase(given);
    TriangleElements v = given;
    solvedBy->compute(v, branch);
    return { v, 0, solvedBy, branch };
}

// The standard deviations of the reported quantities over draws of the given elements, each
// with its own normal error.
std::array<Extended, 8> monteCarlo(const TriangleSolution &solution, ArcsinBranch branch,
                                   const MeasurementAccuracy &accuracy)
{
    constexpr int Draws = 100000;
    std::mt19937_64 random(20261215);
    std::normal_distribution<Extended> normal;
    std::array<Extended, 8> sum {};
    std::array<Extended, 8> squares {};
    for (int draw = 0; draw < Draws; ++draw) {
        TriangleElements v {};
        for (Element e : solution.solvedBy->given) {
            const Extended value = solution.elements[e].value();
            const Extended sigma = isAngle(e)
                ? accuracy.angleSeconds * Second
                : accuracy.sideMillimetres / 1000 + accuracy.sidePpm * 1e-6L * value;
            v[e] = value + sigma * normal(random);
        }
        solution.solvedBy->compute(v, branch);
        const std::array<Extended, 8> q
            = { v[A].value(), v[B].value(), v[C].value(),         v[a].value(),
                v[b].value(), v[c].value(), HeronArea(v).value(), (SemiPerimeter(v) * 2).value() };
        for (size_t i = 0; i < q.size(); ++i) {
            // About the solution, so the sums do not cancel.
            const Extended d = q[i] - (i < 6 ? solution.elements[i].value() : 0);
            sum[i] += d;
            squares[i] += d * d;
        }
    }
    std::array<Extended, 8> deviation;
    for (size_t i = 0; i < deviation.size(); ++i) {
        const Extended mean = sum[i] / Draws;
        deviation[i] = std::sqrt((squares[i] - Draws * mean * mean) / (Draws - 1));
    }
    return deviation;
}

TriangleElements elements(std::map<Element, Extended> values)
{
    TriangleElements v {};
    for (const auto &[e, value] : values)
        v[e] = value;
    return v;
}

} // namespace

Q_DECLARE_METATYPE(TriangleElements)
Q_DECLARE_METATYPE(ArcsinBranch)
Q_DECLARE_METATYPE(MeasurementAccuracy)
Q_DECLARE_METATYPE(PropagationVerdict)

class TestErrorPropagation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // First order against 10^5 random draws: within 5% for every quantity of a
    // well-conditioned triangle of each family of cases.
    void agreesWithMonteCarlo_data()
    {
        QTest::addColumn<TriangleElements>("given");
        QTest::addColumn<ArcsinBranch>("branch");
        const auto row = [](const char *tag, std::map<Element, Extended> elements,
                            ArcsinBranch branch = ArcsinBranch::Principal) {
            TriangleElements given {};
            for (const auto &[e, value] : elements)
                given[e] = value;
            QTest::newRow(tag) << given << branch;
        };
        row("three sides", { { a, 100 }, { b, 120 }, { c, 150 } });
        row("two angles and a side", { { A, 50 * Degree }, { B, 60 * Degree }, { c, 200 } });
        row("two sides and the angle between", { { A, 70 * Degree }, { b, 120 }, { c, 150 } });
        row("ambiguous, first triangle", { { A, 30 * Degree }, { a, 80 }, { b, 120 } });
        row("ambiguous, second triangle", { { A, 30 * Degree }, { a, 80 }, { b, 120 } },
            ArcsinBranch::Supplement);
    }

    void agreesWithMonteCarlo()
    {
        QFETCH(TriangleElements, given);
        QFETCH(ArcsinBranch, branch);
        const MeasurementAccuracy accuracy { 10, 5, 5 };
        const TriangleSolution solution = solved(given, branch);
        const auto propagated = PropagateErrors(solution, accuracy).sigmas;
        const auto drawn = monteCarlo(solution, branch, accuracy);
        for (size_t i = 0; i < drawn.size(); ++i) {
            QVERIFY(propagated[i]);
            const Extended ratio = *propagated[i] / drawn[i];
            qInfo("%-9s propagated/drawn %.4f", PropagatedNames[i], double(ratio));
            QVERIFY2(std::fabs(ratio - 1) < 0.05L, PropagatedNames[i]);
        }
    }

    // A given element has its own standard deviation; the others follow from it.
    void givenElementsKeepTheirOwn()
    {
        TriangleElements given {};
        given[a] = 1000;
        given[b] = 1000;
        given[c] = 1000;
        const auto sigmas
            = PropagateErrors(solved(given, ArcsinBranch::Principal), { 0, 2, 2 }).sigmas;
        QCOMPARE(double(*sigmas[size_t(Propagated::a)]), 0.004);
        QCOMPARE(double(*sigmas[size_t(Propagated::Perimeter)]), 0.004 * std::sqrt(3.0));
    }

    // The area's standard deviation of thin and flat triangles against the first-order
    // propagation of the closed forms, derived symbolically (sympy, 30 digits): of
    // c^2 sin A sin B / (2 sin(A + B)) for two angles and c; of a^2 sin B sin(A + B) / (2 sin A)
    // for two angles and a; of Heron's formula for three sides; of ab sin(pi - A - asin(b sin A
    // / a)) / 2 for A, a and b. Heron's formula loses the digits of a sliver's area, and has no
    // derivative where the triangle is flat.
    void areaOfThinTrianglesAgreesWithClosedForm_data()
    {
        QTest::addColumn<TriangleElements>("given");
        QTest::addColumn<double>("areaSigma");
        QTest::newRow("two angles and c, 10\" sliver")
            << elements({ { A, 10 * Second }, { B, 180 * Degree - 20 * Second }, { c, 100 } })
            << 0.499734503339567601;
        QTest::newRow("two angles and c, 0.2\" sliver")
            << elements({ { A, 0.1L * Second }, { B, 180 * Degree - 0.3L * Second }, { c, 100 } })
            << 0.274385912667752818;
        QTest::newRow("two angles and a, flat")
            << elements({ { A, 90 * Degree }, { B, 90 * Degree }, { a, 5 } })
            << 0.000428518801905706621;
        QTest::newRow("three sides, 1 mm from flat")
            << elements({ { a, 100 }, { b, 60 }, { c, 40.001L } }) << 20.2440882387265787;
        QTest::newRow("two sides and an angle opposite, 30\" sliver")
            << elements({ { A, 10 * Second }, { a, 50 }, { b, 100 } }) << 0.181805129480568282;
    }

    void areaOfThinTrianglesAgreesWithClosedForm()
    {
        QFETCH(TriangleElements, given);
        QFETCH(double, areaSigma);
        const PropagatedErrors errors
            = PropagateErrors(solved(given, ArcsinBranch::Principal), { 5, 2, 2 });
        const std::optional<Extended> &area = errors.sigmas[size_t(Propagated::Area)];
        QVERIFY(area);
        QVERIFY2(std::fabs(*area / areaSigma - 1) < 1e-6L,
                 qPrintable(QString::number(double(*area))));
    }

    // Standard deviations that mean little say why; the worst reason wins.
    void verdict_data()
    {
        QTest::addColumn<TriangleElements>("given");
        QTest::addColumn<MeasurementAccuracy>("accuracy");
        QTest::addColumn<PropagationVerdict>("verdict");
        QTest::newRow("well-conditioned")
            << elements({ { a, 3 }, { b, 4 }, { c, 5 } }) << MeasurementAccuracy { 5, 2, 2 }
            << PropagationVerdict::Meaningful;
        // The sides' standard deviations of about 110 m reach far past the 0.2 um by which
        // a + c exceeds b, though each angle's stays within its distance from 0.
        QTest::newRow("sliver") << elements(
            { { A, 10 * Second }, { B, 180 * Degree - 20 * Second }, { c, 100 } })
                                << MeasurementAccuracy { 5, 2, 2 }
                                << PropagationVerdict::NearDegenerate;
        QTest::newRow("flat") << elements({ { A, 90 * Degree }, { B, 90 * Degree }, { a, 5 } })
                              << MeasurementAccuracy { 5, 2, 0 }
                              << PropagationVerdict::NearDegenerate;
        // b sin A = 2: a 2 mm shorter has no triangle, though no element is near flat.
        QTest::newRow("a given side past the limit")
            << elements({ { A, 30 * Degree }, { a, 2.001L }, { b, 4 } })
            << MeasurementAccuracy { 0, 2, 0 } << PropagationVerdict::NearDegenerate;
        QTest::newRow("a given side within the limit")
            << elements({ { A, 30 * Degree }, { a, 2.001L }, { b, 4 } })
            << MeasurementAccuracy { 0, 0.5L, 0 } << PropagationVerdict::Meaningful;
        QTest::newRow("flat three sides")
            << elements({ { a, 3 }, { b, 4 }, { c, 7 } }) << MeasurementAccuracy { 0, 0, 0 }
            << PropagationVerdict::Faulted;
        // Near 10^4929 m on sides of a few metres, as "--sigma-side 999...9" of 4932 nines:
        // the angles beyond the range in seconds.
        QTest::newRow("beyond the range")
            << elements({ { a, 3 }, { b, 4 }, { c, 5 } })
            << MeasurementAccuracy { 0, 9.99e4931L, 0 } << PropagationVerdict::Overflow;
    }

    void verdict()
    {
        QFETCH(TriangleElements, given);
        QFETCH(MeasurementAccuracy, accuracy);
        QFETCH(PropagationVerdict, verdict);
        const PropagatedErrors errors
            = PropagateErrors(solved(given, ArcsinBranch::Principal), accuracy);
        QCOMPARE(errors.verdict, verdict);
        for (size_t i = 0; i < errors.sigmas.size(); ++i) {
            const std::optional<Extended> &sigma = errors.sigmas[i];
            // None at all after a fault; none or finite otherwise.
            QVERIFY(!sigma || (verdict != PropagationVerdict::Faulted && std::isfinite(*sigma)));
            if (verdict == PropagationVerdict::Meaningful
                || verdict == PropagationVerdict::NearDegenerate)
                QVERIFY(sigma);
        }
    }

    void text_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("sigma");
        QTest::addColumn<QString>("text");
        for (QChar separator : { QChar(u'.'), QChar(u',') }) {
            const auto row = [separator](const char *tag) {
                return std::ref(QTest::addRow("%s %c", tag, char(separator.unicode()))
                                << separator);
            };
            row("metres") << int(Propagated::a) << 0.0031234 << "0.0031";
            row("two digits kept") << int(Propagated::Area) << 1.5 << "1.5";
            row("whole") << int(Propagated::Perimeter) << 12.4 << "12";
            row("large") << int(Propagated::Area) << 1234.0 << "1200";
            row("rounded up to a new digit") << int(Propagated::a) << 0.0996 << "0.10";
            row("small, never an exponent") << int(Propagated::b) << 3.14e-9 << "0.0000000031";
            row("zero") << int(Propagated::c) << 0.0 << "0";
            // Angles in seconds of arc.
            row("angle") << int(Propagated::B) << double(5 * Second) << "5.0";
            // A decimal tie goes to the even digit, whatever side of it the binary value is.
            row("tie up to even") << int(Propagated::a) << 0.0155 << "0.016";
            row("tie up to even, the double above") << int(Propagated::a) << 0.0235 << "0.024";
            row("tie down to even") << int(Propagated::a) << 0.00225 << "0.0022";
            row("angle tie down to even") << int(Propagated::A) << double(2.25L * Second) << "2.2";
            row("tie up to a new digit") << int(Propagated::Area) << 9.95 << "10";
            row("just above the tie") << int(Propagated::a) << 0.0225000000001 << "0.023";
            row("very large, every digit")
                << int(Propagated::Area) << 1.25e30 << "1200000000000000000000000000000";
        }
    }

    void text()
    {
        QFETCH(QChar, separator);
        QFETCH(int, quantity);
        QFETCH(double, sigma);
        QFETCH(QString, text);
        SeparatorScope scope(separator);
        QCOMPARE(SigmaText(Propagated(quantity), sigma), withSeparator(text, separator));
    }
};

QTEST_APPLESS_MAIN(TestErrorPropagation)
#include "tst_errorpropagation.moc"
