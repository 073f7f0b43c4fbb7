#include "app/StartOptions.h"

#include "PlanimarVersion.h"

StartOptions ReadStartOptions(const QStringList &arguments)
{
    StartOptions options;
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        options.answer = StartOptions::Answer::Help;
    else if (arguments.contains(QStringLiteral("--version")))
        options.answer = StartOptions::Answer::Version;
    for (const QString &argument : arguments) {
        if (argument == QStringLiteral("--desktop"))
            options.settingsPlace = Settings::Place::UserConfig;
        else if (options.refused.isEmpty())
            options.refused = argument;
    }
    return options;
}

QString StartUsageText()
{
    return QStringLiteral(
        "Usage: planimar [--desktop]\n"
        "       planimar --help\n"
        "       planimar --version\n"
        "\n"
        "Starts Planimar, the geodetic calculator for surveyors, in a window of its own.\n"
        "Its application \"Решение треугольника\" solves a plane triangle from any three of\n"
        "its six elements. The interface is Russian; planimar-solve runs the same solve on\n"
        "the command line.\n"
        "\n"
        "  --desktop         keep the rounding settings, Planimar.ini, in\n"
        "                    $XDG_CONFIG_HOME/planimar/ (~/.config/planimar/ when\n"
        "                    XDG_CONFIG_HOME is unset), made on the first save; the desktop\n"
        "                    entry starts Planimar so. Without it Planimar.ini is kept in\n"
        "                    the directory current at start\n"
        "  -h, --help        print this help\n"
        "  --version         print the name, version and licence\n"
        "The toolkit's own options, such as -platform and -style, are taken as well.\n"
        "\n"
        "The locale is the first of LC_ALL, LC_NUMERIC and LANG that is set: its decimal\n"
        "separator (\",\" under ru_RU.UTF-8, \".\" under C) is the one the side fields take\n"
        "and the results are written with.\n");
}

QString StartVersionText()
{
    return QStringLiteral("planimar " PLANIMAR_VERSION "\n" PLANIMAR_LICENCE_NOTICE);
}
