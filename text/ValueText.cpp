#include "text/ValueText.h"

#include "platform/NumberText.h"
#include "platform/Real.h"

#include <algorithm>
#include <charconv>

QChar DecimalChar()
{
    return DecimalSeparator();
}

std::uint8_t FracDigits(const QString &text)
{
    constexpr qsizetype Largest = 127;
    const qsizetype p = text.indexOf(DecimalChar());
    if (p < 0)
        return 0;
    return static_cast<std::uint8_t>(std::min(text.size() - 1 - p, Largest));
}

void CopyText(QString &to, QStringView text)
{
    to.resize(text.size());
    std::copy(text.begin(), text.end(), to.data());
}

namespace {

// A value rounded to a whole number of units of its n-th decimal (of 10^-n).
struct Units
{
    Real count;
    bool negative;
};

Units roundedUnits(Precision n, Extended x)
{
    // Ten times per decimal, one rounding each: a power of ten would round differently.
    Real b = Real::finite(std::fabs(x));
    for (int i = 0; i < n; ++i)
        b = b * 10;
    for (int i = 0; i > n; --i)
        b = b / 10;

    const std::int64_t e = Round(Frac(b) * 10000);
    Real c = Int(b);
    const Real half = c * 0.5L;
    if (e > 5000 || (e == 5000 && Int(half) != half))
        c = c + 1;
    return { c, x < 0 };
}

Extended unscaled(Precision n, const Units &units)
{
    Real c = units.count;
    for (int i = 0; i < n; ++i)
        c = c / 10;
    for (int i = 0; i > n; --i)
        c = c * 10;
    return units.negative ? -c.value() : c.value();
}

// Up to 15 digits are held exactly by the count, and the unscaled value lies so close to
// them that its number text shows just these digits: the text is written from the count.
constexpr Extended ExactDigitsEnd = 1e15L;

QStringView unitsText(Precision n, const Units &units, QChar separator, TextRoom &room)
{
    char digits[24];
    const auto count = static_cast<std::uint64_t>(units.count.value());
    const qsizetype length = std::to_chars(digits, digits + sizeof digits, count).ptr - digits;
    const qsizetype decimals = std::max<qsizetype>(n, 0);
    const qsizetype whole = std::max<qsizetype>(length - decimals, 1);

    char16_t *const text = room.chars;
    char16_t *out = text;
    if (units.negative && count != 0)
        *out++ = u'-';
    if (length > decimals)
        out = std::copy(digits, digits + whole, out);
    else
        *out++ = u'0';
    if (decimals > 0) {
        *out++ = separator.unicode();
        out = std::fill_n(out, std::max<qsizetype>(decimals - length, 0), u'0');
        const qsizetype shown = std::min(length, decimals);
        out = std::copy(digits + length - shown, digits + length, out);
    }
    if (count != 0)
        out = std::fill_n(out, std::max<qsizetype>(-n, 0), u'0');
    return QStringView(text, out - text);
}

} // namespace

Extended RoundDigits(Precision n, Extended x)
{
    return unscaled(n, roundedUnits(n, x));
}

QStringView RoundedText(Precision n, Extended x, TextRoom &room)
{
    const Units units = roundedUnits(n, x);
    if (units.count.value() < ExactDigitsEnd)
        return unitsText(n, units, DecimalChar(), room);

    QString &text = room.longer;
    text = FloatToStrFixed(unscaled(n, units));
    if (n > 0) {
        const int decimals = FracDigits(text);
        if (decimals == 0)
            text.append(DecimalChar());
        text.append(QString(n - decimals, u'0'));
    }
    return text;
}

QString RoundedText(Precision n, Extended x)
{
    TextRoom room;
    return RoundedText(n, x, room).toString();
}
