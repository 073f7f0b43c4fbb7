#pragma once

#include "platform/Extended.h"

#include <cmath>
#include <compare>
#include <cstdint>

// An extended real whose every operation raises the floating-point faults that the
// calculations treat as errors: EInvalidOp for an operation without a defined result
// (the square root of a negative number, 0/0), EZeroDivide for any other division by
// zero, EOverflow for a result beyond the extended range (unless MaskedFaults, below, masks
// them). Underflow and inexact results pass silently. Faults are found by checking operands
// and results, so they do not depend on compiler flags or on the state of the
// floating-point unit.
//
// Operators keep C++'s left-to-right grouping, so a formula written as (a - b) - c is
// computed, rounded and checked in exactly that order.
class Real
{
public:
    constexpr Real(Extended value = 0)
        : value_(value)
    {
    }
    constexpr Extended value() const { return value_; }

    friend Real operator+(Real a, Real b) { return checked(a.value_ + b.value_); }
    friend Real operator-(Real a, Real b) { return checked(a.value_ - b.value_); }
    friend Real operator*(Real a, Real b) { return checked(a.value_ * b.value_); }
    friend Real operator/(Real a, Real b);
    friend Real operator-(Real a) { return Real(-a.value_); }

    friend bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend auto operator<=>(Real a, Real b) { return a.value_ <=> b.value_; }

    // The result of an operation: raises EInvalidOp for a NaN and EOverflow for an infinity.
    static Real checked(Extended value)
    {
        if (!std::isfinite(value)) [[unlikely]]
            return faultOf(value);
        return Real(value);
    }
    // An operand: raises EInvalidOp for anything but a finite number.
    static Real finite(Extended value);

private:
    static Real faultOf(Extended notFinite);

    Extended value_;
};

// While one lives, the faults of its thread do not raise: the operation gives a NaN (a
// conversion to an integer gives 0) and the fault is only noted, as a masked fault of the
// floating-point unit sets its sticky flag. For a calculation whose failure needs no more than
// a yes or no: a batch meets many triangles without a solution, and a raised fault costs as
// much as solving a whole row. Scopes nest; the innermost notes the faults.
class MaskedFaults
{
public:
    MaskedFaults();
    ~MaskedFaults();
    MaskedFaults(const MaskedFaults &) = delete;
    MaskedFaults &operator=(const MaskedFaults &) = delete;

    bool faulted() const { return faulted_; }

private:
    template <class Fault>
    friend Extended RaiseFault();

    MaskedFaults *outer_;
    bool faulted_ = false;
};

// The extended value nearest to pi.
inline constexpr Real Pi = 3.14159265358979323846264338327950288L;

Real Sin(Real x);
Real Cos(Real x);
Real Sqrt(Real x);
Real ArcTan2(Real y, Real x);

// Integer part (towards zero) and fraction (with the value's sign).
Real Int(Real x);
Real Frac(Real x);

// Conversions to a 64-bit integer: towards zero, and to nearest with ties to even.
// A value that is not finite or does not fit raises EInvalidOp.
std::int64_t Trunc(Real x);
std::int64_t Round(Real x);

// Nearest double; a value beyond the double range raises EOverflow.
double ToDouble(Real x);
