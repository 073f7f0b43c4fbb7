#include "platform/Errors.h"
#include "platform/Real.h"

#include <QTest>

#include <cstring>
#include <limits>
#include <random>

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
        const Real one = 1, zero = 0, big = Largest, tiny = Tiny;
        QCOMPARE(faultOf([&] { return one / zero; }), Fault::ZeroDivide);
        QCOMPARE(faultOf([&] { return zero / zero; }), Fault::InvalidOp);
        QCOMPARE(faultOf([&] { return Sqrt(-one); }), Fault::InvalidOp);
        QCOMPARE(faultOf([&] { return big * 2; }), Fault::Overflow);
        QCOMPARE(faultOf([&] { return big + big; }), Fault::Overflow);
        QCOMPARE(faultOf([&] { return one / tiny / tiny; }), Fault::Overflow);
        QCOMPARE(faultOf([&] { return ToDouble(Real(1e309L)); }), Fault::Overflow);
        QCOMPARE(faultOf([&] { return Trunc(Real(9.3e18L)); }), Fault::InvalidOp);
        QCOMPARE(faultOf([&] { return Real::checked(std::numeric_limits<Extended>::quiet_NaN()); }),
                 Fault::InvalidOp);
        // Underflow and inexact results pass silently.
        QCOMPARE(faultOf([&] { return tiny * tiny; }), Fault::None);
        QCOMPARE(faultOf([&] { return one / 3; }), Fault::None);
        QCOMPARE(faultOf([&] { return Sqrt(Real(-0.0L)); }), Fault::None);
        QCOMPARE(faultOf([&] { return Trunc(Real(-9223372036854775808.0L)); }), Fault::None);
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
