#pragma once

#include "PlanimarVersion.h"

#include <QString>

// The application title: it names the program and titles the box in which the last-resort
// handler shows an error that no handler caught.
inline const QString ApplicationTitle = QStringLiteral("Planimar " PLANIMAR_VERSION);

// Gives the running application its title, its icon and the toolkit's texts in Russian; the
// first step after the application object exists.
void InitApplication();
