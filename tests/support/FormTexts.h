#pragma once

#include "triangle/HeadlessTriangleForm.h"

#include <QStringList>

#include <map>

// The texts typed into a triangle's fields, by element.
using Input = std::map<Element, QString>;

// Types each text of the input into its field, as the dialog's fields take them.
template<typename Form>
void Enter(Form &form, const Input &input)
{
    for (const auto &[element, text] : input) {
        if (isAngle(element))
            form.setAngleText(element, text);
        else
            form.setSideText(element, text);
    }
}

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

// Everything the dialog shows after Calculate: the fields, the three results and the messages.
inline QStringList ShownTexts(const HeadlessTriangleForm &form)
{
    QStringList texts = FieldTexts(form);
    for (Result result : { Result::AngleSum, Result::Area, Result::Perimeter })
        texts << form.resultText(result);
    for (const Message &message : form.messages())
        texts << message.text;
    return texts;
}
