#include "platform/Real.h"

#include "platform/Errors.h"

#include <cstring>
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

// An extended real's 64-bit significand, with its explicit integer bit, and its sign and
// biased exponent, as the x87 format lays them out.
struct ExtendedBits
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

constexpr int ExponentBias = 16383;

ExtendedBits bitsOf(Extended x)
{
    ExtendedBits bits;
    std::memcpy(&bits.significand, &x, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char *>(&x) + 8,
                sizeof bits.signAndExponent);
    return bits;
}

// The unbiased exponent: the value lies in [2^e, 2^(e+1)).
int exponentOf(const ExtendedBits &bits)
{
    return (bits.signAndExponent & 0x7FFF) - ExponentBias;
}

// What std::trunc gives, by clearing the fraction's bits: the library's truncation and
// conversions switch the x87 control word, which stalls the unit every time and was a
// quarter of the CSV batch's time.
Extended truncated(Extended x)
{
    ExtendedBits bits = bitsOf(x);
    const int e = exponentOf(bits);
    // Whole already, or not finite.
    if (e >= 63)
        return x;
    if (e < 0)
        return std::signbit(x) ? -0.0L : 0.0L;
    bits.significand &= ~std::uint64_t(0) << (63 - e);
    Extended whole = x;
    std::memcpy(&whole, &bits.significand, sizeof bits.significand);
    return whole;
}

// A whole number of the 64-bit range as that integer, from its bits.
std::int64_t wholeToInt64(Extended whole)
{
    const ExtendedBits bits = bitsOf(whole);
    const int e = exponentOf(bits);
    if (e < 0)
        return 0;
    const std::uint64_t magnitude = bits.significand >> (63 - e);
    return (bits.signAndExponent & 0x8000) != 0 ? static_cast<std::int64_t>(0 - magnitude)
                                                : static_cast<std::int64_t>(magnitude);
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
    return wholeToInt64(whole);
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
