#pragma once

#include <QFont>

class QWidget;

// The font of every form: "MS Sans Serif" with characters 11 pixels high, or the platform's
// sans-serif at the same height where that face is missing.
QFont FormFont();

// Gives a form the look all forms share: the form font, and the button-face colour as its
// background.
void ApplyFormLook(QWidget &form);

// Places a window in the middle of the screen it is on.
void CentreOnScreen(QWidget &window);
