#include "settings/Settings.h"

#include <QDir>

namespace Settings {

QString StartDir()
{
    QString dir = QDir::currentPath();
    if (!dir.endsWith(u'/'))
        dir.append(u'/');
    return dir;
}

std::unique_ptr<TIniFile> Open()
{
    return std::make_unique<TIniFile>(StartDir() + FileName);
}

} // namespace Settings
