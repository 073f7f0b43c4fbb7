#pragma once

#include "triangle/HeadlessTriangleForm.h"

#include <QByteArray>

// What the triangle dialog shows after a calculation, as one line of JSON:
// {"fields":{"A":..,"B":..,"C":..,"a":..,"b":..,"c":..},"sum":..,"area":..,"perimeter":..,
//  "messages":[{"kind":"error"|"warning","text":..},...],"sketch":{"c":..,"b":..,"A":..}}
// The angle fields hold their 12-character edit text, "_" at empty digit positions.
QByteArray SolutionJson(const HeadlessTriangleForm &form);

// The same as a table for reading: the fields and results under the dialog's captions, the
// sketch values, then each message under its box's caption.
QByteArray SolutionTable(const HeadlessTriangleForm &form);
