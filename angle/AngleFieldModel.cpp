#include "angle/AngleFieldModel.h"

AngleFieldModel::AngleFieldModel(ErrorSink showError, int maxAngle)
    : showError_(std::move(showError))
    , maxAngle_(maxAngle)
    , editText_(AngleEditMask().blankText())
{
}

void AngleFieldModel::setText(QStringView text)
{
    // The edit text lays onto the mask as itself, and writing it again changes nothing.
    if (text == editText_)
        return;
    setEditText(AngleEditMask().layText(text));
}

void AngleFieldModel::reset()
{
    editText_ = AngleEditMask().blankText();
    radian_ = 0;
}

void AngleFieldModel::setEditText(const QString &editText)
{
    CheckAngleEditText(editText);
    if (editText == editText_)
        return;
    editText_ = editText;
    change();
}

void AngleFieldModel::showError(const QString &message)
{
    showError_(message);
}

void AngleFieldModel::change()
{
    // Copied, since the parse may rewrite the text underneath it.
    const QString text = editText_;
    radian_ = DMSToRad(*this, text);
}
