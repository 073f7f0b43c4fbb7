#pragma once

#include "platform/FormFont.h"

class QWidget;

// Sets a control's font semi-condensed. The forms are laid out for "MS Sans Serif"; a text
// that the wider face standing in for it would cut short at its designed width fits condensed.
void Condense(QWidget &control);

// Gives a form the look all forms share: the form font, and the button-face colour as its
// background.
void ApplyFormLook(QWidget &form);

// Places a window in the middle of the screen it is on.
void CentreOnScreen(QWidget &window);
