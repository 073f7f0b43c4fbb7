#include "platform/Real.h"

#include "platform/Errors.h"

#include <limits>

namespace {

thread_local MaskedFaults *innermostMask = nullptr;

} // namespace

MaskedFaults::MaskedFaults()
    : outer_(innermostMask)
{
    innermostMask = this;
}

MaskedFaults::~MaskedFaults()
{
    innermostMask = outer_;
}

// Raises the fault, or notes it and gives a NaN while faults are masked.
template <class Fault>
Extended RaiseFault()
{
    if (!innermostMask)
        throw Fault();
    innermostMask->faulted_ = true;
    return std::numeric_limits<Extended>::quiet_NaN();
}

Real Real::faultOf(Extended notFinite)
{
    return std::isnan(notFinite) ? RaiseFault<EInvalidOp>() : RaiseFault<EOverflow>();
}

Real Real::finite(Extended value)
{
    if (!std::isfinite(value))
        return RaiseFault<EInvalidOp>();
    return Real(value);
}

Real operator/(Real a, Real b)
{
    if (b.value_ == 0)
        return a.value_ == 0 ? RaiseFault<EInvalidOp>() : RaiseFault<EZeroDivide>();
    return Real::checked(a.value_ / b.value_);
}

Real Sin(Real x)
{
    return Real::checked(std::sin(Real::finite(x.value()).value()));
}

Real Cos(Real x)
{
    return Real::checked(std::cos(Real::finite(x.value()).value()));
}

Real Sqrt(Real x)
{
    if (x.value() < 0)
        return RaiseFault<EInvalidOp>();
    return Real::checked(std::sqrt(x.value()));
}

Real ArcTan2(Real y, Real x)
{
    return Real::checked(
        std::atan2(Real::finite(y.value()).value(), Real::finite(x.value()).value()));
}

namespace {

constexpr Extended TwoTo63 = 0x1p63L;

// What std::trunc gives, worked out in the floating-point unit's registers: the library's
// truncation switches the x87 control word, and reading the number's bits through memory
// stalls on the store before it; each once cost a quarter of the CSV batch's time. The run
// keeps the unit as the system starts it: extended precision, rounding to nearest.
Extended truncated(Extended x)
{
    const Extended magnitude = std::fabs(x);
    // Whole already, or not finite.
    if (!(magnitude < TwoTo63))
        return x;
    // A zero with the sign of x.
    if (magnitude < 1)
        return x * 0;
    // Added to 2^63, where the numbers one apart are the only ones, the magnitude rounds to a
    // whole number; one less when it rounded up.
    Extended whole = (magnitude + TwoTo63) - TwoTo63;
    if (whole > magnitude)
        whole -= 1;
    return std::signbit(x) ? -whole : whole;
}

} // namespace

Real Int(Real x)
{
    return Real::checked(truncated(x.value()));
}

Real Frac(Real x)
{
    return x - Int(x);
}

namespace {

// Both limits are exact in extended precision: -2^63 fits, 2^63 does not.
constexpr Extended Int64Low = -9223372036854775808.0L;
constexpr Extended Int64End = 9223372036854775808.0L;

std::int64_t toInt64(Extended whole)
{
    if (!(whole >= Int64Low && whole < Int64End)) {
        RaiseFault<EInvalidOp>();
        return 0;
    }
    // Exact: the number is whole and in range.
    return std::llrint(whole);
}

} // namespace

std::int64_t Trunc(Real x)
{
    return toInt64(truncated(x.value()));
}

std::int64_t Round(Real x)
{
    // The floating-point state is round-to-nearest-even for the whole run.
    return toInt64(std::rint(x.value()));
}

double ToDouble(Real x)
{
    const double d = static_cast<double>(Real::checked(x.value()).value());
    if (std::isinf(d))
        return double(RaiseFault<EOverflow>());
    return d;
}
