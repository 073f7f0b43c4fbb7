#pragma once

#include "platform/Extended.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// The output precision: the count of decimals of every side, area and perimeter text.
using Precision = std::int8_t;

// The decimal separator of the number text at this moment.
QChar DecimalChar();

// The count of characters behind the first decimal separator of a number text, 0 when
// there is none; trailing zeros count (12.500 gives 3). Counts above 127 give 127, the
// largest output precision.
std::uint8_t FracDigits(const QString &text);

// The value rounded to n decimals (to a multiple of 10^-n for negative n). A fraction
// within 0.00005 of a unit of the last kept decimal either side of the half is a tie and
// goes to the even neighbour, so a decimal half such as 2.675, which a real holds only as
// 2.67499999..., rounds as the half it was typed as. The rule works on the magnitude and
// is symmetric about zero. A value that is not finite raises EInvalidOp; scaling beyond
// the extended range raises EOverflow.
Extended RoundDigits(Precision n, Extended x);

// The text of RoundDigits(n, x), in fixed notation, with exactly n decimals for n > 0 and
// none otherwise: 12.5 at 2 gives 12.50, 7 at 3 gives 7.000, -0.001 at 2 gives 0.00.
// Beyond 15 significant digits the digits are zeros (12345678901.234567 at 5 gives
// 12345678901.23460).
QString RoundedText(Precision n, Extended x);

// Where a text is written in place: room for a RoundedText of up to 15 digits (every text of
// a measured triangle) and for a RadToDMS, and a string for a longer number.
struct TextRoom
{
    // A sign, 15 digits, the separator, 127 decimals or 128 zeros for a negative precision,
    // and the leading zeros of a small value.
    char16_t chars[1 + 15 + 1 + 128 + 128];
    QString longer;
};

// Copies the text into the string's own room when it has enough and shares it with no other
// string, as a field rewritten row after row in a batch does.
void CopyText(QString &to, QStringView text);

// RoundedText(n, x) written into the room, without a string of its own unless it is longer
// than 15 digits. The text holds until the room is written again.
QStringView RoundedText(Precision n, Extended x, TextRoom &room);
