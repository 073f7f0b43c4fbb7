#pragma once

#include "text/ValueText.h"

#include <QString>

#include <span>

class TCustomIniFile;

// The output precision of an application whose rounding choice is kept in `section` of the
// settings. With "MinToch" (default true) it is the least count of decimals (FracDigits, taken
// as a signed count) among the typed number texts, the empty ones skipped, and 100 when every
// one is empty; else "RoundTo" (default 0, read only then) cut to its low 8 bits as a signed
// count, so 255 gives -1 and 300 gives 44.
Precision OutputPrecision(const TCustomIniFile &settings, const QString &section,
                          std::span<const QString> typedTexts);
