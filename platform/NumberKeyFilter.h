#pragma once

#include <QChar>
#include <QString>

// The key filter of the fields in which decimal numbers are typed: whether a character typed
// into a field with this text may reach it. insertAt is where the character goes (the caret,
// or the start of the selection it replaces) and replaced the length of that selection.
//
// Backspace always passes. A digit or the decimal separator passes when the field's whole
// text with the character appended at its end converts to a number; where the caret stands
// plays no part, so a second separator is dropped wherever it is typed. Every other character
// is dropped, except that with allowMinus one minus passes at the start of a text that has
// none and otherwise converts (or is empty); nothing is typed in front of that minus, and the
// rule for digits and the separator applies to the text behind it.
bool NumberKeyPasses(const QString &text, qsizetype insertAt, qsizetype replaced, QChar key,
                     bool allowMinus);
