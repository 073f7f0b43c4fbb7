#pragma once

#include "platform/Extended.h"
#include "text/ValueText.h"

#include <QString>

// The 12-character DMS text of an angle given in radians: degrees truncated and
// right-aligned in three positions with blanks, the degree sign and a blank, minutes
// truncated to two digits, an apostrophe and a blank, seconds rounded to whole seconds
// (ties to even) in two digits, a double quote. π/4 gives " 45° 00' 00\"".
//
// 60 rounded seconds carry into the minutes and then 60 minutes into the degrees, so
// 179° 59' 59.7" gives "180° 00' 00\"". A value that is not finite, or whose degrees do
// not fit a 64-bit integer, raises EInvalidOp.
QString RadToDMS(Extended x);

// RadToDMS(x) written into the room; the text holds until the room is written again.
QStringView RadToDMS(Extended x, TextRoom &room);
