#pragma once

#include "platform/IniFile.h"

#include <QString>

#include <memory>
#include <optional>

// The settings store: "Planimar.ini" in the directory that was current at start. Each
// application keeps its rounding choice in a section of its own, with the same two keys.
namespace Settings {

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

// The store over StartDir() followed by "Planimar.ini"; touches no file. Without a start
// directory the store has no place: it reads the defaults and refuses every write with
// "Unable to write to Planimar.ini", rather than fall back on some other directory.
std::unique_ptr<TIniFile> Open();

// A settings text with the rounding keys of `section` parsed once: for a batch, whose every
// row is solved with the same rounding and reads it again.
TParsedIniFile Parsed(QByteArray content, const QString &section = Section);

// The store's content now, Parsed.
TParsedIniFile Snapshot(const QString &section = Section);

} // namespace Settings
