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

} // namespace

Q_DECLARE_METATYPE(TriangleElements)
Q_DECLARE_METATYPE(ArcsinBranch)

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
        const auto propagated = PropagateErrors(solution, accuracy);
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
        const auto sigmas = PropagateErrors(solved(given, ArcsinBranch::Principal), { 0, 2, 2 });
        QCOMPARE(double(*sigmas[size_t(Propagated::a)]), 0.004);
        QCOMPARE(double(*sigmas[size_t(Propagated::Perimeter)]), 0.004 * std::sqrt(3.0));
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
