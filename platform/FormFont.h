#pragma once

#include <QFont>

// The font of every form: "MS Sans Serif" with characters 11 pixels high, or the platform's
// sans-serif at the same height where that face is missing.
QFont FormFont();

// The font condensed just enough that the text, drawn in it, is at most `width` pixels wide:
// the forms are laid out for "MS Sans Serif", and the face standing in for it is wider. The
// font itself when the text fits already; at most condensed to half its width, where a
// longer text is cut.
QFont FittedFont(QFont font, const QString &text, int width);
