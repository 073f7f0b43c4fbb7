#pragma once

#include <QString>
#include <QStringView>

// How a message shows a text it quotes from the input (an argument, a CSV cell, a file
// name), so that a hostile or careless input can neither fill nor drive a terminal: at most
// InputExcerptLength characters, closed with "…" when the text goes on, and each control
// or format character, invisible or worse, and each lone surrogate written as an escape: NUL as \0,
// others below U+0100 as \x and two hex digits (ESC as \x1b), the rest as \u and four (a byte order
// mark as \ufeff) or \U and eight. An escape counts with its full length and is never cut.
inline constexpr qsizetype InputExcerptLength = 60;

QString InputExcerpt(QStringView text);

// The text with each character that InputExcerpt escapes written as its escape, however long
// the text: how a report for the terminal shows a text it echoes from the input.
QString EscapedText(QStringView text);
