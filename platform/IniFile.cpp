#include "platform/IniFile.h"
// Placeholder until the INI file is written.
std::int32_t TCustomIniFile::readInteger(const QString &, const QString &, std::int32_t d) const { return d; }
bool TCustomIniFile::readBool(const QString &, const QString &, bool d) const { return d; }
TIniFile::TIniFile(QString path) : path_(std::move(path)) { }
QString TIniFile::readString(const QString &, const QString &, const QString &d) const { return d; }
