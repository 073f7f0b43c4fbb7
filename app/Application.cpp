#include "app/Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void InitApplication()
{
    // The title goes in as the application name, which is what the display name falls back
    // to: a display name proper would also be appended to the caption of every window.
    QCoreApplication::setApplicationName(ApplicationTitle);
    // The desktop entry installed with the program, so a desktop shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("planimar"));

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
