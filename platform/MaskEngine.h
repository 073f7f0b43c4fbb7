#pragma once

#include "platform/EditMask.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

// The editing rules of a masked field, without a widget: its edit text, its selection, and
// what typing, erasing and the caret keys do to them.
//
// The caret is a one-character selection on a digit position, so that the next digit typed
// replaces it; past the last digit position it is a bare caret at the end of the text. A
// selection of more than one character is a range: erasing blanks its digit positions, and
// typing blanks them first and then starts at the range.
//
// A selection runs from its anchor, where it began, to its active end, which the caret keys
// with Shift move.
//
// Each editing operation returns whether it changed the edit text.
class MaskEngine
{
public:
    explicit MaskEngine(EditMask mask);

    const EditMask &mask() const { return mask_; }
    const QString &text() const { return text_; }
    qsizetype selectionStart() const { return std::min(anchor_, active_); }
    qsizetype selectionLength() const { return std::abs(active_ - anchor_); }
    qsizetype anchor() const { return anchor_; }
    qsizetype active() const { return active_; }
    QString selectedText() const { return text_.mid(selectionStart(), selectionLength()); }

    // Whether the text is an edit text of the mask: as long as the mask, its literals in place,
    // a digit or the blank at each digit position.
    bool fits(const QString &text) const { return mask_.layText(text) == text; }
    // Replaces the edit text with one that fits the mask, as it is; the selection stays.
    bool setText(const QString &text);
    // Lays a text onto the mask from position 0 and writes it; the empty text gives the
    // all-blank edit text.
    bool layText(const QString &text);

    // A digit goes to the first digit position at or after the caret and the caret moves on to
    // the next digit position, skipping literals; any other character changes nothing.
    bool type(QChar character);
    // Digits laid one after another from the caret, as typing them would, but as one change of
    // the text: the caret ends behind the last. When they are not all digits or do not all
    // find a digit position, nothing changes.
    bool typeDigits(QStringView digits);
    // How many digits typed one after another from the caret find a digit position.
    qsizetype digitsToTheEnd() const;
    // Backspace: blanks the digit position before the caret, which moves there; a range is
    // blanked as by Delete.
    bool eraseBackward();
    // Delete: blanks the digit position at the caret, which stays, or the digit positions of
    // a range, the caret then going to the range's first digit position.
    bool eraseForward();

    // The caret on the first digit position at or after the position, or at the end of the
    // text when no digit position follows.
    void placeCaret(qsizetype position);
    // From the anchor over length characters; a negative length selects backwards, the active
    // end then lying before the anchor.
    void select(qsizetype anchor, qsizetype length);
    void selectAll();
    void moveLeft();
    void moveRight();
    void moveHome();
    void moveEnd();
    // The active end one character to the left or the right, or to the start or the end of
    // the text. Extending the caret takes its digit in: the range grows from the caret's
    // digit by one more character in that direction.
    void extendLeft();
    void extendRight();
    void extendHome();
    void extendEnd();

private:
    bool isRange() const { return selectionLength() > 1; }
    // Moves the active end; from the caret, the anchor goes to the far side of its digit.
    void extendTo(qsizetype active, bool forward);
    // The edit text with the digit positions of a range blanked.
    QString textWithoutRange() const;
    // The first digit position at or after the position; the length of the text when none.
    qsizetype digitAtOrAfter(qsizetype position) const;
    // The last digit position before the position; -1 when none.
    qsizetype digitBefore(qsizetype position) const;

    EditMask mask_;
    QString text_;
    qsizetype anchor_ = 0;
    qsizetype active_ = 0;
};
