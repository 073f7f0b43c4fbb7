#pragma once

#include "platform/FormFont.h"

class QKeyEvent;
class QLabel;
class QWidget;

// Sets a control's font semi-condensed. The forms are laid out for "MS Sans Serif"; a text
// that the wider face standing in for it would cut short at its designed width fits condensed.
void Condense(QWidget &control);

// Sizes a label to its text drawn in the font, condensed as far as it takes to keep the label
// within `width` pixels (FittedFont); the label keeps its position.
void FitLabel(QLabel &label, const QFont &font, int width);

// Gives a form the look all forms share: the form font, and the button-face colour as its
// background.
void ApplyFormLook(QWidget &form);

// Places a window in the middle of the screen it is on.
void CentreOnScreen(QWidget &window);

// Enter presses the push button that has the focus, as on the platform the forms imitate;
// no button of these forms is a default button, so Enter elsewhere presses none. Returns
// whether the key was Enter on a button.
bool PressFocusedButton(const QWidget &form, const QKeyEvent &key);

// Shows the focus frame of the control that has the focus once a key is pressed in the form, as
// the platform does: a form shows no focus frame until the keyboard is used in it, and then
// the user must see which button Enter or Space would press.
void ShowFocusOnFirstKey(QWidget &form);
