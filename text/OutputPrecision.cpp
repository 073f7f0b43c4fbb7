/*
 * Picks the output precision: the stored fixed count when MinToch is off, else the fewest decimals
 * among the non-empty typed texts.
 */
#include "text/OutputPrecision.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"

Precision OutputPrecision(const TCustomIniFile &settings, const QString &section,
                          std::span<const QString> typedTexts)
{
    if (!settings.readBool(section, Settings::MinToch, true))
        return static_cast<Precision>(settings.readInteger(section, Settings::RoundTo, 0));
    Precision precision = 100;
    // The first non-empty text always sets the precision, even with 127 decimals; 100 remains only
    // when every text is empty.
    bool first = true;
    for (const QString &text : typedTexts) {
        if (text.isEmpty())
            continue;
        const auto decimals = static_cast<Precision>(FracDigits(text));
        if (first || decimals < precision)
            precision = decimals;
        first = false;
    }
    return precision;
}
