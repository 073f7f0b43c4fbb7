#pragma once

#include "settings/Settings.h"

#include <QString>
#include <QStringList>

// What planimar was asked on its command line:
//     planimar [--desktop]
//     planimar --help | -h
//     planimar --version
// --help wins over everything else, then --version; both are answered before the toolkit
// looks for a display, and the toolkit's own options (-platform, -style, ...) have been taken
// out of the arguments by the time the others are read.
struct StartOptions
{
    enum class Answer { None, Help, Version };

    Answer answer = Answer::None;
    // --desktop, as the desktop entry starts the program: Planimar.ini in the user's
    // configuration directory rather than in the current one.
    Settings::Place settingsPlace = Settings::Place::StartDir;
    // The first argument that is none of the above; empty when there is none.
    QString refused;
};

StartOptions ReadStartOptions(const QStringList &arguments);

// The texts of --help and --version.
QString StartUsageText();
QString StartVersionText();
