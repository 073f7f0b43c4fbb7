#pragma once

#include "platform/EditMask.h"
#include "platform/Extended.h"

#include <QString>

// The edit mask of an angle field: three degree positions, the degree sign, a blank, two
// minute positions, an apostrophe, a blank, two second positions and a double quote.
const EditMask &AngleEditMask();

// A digit group of the angle field's edit text: its first position and how many it has.
struct DigitGroup
{
    qsizetype start;
    qsizetype length;
};
inline constexpr DigitGroup DegreeGroup { 0, 3 }, MinuteGroup { 5, 2 }, SecondGroup { 9, 2 };

// What the parse of an angle needs of the field it parses.
class DmsField
{
public:
    virtual int maxAngle() const = 0;
    // A modal error box with an OK button; returns when it is closed.
    virtual void showError(const QString &message) = 0;
    // Writes a raw 12-character edit text. When it differs from the current one, the field's
    // change step runs on it, nested, before this returns; an equal text changes nothing.
    virtual void setEditText(const QString &editText) = 0;

protected:
    ~DmsField() = default;
};

// Whether an angle field's edit text holds an angle: without a digit it holds none; with one
// it holds the angle its digits write, 0° too.
bool HoldsAngle(const QString &editText);

// Raises std::invalid_argument unless the text has the 12 characters of the mask.
void CheckAngleEditText(const QString &editText);

// The angle, in radians, of the edit text that the field's change step has just read.
//
// Each digit group is worth the number its digits write, blanks left out: degree
// positions "1_5" give 15, "_5_" and "5__" give 5, minute positions "5_" give 5, an
// all-blank group 0. The checks run in this order and the first failure ends the parse:
//   degrees above MaxAngle      "Значение угла более <MaxAngle>°!", degree group blanked
//   minutes above 59            "Значение минут более 59!", minute group blanked
//   seconds above 60            "Значение секунд более 60!", second group blanked
//   whole angle above MaxAngle  "Значение угла более <MaxAngle>°!", whole field blanked
// A failed check shows its message, writes the blanked text back into the field (whose
// change step then parses that text, nested, and may report a later group) and gives 0.
// A text of another length than 12 raises std::invalid_argument (CheckAngleEditText).
Extended DMSToRad(DmsField &field, const QString &editText);
