#pragma once

#include "platform/EditMask.h"

// Whether an edit text fits its mask: as many characters as the mask, a digit or the blank
// at each digit position, the mask's own literal everywhere else.
inline bool FitsMask(const EditMask &mask, const QString &text)
{
    if (text.size() != mask.length())
        return false;
    const QString blank = mask.blankText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool fits = mask.isDigitPosition(i)
            ? (text[i] >= u'0' && text[i] <= u'9') || text[i] == EditMask::Blank
            : text[i] == blank[i];
        if (!fits)
            return false;
    }
    return true;
}
