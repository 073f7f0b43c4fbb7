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

std::optional<QString> UserConfigDir()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(config))
        return QDir::cleanPath(config) + QStringLiteral("/planimar/");
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home) + QStringLiteral("/.config/planimar/");
    return std::nullopt;
}

std::unique_ptr<TIniFile> Open(Place place)
{
    if (place == Place::UserConfig) {
        const std::optional<QString> dir = UserConfigDir();
        return std::make_unique<TIniFile>(dir ? TIniFile::inOwnDirectory(*dir + FileName)
                                              : TIniFile::unplaced(FileName));
    }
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
