#include "platform/Real.h"

#include "platform/Errors.h"

void Real::raiseFault(Extended notFinite)
{
    if (std::isnan(notFinite))
        throw EInvalidOp();
    throw EOverflow();
}

Real Real::finite(Extended value)
{
    if (!std::isfinite(value))
        throw EInvalidOp();
    return Real(value);
}

Real operator/(Real a, Real b)
{
    if (b.value_ == 0) {
        if (a.value_ == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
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
        throw EInvalidOp();
    return Real::checked(std::sqrt(x.value()));
}

Real ArcTan2(Real y, Real x)
{
    return Real::checked(
        std::atan2(Real::finite(y.value()).value(), Real::finite(x.value()).value()));
}

Real Int(Real x)
{
    return Real::checked(std::trunc(x.value()));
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
    if (!(whole >= Int64Low && whole < Int64End))
        throw EInvalidOp();
    return static_cast<std::int64_t>(whole);
}

} // namespace

std::int64_t Trunc(Real x)
{
    return toInt64(std::trunc(x.value()));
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
        throw EOverflow();
    return d;
}
