#include "platform/Errors.h"
#include "platform/Real.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

enum class Fault { None, InvalidOp, ZeroDivide, Overflow };

template<typename F> Fault faultOf(F operation)
{
    try {
        operation();
    } catch (const EInvalidOp &) {
        return Fault::InvalidOp;
    } catch (const EZeroDivide &) {
        return Fault::ZeroDivide;
    } catch (const EOverflow &) {
        return Fault::Overflow;
    }
    return Fault::None;
}

constexpr Extended Largest = std::numeric_limits<Extended>::max();
constexpr Extended Tiny = std::numeric_limits<Extended>::min();

// Operations and the fault each raises.
std::vector<std::pair<std::function<void()>, Fault>> faultTable()
{
    const Real one = 1, zero = 0, big = Largest, tiny = Tiny;
    return {
        { [=] { one / zero; }, Fault::ZeroDivide },
        { [=] { zero / zero; }, Fault::InvalidOp },
        { [=] { Sqrt(-one); }, Fault::InvalidOp },
        { [=] { big * 2; }, Fault::Overflow },
        { [=] { big + big; }, Fault::Overflow },
        { [=] { one / tiny / tiny; }, Fault::Overflow },
        { [] { ToDouble(Real(1e309L)); }, Fault::Overflow },
        { [] { Trunc(Real(9.3e18L)); }, Fault::InvalidOp },
        { [] { Real::checked(std::numeric_limits<Extended>::quiet_NaN()); }, Fault::InvalidOp },
        { [] { Sin(Real(std::numeric_limits<Extended>::infinity())); }, Fault::InvalidOp },
        // Underflow and inexact results pass silently.
        { [=] { tiny * tiny; }, Fault::None },
        { [=] { one / 3; }, Fault::None },
        { [] { Sqrt(Real(-0.0L)); }, Fault::None },
        { [] { Trunc(Real(-9223372036854775808.0L)); }, Fault::None },
    };
}

} // namespace

class TestReal : public QObject
{
    Q_OBJECT

private slots:
    // Int, Trunc and Round take their own way to the library's results (Real.cpp): bit for
    // bit the same at the edges and across the whole range of exponents.
    void truncationAgreesWithTheLibrary()
    {
        QList<Extended> values = { 0.0L,
                                   -0.0L,
                                   0.5L,
                                   -0.5L,
                                   1.0L,
                                   -1.0L,
                                   1.5L,
                                   2.5L,
                                   -2.5L,
                                   0.9999999999999999999L,
                                   4503599627370495.5L,
                                   9223372036854775807.0L,
                                   -9223372036854775808.0L,
                                   9223372036854775807.5L,
                                   1e30L,
                                   -1e300L,
                                   Tiny,
                                   -Tiny / 8,
                                   Largest,
                                   -Largest };
        std::mt19937_64 random(11);
        for (int i = 0; i < 100000; ++i) {
            const Extended x = std::ldexp(Extended(random()) / 18446744073709551616.0L,
                                          int(random() % 140) - 70);
            values.append(random() % 2 ? x : -x);
        }
        for (const Extended x : values) {
            const Extended whole = Int(x).value();
            const Extended expected = std::trunc(x);
            QVERIFY2(std::memcmp(&whole, &expected, 10) == 0,
                     qPrintable(QString::number(double(x))));
            QCOMPARE(Frac(x).value(), x - expected);
            if (std::fabs(expected) < 9223372036854775807.0L)
                QCOMPARE(Trunc(x), static_cast<std::int64_t>(expected));
            if (std::fabs(std::rint(x)) < 9223372036854775807.0L)
                QCOMPARE(Round(x), static_cast<std::int64_t>(std::rint(x)));
        }
        QCOMPARE(Trunc(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
        QCOMPARE(Round(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
    }

    void faults()
    {
        for (const auto &[operation, expected] : faultTable())
            QCOMPARE(faultOf(operation), expected);
    }

    // The same operations with faults masked: nothing raises, and the fault is noted by the
    // innermost mask of the thread that made it.
    void maskedFaultsAreNoted()
    {
        for (const auto &[operation, expected] : faultTable()) {
            const MaskedFaults outer;
            {
                const MaskedFaults inner;
                QCOMPARE(faultOf(operation), Fault::None);
                QCOMPARE(inner.faulted(), expected != Fault::None);
            }
            QVERIFY(!outer.faulted());
            QCOMPARE(faultOf(operation), Fault::None);
            QCOMPARE(outer.faulted(), expected != Fault::None);
        }
        const MaskedFaults faults;
        QVERIFY(std::isnan(Sqrt(-1).value()));
        QVERIFY(std::isnan((Real(1) / 0).value()));
        QCOMPARE(Trunc(Real(1e30L)), 0);
        std::thread([] { QCOMPARE(faultOf([] { return Sqrt(-1); }), Fault::InvalidOp); }).join();
        QCOMPARE(faultOf([] { return Sqrt(-1); }), Fault::None);
    }

    void faultsRaiseAgainOnceUnmasked()
    {
        { const MaskedFaults faults; }
        QCOMPARE(faultOf([] { return Sqrt(-1); }), Fault::InvalidOp);
    }

    void roundsHalfToEven()
    {
        QCOMPARE(Round(32.5L), 32);
        QCOMPARE(Round(33.5L), 34);
        QCOMPARE(Round(-2.5L), -2);
        QCOMPARE(Trunc(-2.7L), -2);
        QVERIFY(Frac(-2.75L) == Real(-0.75L));
    }
};

QTEST_GUILESS_MAIN(TestReal)
#include "tst_real.moc"
