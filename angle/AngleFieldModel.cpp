#include "angle/AngleFieldModel.h"

#include "text/ValueText.h"

#include <array>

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
    // Laid on the stack and written into the field's own string: a batch writes three angles
    // a row, and neither needs a string of its own.
    const EditMask &mask = AngleEditMask();
    std::array<QChar, 16> laid;
    Q_ASSERT(mask.length() <= qsizetype(laid.size()));
    mask.layText(text, laid.data());
    write(QStringView(laid.data(), mask.length()));
}

void AngleFieldModel::reset()
{
    CopyText(editText_, AngleEditMask().blankText());
    radian_ = 0;
}

void AngleFieldModel::setEditText(const QString &editText)
{
    CheckAngleEditText(editText);
    write(editText);
}

void AngleFieldModel::write(QStringView editText)
{
    if (editText == editText_)
        return;
    CopyText(editText_, editText);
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
