#include "app/StartOptions.h"

#include "PlanimarVersion.h"

#include <algorithm>

namespace {

const QString Desktop = QStringLiteral("--desktop");
const QString Help = QStringLiteral("--help");
const QString ShortHelp = QStringLiteral("-h");
const QString Version = QStringLiteral("--version");

} // namespace

StartOptions ReadStartOptions(const QStringList &arguments)
{
    StartOptions options;
    if (arguments.contains(Help) || arguments.contains(ShortHelp))
        options.answer = StartOptions::Answer::Help;
    else if (arguments.contains(Version))
        options.answer = StartOptions::Answer::Version;
    if (arguments.contains(Desktop))
        options.settingsPlace = Settings::Place::UserConfig;
    const QStringList known = { Desktop, Help, ShortHelp, Version };
    const auto unknown = std::ranges::find_if(
        arguments, [&](const QString &argument) { return !known.contains(argument); });
    if (unknown != arguments.end())
        options.refused = *unknown;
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
