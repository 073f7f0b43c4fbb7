#include "platform/Errors.h"
#include "platform/Real.h"

#include <QTest>

#include <limits>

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
