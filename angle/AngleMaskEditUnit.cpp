#include "angle/AngleMaskEditUnit.h"

#include "platform/MessageBox.h"

namespace {

constexpr qsizetype FirstMinuteDigit = 5;
constexpr qsizetype FirstSecondDigit = 9;

} // namespace

TAngleMaskEdit::TAngleMaskEdit(QWidget *parent)
    : TCustomMaskEdit(AngleEditMask(), parent)
{
}

void TAngleMaskEdit::keyPress(QChar &key)
{
    if (key != u',' && key != u'.')
        return;
    // A decimal separator typed out of habit moves on to the next group instead: from the
    // degrees to the minutes, from anywhere later to the seconds.
    placeCaret(selectionStart() < FirstMinuteDigit ? FirstMinuteDigit : FirstSecondDigit);
    key = QChar();
}

void TAngleMaskEdit::change()
{
    // Copied, since the parse may write the text back underneath it.
    const QString text = editText();
    radian_ = DMSToRad(*this, text);
    TCustomMaskEdit::change();
}

void TAngleMaskEdit::showError(const QString &message)
{
    ShowMessage(this, MessageKind::Error, message);
}
