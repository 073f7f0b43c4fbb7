#pragma once

#include "triangle/TriangleForm.h"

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
