#include "platform/MaskEngine.h"

#include <algorithm>

MaskEngine::MaskEngine(EditMask mask)
    : mask_(std::move(mask))
    , text_(mask_.blankText())
{
    placeCaret(0);
}

bool MaskEngine::setText(const QString &text)
{
    Q_ASSERT(mask_.layText(text) == text);
    if (text == text_)
        return false;
    text_ = text;
    return true;
}

bool MaskEngine::layText(const QString &text)
{
    return setText(mask_.layText(text));
}

bool MaskEngine::type(QChar character)
{
    if (character < u'0' || character > u'9')
        return false;
    QString text = textWithoutRange();
    const qsizetype target = digitAtOrAfter(selectionStart_);
    if (target == text.size())
        return false;
    text[target] = character;
    placeCaret(target + 1);
    return setText(text);
}

bool MaskEngine::eraseBackward()
{
    if (isRange())
        return eraseForward();
    const qsizetype target = digitBefore(selectionStart_);
    if (target < 0)
        return false;
    QString text = text_;
    text[target] = EditMask::Blank;
    placeCaret(target);
    return setText(text);
}

bool MaskEngine::eraseForward()
{
    QString text = textWithoutRange();
    if (!isRange()) {
        const qsizetype target = digitAtOrAfter(selectionStart_);
        if (target < text.size())
            text[target] = EditMask::Blank;
    }
    placeCaret(selectionStart_);
    return setText(text);
}

bool MaskEngine::paste(const QString &text)
{
    if (text.isEmpty())
        return false;
    QString edit = textWithoutRange();
    const qsizetype start = selectionStart_;
    const qsizetype reach = std::min(edit.size(), start + text.size()) - start;
    // Laid behind as many blanks as the caret is far from position 0, the pasted text meets
    // the mask exactly where it lands in the field.
    const QString laid = mask_.layText(QString(start, u' ') + text);
    edit.replace(start, reach, laid.mid(start, reach));
    placeCaret(start + reach);
    return setText(edit);
}

void MaskEngine::placeCaret(qsizetype position)
{
    const qsizetype digit = digitAtOrAfter(position);
    select(digit, digit < text_.size() ? 1 : 0);
}

void MaskEngine::select(qsizetype start, qsizetype length)
{
    selectionStart_ = std::clamp<qsizetype>(start, 0, text_.size());
    selectionLength_ = std::clamp<qsizetype>(length, 0, text_.size() - selectionStart_);
}

void MaskEngine::selectAll()
{
    select(0, text_.size());
}

void MaskEngine::moveLeft()
{
    placeCaret(std::max<qsizetype>(digitBefore(selectionStart_), 0));
}

void MaskEngine::moveRight()
{
    placeCaret(std::min(selectionStart_ + 1, text_.size()));
}

void MaskEngine::moveHome()
{
    placeCaret(0);
}

void MaskEngine::moveEnd()
{
    placeCaret(text_.size());
}

QString MaskEngine::textWithoutRange() const
{
    QString text = text_;
    if (!isRange())
        return text;
    for (qsizetype i = selectionStart_; i < selectionStart_ + selectionLength_; ++i) {
        if (mask_.isDigitPosition(i))
            text[i] = EditMask::Blank;
    }
    return text;
}

qsizetype MaskEngine::digitAtOrAfter(qsizetype position) const
{
    qsizetype i = std::max<qsizetype>(position, 0);
    while (i < text_.size() && !mask_.isDigitPosition(i))
        ++i;
    return std::min(i, text_.size());
}

qsizetype MaskEngine::digitBefore(qsizetype position) const
{
    qsizetype i = std::min(position, text_.size()) - 1;
    while (i >= 0 && !mask_.isDigitPosition(i))
        --i;
    return i;
}
