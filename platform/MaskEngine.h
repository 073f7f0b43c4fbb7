#pragma once

#include "platform/EditMask.h"

#include <QString>

// The editing rules of a masked field, without a widget: its edit text, its selection, and
// what typing, erasing, pasting and the caret keys do to them.
//
// The caret is a one-character selection on a digit position, so that the next digit typed
// replaces it; past the last digit position it is a bare caret at the end of the text. A
// selection of more than one character is a range: erasing blanks its digit positions, and
// typing or pasting blanks them first and then starts at the range.
//
// Each editing operation returns whether it changed the edit text.
class MaskEngine
{
public:
    explicit MaskEngine(EditMask mask);

    const QString &text() const { return text_; }
    qsizetype selectionStart() const { return selectionStart_; }
    qsizetype selectionLength() const { return selectionLength_; }
    QString selectedText() const { return text_.mid(selectionStart_, selectionLength_); }

    // Replaces the edit text with one that fits the mask, as it is; the selection stays.
    bool setText(const QString &text);
    // Lays a text onto the mask from position 0 and writes it; the empty text gives the
    // all-blank edit text.
    bool layText(const QString &text);

    // A digit goes to the first digit position at or after the caret and the caret moves on to
    // the next digit position, skipping literals; any other character changes nothing.
    bool type(QChar character);
    // Backspace: blanks the digit position before the caret, which moves there; a range is
    // blanked as by Delete.
    bool eraseBackward();
    // Delete: blanks the digit position at the caret, which stays, or the digit positions of
    // a range, the caret then going to the range's first digit position.
    bool eraseForward();
    // Lays the text onto the mask from the caret on, as layText does from position 0, as far
    // as it reaches; the caret moves past it.
    bool paste(const QString &text);

    // The caret on the first digit position at or after the position, or at the end of the
    // text when no digit position follows.
    void placeCaret(qsizetype position);
    void select(qsizetype start, qsizetype length);
    void selectAll();
    void moveLeft();
    void moveRight();
    void moveHome();
    void moveEnd();

private:
    bool isRange() const { return selectionLength_ > 1; }
    // The edit text with the digit positions of a range blanked.
    QString textWithoutRange() const;
    // The first digit position at or after the position; the length of the text when none.
    qsizetype digitAtOrAfter(qsizetype position) const;
    // The last digit position before the position; -1 when none.
    qsizetype digitBefore(qsizetype position) const;

    EditMask mask_;
    QString text_;
    qsizetype selectionStart_ = 0;
    qsizetype selectionLength_ = 0;
};
