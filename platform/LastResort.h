#pragma once

#include <QString>

#include <functional>

// The application title, which titles the last-resort box; the application display name until one
// is set. It is no name of the toolkit's: the application name also makes the window class,
// which stays the same from one version to the next.
void SetApplicationTitle(const QString &title);

// Runs an event handler. An error that escapes it goes to the application's last-resort
// handler: a modal error box titled with the application title shows the error's message
// closed with a full stop, and the program goes on.
// Memory that runs out in the handler is shown the same way as "Out of memory.". Errors
// must not travel through Qt's own frames, so every handler that can raise one is entered
// through here.
void RunEventHandler(const std::function<void()> &handler);

// The last-resort box for memory that ran out where no handler could take it, before the
// program ends: it says "Out of memory." as an event handler's box would.
void ShowOutOfMemory();
