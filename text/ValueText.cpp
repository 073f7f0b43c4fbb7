#include "text/ValueText.h"

#include "platform/NumberText.h"
#include "platform/Real.h"

#include <cmath>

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

Extended RoundDigits(Precision n, Extended x)
{
    const bool negative = x < 0;
    // Ten times per decimal, one rounding each: a power of ten would round differently.
    Real b = Real::finite(std::fabs(x));
    for (int i = 0; i < n; ++i)
        b = b * 10;
    for (int i = 0; i > n; --i)
        b = b / 10;

    const std::int64_t e = Round(Frac(b) * 10000);
    Real c = Int(b);
    if (e > 5000 || (e == 5000 && std::fmod(c.value(), 2.0L) != 0))
        c = c + 1;

    for (int i = 0; i < n; ++i)
        c = c / 10;
    for (int i = 0; i > n; --i)
        c = c * 10;
    return negative ? -c.value() : c.value();
}

QString RoundedText(Precision n, Extended x)
{
    QString text = FloatToStrFixed(RoundDigits(n, x));
    if (n > 0) {
        const int decimals = FracDigits(text);
        if (decimals == 0)
            text.append(DecimalChar());
        text.append(QString(n - decimals, u'0'));
    }
    return text;
}
