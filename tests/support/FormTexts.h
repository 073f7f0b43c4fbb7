#pragma once

#include "triangle/HeadlessTriangleForm.h"

#include <QStringList>

// The six fields of a headless triangle form as they show: three angle edit texts, then the
// three sides.
inline QStringList FieldTexts(const HeadlessTriangleForm &form)
{
    QStringList texts;
    for (Element angle : { A, B, C })
        texts << form.angleField(angle).editText();
    for (Element side : { a, b, c })
        texts << form.sideText(side);
    return texts;
}
