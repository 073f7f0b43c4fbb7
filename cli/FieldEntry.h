#pragma once

#include "angle/AngleUnit.h"
#include "triangle/HeadlessTriangleForm.h"

#include <QString>

#include <optional>

// The name of an element's field on the command line, in a CSV header and in the output:
// A, B, C for the angle fields, a, b, c for the side fields.
QString ElementName(Element element);
std::optional<Element> ElementNamed(QStringView name);

// The text for an element's field given on the command line or in a CSV cell: for an
// angle its edit text by AngleFieldText, raising UsageError with its message for a text
// that is no angle; for a side the text as given, even one that the key filter would refuse.
QString FieldText(Element element, const QString &given);

// Enters a field text as the dialog's user would: an angle through its field's text, so
// the field's change step runs with its messages.
void EnterField(TriangleForm &form, Element element, const QString &fieldText);

// The radians of an angle given in `unit`, any other than Dms, with one of `separators` as
// its decimal separator, up to maxDegrees (AngleUnitRadians); raises UsageError for a text that
// is no angle.
Extended AngleValue(AngleUnit unit, const QString &given, QStringView separators,
                    int maxDegrees = 180);

// Enters an angle given in another unit than the field's by its radians, keeping the text it
// was given as; 0 is an angle not given and leaves the field empty.
void EnterAngleValue(HeadlessTriangleForm &form, Element angle, Extended radian,
                     const QString &given);
