#include "coord/Direction.h"

#include "platform/Real.h"
#include "text/DmsText.h"

#include <array>
#include <cmath>

namespace {

constexpr Extended HalfTurn = Pi.value();
constexpr Extended Turn = 2 * HalfTurn;

} // namespace

Extended NormalisedAngle(Extended radians)
{
    Extended angle = std::fmod(radians, Turn);
    if (angle < 0)
        angle += Turn;
    // A negative hair below 0 comes back as the whole turn.
    return angle >= Turn ? 0 : angle;
}

Extended DirectionAngle(Extended dx, Extended dy)
{
    return NormalisedAngle(std::atan2(dy, dx));
}

Extended LineLength(Extended dx, Extended dy)
{
    return std::hypot(dx, dy);
}

QString DirectionText(Extended alpha)
{
    const QString text = RadToDMS(alpha);
    return text == QStringLiteral("360° 00' 00\"") ? RadToDMS(0) : text;
}

QuarterBearing QuarterBearingOf(Extended alpha)
{
    if (alpha < HalfTurn / 2)
        return { Quarter::NE, alpha };
    if (alpha < HalfTurn)
        return { Quarter::SE, HalfTurn - alpha };
    if (alpha < HalfTurn * 3 / 2)
        return { Quarter::SW, alpha - HalfTurn };
    return { Quarter::NW, Turn - alpha };
}

QString QuarterName(Quarter quarter)
{
    static const std::array<QString, 4> names = { QStringLiteral("СВ"), QStringLiteral("ЮВ"),
                                                  QStringLiteral("ЮЗ"), QStringLiteral("СЗ") };
    return names[size_t(quarter)];
}

QString QuarterBearingText(Extended alpha)
{
    const QuarterBearing bearing = QuarterBearingOf(alpha);
    return QuarterName(bearing.quarter) + u' ' + RadToDMS(bearing.angle).trimmed();
}
