#pragma once

#include "platform/IniFile.h"

#include <QString>

#include <memory>
#include <optional>

// The settings store: "Planimar.ini" in the directory that was current at start (or, for the
// program started from the desktop menu, in the user's configuration directory), each
// application keeping its rounding choice in a section of its own, with the same two keys.
namespace Settings {

// Where the file is kept: in the directory current at start, as from a terminal; or in the
// program's folder of the user's configuration directory, as from the desktop menu, whose
// current directory is the home directory, where the file would be in plain view.
enum class Place { StartDir, UserConfig };

// The triangle calculation's section.
inline const QString Section = QStringLiteral("ReshTreugol");
// Boolean, default true: round to the least precisely typed number; false: to RoundTo.
inline const QString MinToch = QStringLiteral("MinToch");
// Integer, default 0: the fixed number of decimals used when MinToch is false.
inline const QString RoundTo = QStringLiteral("RoundTo");

inline const QString FileName = QStringLiteral("Planimar.ini");

// The current directory, ending in the platform's path separator; nothing when it cannot
// be determined (it was removed, or lies deeper than the path limit).
std::optional<QString> StartDir();

// The program's folder in the user's configuration directory, ending in "/":
// $XDG_CONFIG_HOME/planimar/, or $HOME/.config/planimar/ when XDG_CONFIG_HOME is unset or
// not an absolute path; nothing when HOME is not one either.
std::optional<QString> UserConfigDir();

// The store over StartDir() or UserConfigDir() followed by "Planimar.ini"; touches no file.
// The user's folder is made, for the user alone, by the first write. Without a directory the
// store has no place: it reads the defaults and refuses every write with "Unable to write to
// Planimar.ini", rather than fall back on some other directory.
std::unique_ptr<TIniFile> Open(Place place = Place::StartDir);

// A settings text with the rounding keys of `section` parsed once: for a batch, whose every
// row is solved with the same rounding and reads it again.
TParsedIniFile Parsed(QByteArray content, const QString &section = Section);

// The store's content now, Parsed.
TParsedIniFile Snapshot(const QString &section = Section);

} // namespace Settings
