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

TParsedIniFile Parsed(QByteArray content)
{
    return TParsedIniFile(std::move(content), { { Section, MinToch }, { Section, RoundTo } });
}

TParsedIniFile Snapshot()
{
    return Parsed(Open()->content());
}

} // namespace Settings
