#include "app/Application.h"

#include <QApplication>
#include <QIcon>

void InitApplication()
{
    // The title goes in as the application name, which is what the display name falls back
    // to: a display name proper would also be appended to the caption of every window.
    QCoreApplication::setApplicationName(ApplicationTitle);
    // The desktop entry installed with the program, so a desktop shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("planimar"));

    QIcon icon;
    icon.addFile(QStringLiteral(":/app/planimar-16.png"));
    icon.addFile(QStringLiteral(":/app/planimar-32.png"));
    QApplication::setWindowIcon(icon);
}
