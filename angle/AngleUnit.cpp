#include "angle/AngleUnit.h"

#include "angle/AngleText.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/Real.h"
#include "text/DmsText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct UnitName
{
    QStringView name;
    AngleUnit unit;
};

constexpr UnitName UnitNames[] = {
    { u"dms", AngleUnit::Dms }, { u"deg", AngleUnit::Deg },   { u"gon", AngleUnit::Gon },
    { u"rad", AngleUnit::Rad }, { u"dmsd", AngleUnit::Dmsd },
};

// A decimal number as typed: its digits before and after the separator.
struct DecimalDigits
{
    std::string whole;
    std::string fraction;
};

[[noreturn]] void refuse(QStringView text, const QString &reason)
{
    throw EConvertError(NotAnAngleMessage(text, reason));
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

DecimalDigits decimalDigits(QStringView text, QStringView separators, const QString &form)
{
    QStringView number = text.trimmed();
    if (number.startsWith(u'-'))
        refuse(text, QStringLiteral("it is negative"));
    DecimalDigits digits;
    std::string *part = &digits.whole;
    for (QChar c : number) {
        if (isAsciiDigit(c))
            part->push_back(char(c.unicode()));
        else if (separators.contains(c) && part == &digits.whole)
            part = &digits.fraction;
        else
            refuse(text, QStringLiteral("it is not %1").arg(form));
    }
    if (digits.whole.empty() && digits.fraction.empty())
        refuse(text, QStringLiteral("it is not %1").arg(form));
    return digits;
}

Extended decimalValue(QStringView text, const DecimalDigits &digits)
{
    std::string number = digits.whole.empty() ? std::string("0") : digits.whole;
    if (!digits.fraction.empty())
        number += '.' + digits.fraction;
    Extended value = 0;
    const char *end = number.data() + number.size();
    const auto result = ExtendedFromChars(number.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        refuse(text, QStringLiteral("it is beyond every angle"));
    return value;
}

// The fraction's digits from `first`, `count` of them, zeros where it has fewer.
std::string fractionDigits(const std::string &fraction, size_t first, size_t count)
{
    std::string digits = first < fraction.size() ? fraction.substr(first, count) : std::string();
    digits.resize(count, '0');
    return digits;
}

Extended dmsdDegrees(QStringView text, QStringView separators)
{
    const DecimalDigits digits
        = decimalDigits(text, separators, QStringLiteral("a DDD.MMSS number"));
    const Extended degrees = decimalValue(text, { digits.whole, {} });
    const Extended minutes = decimalValue(text, { fractionDigits(digits.fraction, 0, 2), {} });
    const Extended seconds
        = decimalValue(text,
                       { fractionDigits(digits.fraction, 2, 2),
                         digits.fraction.size() > 4 ? digits.fraction.substr(4) : std::string() });
    if (minutes >= 60)
        refuse(text, QStringLiteral("its minutes are 60 or more"));
    if (seconds >= 60)
        refuse(text, QStringLiteral("its seconds are 60 or more"));
    // Summed as the angle field sums its groups.
    return (degrees + minutes / 60) + seconds / 3600;
}

// Degrees (or gons) to radians, as the angle field turns its degrees into radians.
Extended radiansOf(Extended value, Extended halfTurn)
{
    return value * Pi.value() / halfTurn;
}

QString dmsdText(Extended radians)
{
    // Degrees and minutes truncated, seconds from d x 60 as RadToDMS takes them, to hundredths.
    const Real d = Real::finite(std::fabs(radians)) * 180 / Pi;
    std::int64_t degrees = Trunc(d);
    std::int64_t minutes = Trunc(Frac(d) * 60);
    std::int64_t hundredths = Round(Frac(d * 60) * 6000);
    if (hundredths == 6000) {
        ++minutes;
        hundredths = 0;
    }
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    const bool negative = radians < 0 && (degrees != 0 || minutes != 0 || hundredths != 0);
    return QStringLiteral("%1%2%3%4%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(degrees)
        .arg(DecimalChar())
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(hundredths, 4, 10, QLatin1Char('0'));
}

// The output precision with more decimals, as far as a precision goes.
Precision finer(Precision precision, int more)
{
    return Precision(std::min<int>(precision + more, std::numeric_limits<Precision>::max()));
}

} // namespace

std::optional<AngleUnit> AngleUnitNamed(QStringView name)
{
    for (const UnitName &entry : UnitNames) {
        if (entry.name == name)
            return entry.unit;
    }
    return std::nullopt;
}

Extended AngleUnitRadians(AngleUnit unit, QStringView text, QStringView separators, int maxDegrees)
{
    Q_ASSERT(unit != AngleUnit::Dms);
    if (text.trimmed().isEmpty())
        return 0;
    const Extended halfTurns = Extended(maxDegrees) / 180;
    if (unit == AngleUnit::Dmsd) {
        const Extended degrees = dmsdDegrees(text, separators);
        if (degrees > 180 * halfTurns)
            refuse(text, QStringLiteral("it is above %1°").arg(maxDegrees));
        return radiansOf(degrees, 180);
    }
    const DecimalDigits digits
        = decimalDigits(text, separators, QStringLiteral("a decimal number"));
    const Extended value = decimalValue(text, digits);
    // An angle that rounds to the limit at the decimals it is written with is the limit, so
    // that pi written to 6 decimals, 3.141593, is read as pi.
    const auto atMost = [&](Extended limit, const QString &above) {
        if (value <= limit)
            return value;
        const Extended halfUnit = std::pow(10.0L, -Extended(digits.fraction.size())) / 2;
        if (value - limit >= halfUnit)
            refuse(text, above);
        return limit;
    };
    switch (unit) {
    case AngleUnit::Deg:
        return radiansOf(atMost(180 * halfTurns, QStringLiteral("it is above %1°").arg(maxDegrees)),
                         180);
    case AngleUnit::Gon:
        return radiansOf(
            atMost(200 * halfTurns, QStringLiteral("it is above %1 gon").arg(maxDegrees * 10 / 9)),
            200);
    default:
        return atMost(Pi.value() * halfTurns,
                      maxDegrees == 180
                          ? QStringLiteral("it is above pi")
                          : QStringLiteral("it is above %1 pi").arg(maxDegrees / 180));
    }
}

QString AngleUnitText(AngleUnit unit, Extended radians, Precision precision)
{
    // Multiplied first, then divided, as RadToDMS turns radians into degrees.
    const Real x = Real::finite(radians);
    switch (unit) {
    case AngleUnit::Dms:
        return RadToDMS(radians);
    case AngleUnit::Deg:
        return RoundedText(finer(precision, 4), (x * 180 / Pi).value());
    case AngleUnit::Gon:
        return RoundedText(finer(precision, 4), (x * 200 / Pi).value());
    case AngleUnit::Rad:
        return RoundedText(finer(precision, 6), radians);
    case AngleUnit::Dmsd:
        return dmsdText(radians);
    }
    Q_UNREACHABLE();
}
