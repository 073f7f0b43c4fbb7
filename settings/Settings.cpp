#include "settings/Settings.h"

#include <QDir>

namespace Settings {

std::optional<QString> StartDir()
{
    QString dir = QDir::currentPath();
    if (dir.isEmpty())
        return std::nullopt;
    if (!dir.endsWith(u'/'))
        dir.append(u'/');
    return dir;
}

std::unique_ptr<TIniFile> Open()
{
    const std::optional<QString> dir = StartDir();
    return std::make_unique<TIniFile>(dir ? TIniFile(*dir + FileName)
                                          : TIniFile::unplaced(FileName));
}

TParsedIniFile Parsed(QByteArray content, const QString &section)
{
    return TParsedIniFile(std::move(content), { { section, MinToch }, { section, RoundTo } });
}

TParsedIniFile Snapshot(const QString &section)
{
    return Parsed(Open()->content(), section);
}

} // namespace Settings
