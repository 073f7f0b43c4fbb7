#pragma once

#include "platform/Extended.h"
#include "text/ValueText.h"

#include <QString>

#include <optional>

// The unit in which planimar-solve reads and writes angles. Dms is the angle field's own
// text; the others are decimal numbers: degrees, gons (400 to the turn), radians, and the
// field books' DDD.MMSS form (30.1520 is 30° 15' 20").
enum class AngleUnit { Dms, Deg, Gon, Rad, Dmsd };

// The unit named dms, deg, gon, rad or dmsd; none for another name.
std::optional<AngleUnit> AngleUnitNamed(QStringView name);

// The radians of an angle written as a decimal number in a unit other than Dms, with any of
// `separators` as its decimal separator. Accepted: blanks, digits with at most one separator
// and at least one digit, blanks. In DDD.MMSS the first two decimals are the minutes, the
// next two the seconds and any further ones their fraction, missing decimals counting as
// zeros (30.1 is 30° 10'). 0, like a text of blanks alone, is an angle not given, as an
// empty field.
//
// An angle above the limit of 180° (200 gon, pi) by less than half a unit of its last
// decimal rounds to the limit at the decimals it is written with and is the limit: pi is
// written as 3.141593 with 6 decimals, and read back as pi.
//
// Raises EConvertError saying why for a text that is no number of this form, a negative
// angle, an angle above 180° (200 gon, pi) beyond that, and in DDD.MMSS minutes or seconds
// of 60 or more.
Extended AngleUnitRadians(AngleUnit unit, QStringView text, QStringView separators);

// The text of an angle in the unit, as the dialog writes its other values: Dms by RadToDMS;
// degrees and gons by RoundedText with 4 decimals more than the output precision, radians
// with 6 more (an angle measured to whole seconds is about 0.0003° or 0.00003 rad); DDD.MMSS
// with the seconds to hundredths, minutes and seconds truncated and carried as RadToDMS does.
// Raises what RadToDMS and RoundedText raise.
QString AngleUnitText(AngleUnit unit, Extended radians, Precision precision);
