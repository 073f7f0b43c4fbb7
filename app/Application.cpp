#include "app/Application.h"

#include "platform/LastResort.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void InitApplication()
{
    // The application name makes the window class, which a desktop matches with the desktop
    // entry's StartupWMClass, so it is the same in every version; the title with its version
    // is the last-resort box's. On Wayland the window names the desktop entry itself, whose
    // name is the AppStream identifier.
    QCoreApplication::setApplicationName(QStringLiteral("planimar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.planimar.planimar"));
    SetApplicationTitle(ApplicationTitle);

    // The toolkit's own texts, such as the commands of an edit field's context menu, in Russian
    // like every other text the user sees. Where the translation is not installed they stay
    // English; nothing else depends on them.
    auto *toolkitTexts = new QTranslator(QCoreApplication::instance());
    if (toolkitTexts->load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkitTexts);

    QIcon icon;
    icon.addFile(QStringLiteral(":/app/planimar-16.png"));
    icon.addFile(QStringLiteral(":/app/planimar-32.png"));
    QApplication::setWindowIcon(icon);
}
