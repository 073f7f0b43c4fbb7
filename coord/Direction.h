#pragma once

#include "platform/Extended.h"

#include <QString>

// Directions of the plane: a direction angle (дирекционный угол) is measured clockwise from
// north, the X axis, and lies in [0, 2π).

// The angle taken into [0, 2π); a whole turn reads as 0.
Extended NormalisedAngle(Extended radians);

// The direction angle of a line whose end lies dx north and dy east of its start: the
// two-argument arc tangent of dy and dx, taken into [0, 2π). 0 for dx = dy = 0.
Extended DirectionAngle(Extended dx, Extended dy);

// The length of that line, without overflow or loss of digits in the squares.
Extended LineLength(Extended dx, Extended dy);

// The DMS text of a direction angle by RadToDMS, at whole seconds; an angle that rounds to
// 360° 00' 00" reads as 0: "  0° 00' 00\"".
QString DirectionText(Extended alpha);

// The quarter of the quarter bearing (румб): north-east, south-east, south-west, north-west.
enum class Quarter { NE, SE, SW, NW };

// The quarter bearing of a direction angle: its quarter and its angle from 0 to 90° from the
// north or south end of the meridian. α in [0°, 90°) gives СВ α, [90°, 180°) ЮВ 180° − α,
// [180°, 270°) ЮЗ α − 180°, [270°, 360°) СЗ 360° − α.
struct QuarterBearing
{
    Quarter quarter;
    Extended angle;
};
QuarterBearing QuarterBearingOf(Extended alpha);

// "СВ", "ЮВ", "ЮЗ" or "СЗ".
QString QuarterName(Quarter quarter);

// The quarter, a blank and the bearing's angle in RadToDMS's digits without its leading
// blanks: 254° 33' 09" gives "ЮЗ 74° 33' 09\"", 5° gives "СВ 5° 00' 00\"".
QString QuarterBearingText(Extended alpha);
