#pragma once

#include <QByteArray>
#include <QString>

// Appends a JSON string: UTF-8, with the quote, the backslash and every control character
// escaped (\r, \n, \t, \b, \f by name, the others as \u00XX).
void AppendJsonString(QByteArray &out, QStringView text);

// Appends a finite double as the shortest JSON number that reads back to the same double.
void AppendJsonNumber(QByteArray &out, double value);
