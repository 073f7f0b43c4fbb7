#pragma once

#include <QFont>

// The font of every form: "MS Sans Serif" with characters 11 pixels high, or the platform's
// sans-serif at the same height where that face is missing.
QFont FormFont();
