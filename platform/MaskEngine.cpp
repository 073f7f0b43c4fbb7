/*
 * Implements the masked field's editing rules over its edit text and a selection kept as anchor
 * and active end. Each editing method builds a new text, with textWithoutRange first blanking a
 * range's digit positions, then places the caret and commits through setText, whose result reports
 * whether anything changed. Every caret move ends in placeCaret, which snaps forward to a digit
 * position through digitAtOrAfter, so the caret rests on a digit or at the end of the text.
 */
#include "platform/MaskEngine.h"

#include <algorithm>

MaskEngine::MaskEngine(EditMask mask)
    : mask_(std::move(mask))
    , text_(mask_.blankText())
{
    // The caret starts on the first digit position, or at the end for a mask without any.
    placeCaret(0);
}

bool MaskEngine::setText(const QString &text)
{
    Q_ASSERT(fits(text));
    // An equal text returns false, so a caller can tell an edit that changed nothing.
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
    return typeDigits(QStringView(&character, 1));
}

bool MaskEngine::typeDigits(QStringView digits)
{
    const bool allDigits
        = std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The count runs from the selection start, so with digit positions 0, 1 and 3 and the caret at
    // 0, "123" passes and "1234" is refused before anything is written.
    if (digits.isEmpty() || !allDigits || digits.size() > digitsToTheEnd())
        return false;
    QString text = textWithoutRange();
    qsizetype target = selectionStart();
    for (QChar digit : digits) {
        // Each digit skips literals to the next digit position; the count check keeps target
        // inside the text. With digit positions 0, 1 and 3 and the caret at 1, "56" writes 5 at 1
        // and 6 at 3, and the caret goes to 4.
        target = digitAtOrAfter(target);
        text[target++] = digit;
    }
    placeCaret(target);
    return setText(text);
}

qsizetype MaskEngine::digitsToTheEnd() const
{
    qsizetype count = 0;
    for (qsizetype i = selectionStart(); i < text_.size(); ++i)
        count += mask_.isDigitPosition(i);
    return count;
}

bool MaskEngine::eraseBackward()
{
    if (isRange())
        return eraseForward();
    const qsizetype target = digitBefore(selectionStart());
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
        const qsizetype target = digitAtOrAfter(selectionStart());
        // At the end of the text no digit is left to blank; setText then reports no change.
        if (target < text.size())
            text[target] = EditMask::Blank;
    }
    placeCaret(selectionStart());
    return setText(text);
}

void MaskEngine::placeCaret(qsizetype position)
{
    const qsizetype digit = digitAtOrAfter(position);
    select(digit, digit < text_.size() ? 1 : 0);
}

void MaskEngine::select(qsizetype anchor, qsizetype length)
{
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    active_ = std::clamp<qsizetype>(anchor_ + length, 0, text_.size());
}

void MaskEngine::selectAll()
{
    select(0, text_.size());
}

void MaskEngine::moveLeft()
{
    placeCaret(std::max<qsizetype>(digitBefore(selectionStart()), 0));
}

void MaskEngine::moveRight()
{
    placeCaret(std::min(selectionStart() + 1, text_.size()));
}

void MaskEngine::moveHome()
{
    placeCaret(0);
}

void MaskEngine::moveEnd()
{
    placeCaret(text_.size());
}

void MaskEngine::extendLeft()
{
    // From a caret on digit 2, extendLeft asks for 1 and extendTo moves the anchor to 3, selecting
    // 1 to 3 so the caret's digit stays in.
    extendTo((isRange() ? active_ : selectionStart()) - 1, false);
}

void MaskEngine::extendRight()
{
    // From a caret on digit 2 this asks for 2+1+1=4 with the anchor left at 2, selecting two
    // characters.
    extendTo((isRange() ? active_ : selectionStart() + selectionLength()) + 1, true);
}

void MaskEngine::extendHome()
{
    extendTo(0, false);
}

void MaskEngine::extendEnd()
{
    extendTo(text_.size(), true);
}

void MaskEngine::extendTo(qsizetype active, bool forward)
{
    // The caret's digit is already shown selected: a range begun from the caret keeps it.
    if (!isRange())
        anchor_ = forward ? selectionStart() : selectionStart() + selectionLength();
    active_ = std::clamp<qsizetype>(active, 0, text_.size());
}

QString MaskEngine::textWithoutRange() const
{
    QString text = text_;
    if (!isRange())
        return text;
    for (qsizetype i = selectionStart(); i < selectionStart() + selectionLength(); ++i) {
        // Literals inside the range keep their characters; only digit positions are blanked.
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
    // Clamped so a position past the end starts the search at the last character.
    qsizetype i = std::min(position, text_.size()) - 1;
    while (i >= 0 && !mask_.isDigitPosition(i))
        --i;
    return i;
}
