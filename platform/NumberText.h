#pragma once

#include "platform/Extended.h"

#include <QString>

#include <charconv>
#include <optional>

// The system's decimal separator, read at each call from the locale Qt reports
// ("," under a Russian locale, "." under LC_ALL=C); never cached, unless the calling
// thread holds it with a HeldDecimalSeparator.
QChar DecimalSeparator();

// Holds the decimal separator read now for the calling thread while the object lives. A CSV
// batch runs without an event loop, so the locale cannot change under it: each of its
// threads reads the separator once instead of at every number. The dialog never holds it.
class HeldDecimalSeparator
{
public:
    HeldDecimalSeparator();
    explicit HeldDecimalSeparator(QChar separator);
    ~HeldDecimalSeparator();
    HeldDecimalSeparator(const HeldDecimalSeparator &) = delete;
    HeldDecimalSeparator &operator=(const HeldDecimalSeparator &) = delete;

private:
    QChar previous_;
};

// The number text of a real in general format: rounded to 15 significant digits, trailing
// zeros dropped, fixed notation for magnitudes from 0.0001 up to below 10^15 and exponent
// notation (1E-5, 1.5E-7, 1E15) outside it; the system's decimal separator, no thousands
// separators, "0" for a value that rounds to zero.
QString FloatToStr(Extended value);

// The same 15 significant digits always in fixed notation, however large or small the
// value: 1E20 gives 100000000000000000000, 1E-5 gives 0.00001.
QString FloatToStrFixed(Extended value);

// Text to number. Accepted: optional blanks, an optional sign, decimal digits with at most
// one decimal separator before, among or after them (at least one digit or the separator),
// an optional exponent (E or e, an optional sign, digits) and optional trailing blanks,
// with a value within the extended range. The separator alone reads as 0.
std::optional<Extended> TextToFloat(const QString &text);

// As TextToFloat; a text that does not convert raises EConvertError
// "'<text>' is not a valid floating point value".
Extended StrToFloat(const QString &text);

// std::from_chars for the extended type, correctly rounded on every system (MinGW's reads it
// only to double precision): a plain decimal in the C locale's syntax, digits with at most
// one point; result_out_of_range, the value left as it was, beyond the extended range.
std::from_chars_result ExtendedFromChars(const char *first, const char *last, Extended &value);
