#pragma once

#include "platform/Errors.h"

#include <QString>

// A text that is no angle. Its message quotes the text and says why, in the words of the
// command line: "\"30.5\" is not an angle: \".5\" follows the degrees".
class ENotAnAngle : public Exception
{
public:
    using Exception::Exception;
};

// The edit text to set into an angle field for an angle given as text: on the command line,
// in a CSV cell, or pasted into the field. "_" stands at its empty digit positions. Two
// forms are read:
//  - the field's own 12-character text, "_" or a blank at an empty digit position and
//    every literal in its place: `1_5° __' __"`, ` 30° 15' 20"`;
//  - whole numbers of degrees, minutes and seconds, in this order, separated by blanks or
//    each closed by its own sign ° ' ": `30`, `30 15`, `30 15 20`, `30°15'20"`, `30° 15'`.
//    Each is laid right-aligned into its group, leading zeros kept (`30 5` gives minutes
//    `_5`, `007` gives degrees `007`); groups not given stay blank, so blanks alone give
//    the blank field. Blanks around the numbers do not count.
// Refused, with ENotAnAngle saying why: a degree number of more than three digits or a
// minute or second number of more than two (`1000`, `30 100`), a sign after the wrong
// number (`30'`, `30 15°`), more than three numbers, and any other character (`30.5`,
// `-30`, `30d`, a "_" outside the field's own text).
QString AngleFieldText(QStringView text);

// The message of a text that is no angle: the text, quoted as InputExcerpt quotes it, and why.
QString NotAnAngleMessage(QStringView text, const QString &reason);
