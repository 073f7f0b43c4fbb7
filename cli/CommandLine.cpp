#include "cli/CommandLine.h"

#include "cli/FieldEntry.h"
#include "cli/UsageError.h"
#include "platform/NumberText.h"
#include "text/InputExcerpt.h"

#include "PlanimarVersion.h"

#include <QStringDecoder>

#include <algorithm>
#include <thread>

namespace {

const QString Help = QStringLiteral("--help");
const QString Version = QStringLiteral("--version");
const QString Json = QStringLiteral("--json");
const QString Csv = QStringLiteral("--csv");
const QString Delimiter = QStringLiteral("--delimiter");
const QString Jobs = QStringLiteral("--jobs");
const QString Progress = QStringLiteral("--progress");

char delimiterNamed(const QString &text)
{
    const bool usable = text.size() == 1 && text[0].unicode() < 0x80 && text[0] != u'"'
        && text[0] != u'\r' && text[0] != u'\n';
    if (!usable) {
        throw UsageError(QStringLiteral("the delimiter \"%1\" is not one ASCII character other "
                                        "than the double quote and the line ends")
                             .arg(InputExcerpt(text)));
    }
    return char(text[0].unicode());
}

int jobsNamed(const QString &text)
{
    bool ok = false;
    const int jobs = text.toInt(&ok);
    if (!ok || jobs < 1 || jobs > MaxJobs) {
        throw UsageError(QStringLiteral("--jobs needs a whole number from 1 to %1, not \"%2\"")
                             .arg(MaxJobs)
                             .arg(text));
    }
    return jobs;
}

FieldArgument fieldArgument(const QString &argument)
{
    const qsizetype equals = argument.indexOf(u'=');
    const std::optional<Element> element
        = equals < 0 ? std::nullopt : ElementNamed(QStringView(argument).first(equals));
    if (!element)
        throw UsageError(
            QStringLiteral("unknown argument \"%1\"; see --help").arg(InputExcerpt(argument)));
    try {
        return { *element, FieldText(*element, argument.sliced(equals + 1)) };
    } catch (const UsageError &error) {
        throw UsageError(ElementName(*element) + QStringLiteral(": ") + error.message());
    }
}

Invocation csvInvocation(const QStringList &arguments)
{
    Invocation invocation;
    invocation.mode = Invocation::Mode::Csv;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == Csv)
            continue;
        if (argument == Delimiter) {
            if (++i == arguments.size())
                throw UsageError(QStringLiteral("--delimiter needs a character"));
            invocation.delimiter = delimiterNamed(arguments[i]);
        } else if (argument == Jobs) {
            if (++i == arguments.size())
                throw UsageError(QStringLiteral("--jobs needs a number"));
            invocation.jobs = jobsNamed(arguments[i]);
        } else if (argument == Progress) {
            invocation.progress = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            throw UsageError(
                QStringLiteral("%1 does not go with --csv").arg(InputExcerpt(argument)));
        } else if (invocation.csvFile) {
            throw UsageError(QStringLiteral("more than one file: \"%1\" and \"%2\"")
                                 .arg(InputExcerpt(*invocation.csvFile), InputExcerpt(argument)));
        } else {
            invocation.csvFile = argument;
        }
    }
    return invocation;
}

Invocation solveInvocation(const QStringList &arguments)
{
    Invocation invocation;
    for (const QString &argument : arguments) {
        if (argument == Json) {
            invocation.json = true;
            continue;
        }
        if (argument == Delimiter || argument == Jobs || argument == Progress)
            throw UsageError(QStringLiteral("%1 goes with --csv").arg(argument));
        const FieldArgument field = fieldArgument(argument);
        const bool named = std::ranges::any_of(
            invocation.fields, [&](const FieldArgument &f) { return f.element == field.element; });
        if (named) {
            throw UsageError(
                QStringLiteral("the field %1 is named twice").arg(ElementName(field.element)));
        }
        invocation.fields.push_back(field);
    }
    return invocation;
}

} // namespace

QStringList DecodeArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        // Stateless, so a sequence cut off at the end counts as an error too; a byte order
        // mark is part of the text like any other character, not dropped.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless
                                   | QStringDecoder::Flag::ConvertInitialBom);
        arguments.append(decoder.decode(QByteArrayView(argv[i])));
        if (decoder.hasError())
            throw UsageError(QStringLiteral("argument %1 is not UTF-8").arg(i));
    }
    return arguments;
}

Invocation ParseCommandLine(const QStringList &arguments)
{
    if (arguments.contains(Help) || arguments.contains(Version)) {
        Invocation invocation;
        invocation.mode
            = arguments.contains(Help) ? Invocation::Mode::Help : Invocation::Mode::Version;
        return invocation;
    }
    return arguments.contains(Csv) ? csvInvocation(arguments) : solveInvocation(arguments);
}

int DefaultJobs()
{
    return std::clamp(int(std::thread::hardware_concurrency()), 1, MaxJobs);
}

char DefaultDelimiter()
{
    return DecimalSeparator() == u',' ? ';' : ',';
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: planimar-solve [--json] [FIELD=TEXT]...\n"
        "       planimar-solve --csv [FILE] [--delimiter CHAR] [--jobs N] [--progress]\n"
        "       planimar-solve --help\n"
        "       planimar-solve --version\n"
        "\n"
        "Solves a plane triangle with the solve command of the triangle dialog's Calculate\n"
        "button and prints what the dialog then shows.\n"
        "\n"
        "FIELD is A, B or C for an angle, a, b or c for a side; a field not named stays\n"
        "empty. An angle TEXT is either the angle field's 12-character text, with \"_\" or a\n"
        "blank at an empty digit position (\" 30° 15' 20\\\"\", \"1_5° __' __\\\"\"), or one to\n"
        "three whole numbers of degrees, minutes and seconds, separated by blanks or each\n"
        "closed by its sign ° ' \" (30, \"30 15 20\", \"30°15'20\\\"\"). It is entered as if\n"
        "typed, so the field's limits apply (at most 180°). A side TEXT is the side field's\n"
        "text as given.\n"
        "\n"
        "  --json            print one line of JSON instead of the table\n"
        "  --csv [FILE]      solve one triangle per row of a CSV table read from FILE or\n"
        "                    from the standard input; its header names the columns among\n"
        "                    A, B, C, a, b, c, and the output has the columns\n"
        "                    A,B,C,a,b,c,sum,area,perimeter,message, after any other\n"
        "                    columns of the header, which are copied unchanged; a row\n"
        "                    that cannot be read or entered is an input error in its\n"
        "                    message column, and the batch goes on. A line may hold at\n"
        "                    most 1 MB (1048576 bytes), a cell 64 KB (65536 bytes)\n"
        "  --delimiter CHAR  the CSV delimiter; \";\" by default where the decimal\n"
        "                    separator is \",\", else \",\"\n"
        "  --jobs N          solve the rows on N threads, the output in the input's\n"
        "                    order; by default as many as the machine has cores\n"
        "  --progress        show the rows done, the rows per second and the percent of\n"
        "                    the file read on one updating line of the standard error\n"
        "  --help            print this help\n"
        "  --version         print the name and version\n"
        "\n"
        "The rounding settings are read from Planimar.ini in the current directory.\n"
        "Exit status: 0 when no message was shown, 1 when one was, 2 on a usage or input\n"
        "error (in a CSV batch: when some row had an input error).\n");
}

QString VersionText()
{
    return QStringLiteral("planimar-solve " PLANIMAR_VERSION "\n");
}
