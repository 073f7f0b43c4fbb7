#include "cli/CommandLine.h"

#include "cli/FieldEntry.h"
#include "cli/OptionNames.h"
#include "cli/TaskRun.h"
#include "cli/UsageError.h"
#include "platform/NumberText.h"
#include "text/InputExcerpt.h"

#include "PlanimarVersion.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace {

using namespace OptionName;

// The options that take a value, which may also be joined to them as --option=VALUE.
// --sigma-xy is a coordinate task's.
const QStringList ValueOptions = { Csv,
                                   Delimiter,
                                   Jobs,
                                   AngleUnitOption,
                                   SigmaAngle,
                                   SigmaSide,
                                   Sketch,
                                   SketchScale,
                                   QStringLiteral("--sigma-xy") };

// The arguments with every --option=VALUE of an option that takes a value split into the
// option and its value, as GNU programs take them.
QStringList withValuesApart(const QStringList &arguments)
{
    QStringList apart;
    for (const QString &argument : arguments) {
        const qsizetype equals = argument.indexOf(u'=');
        if (argument.startsWith(u"--") && equals > 2
            && ValueOptions.contains(QStringView(argument).first(equals))) {
            apart << argument.first(equals) << argument.sliced(equals + 1);
        } else {
            apart << argument;
        }
    }
    return apart;
}

} // namespace

QString WithLocaleSeparator(QString text)
{
    const QChar separator = DecimalSeparator();
    for (QChar &ch : text) {
        if (CommandLineSeparators.contains(ch))
            ch = separator;
    }
    return text;
}

// The argument after the option at i, which it takes as its value; i moves onto it.
const QString &optionValue(const QStringList &arguments, qsizetype &i, const char *what)
{
    if (i + 1 == arguments.size())
        throw UsageError(QStringLiteral("%1 needs %2").arg(arguments[i], QLatin1StringView(what)));
    return arguments[++i];
}

Extended deviation(const QString &option, QStringView text)
{
    QString number = text.trimmed().toString();
    number.replace(u',', u'.');
    const QByteArray digits = number.toLatin1();
    const bool plain = !digits.isEmpty()
        && std::ranges::all_of(digits,
                               [](char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; })
        && digits.count('.') <= 1 && digits != ".";
    Extended value = 0;
    bool inRange = false;
    if (plain) {
        const std::errc error = ExtendedFromChars(digits.begin(), digits.end(), value).ec;
        // Out of range below 1 is a number too small for the extended range, which counts as
        // 0; from 1 up it is too large for any deviation, which must not be read as 0.
        const qsizetype point = digits.indexOf('.');
        const QByteArrayView whole
            = QByteArrayView(digits).first(point < 0 ? digits.size() : point);
        inRange = error == std::errc()
            || (error == std::errc::result_out_of_range
                && std::ranges::all_of(whole, [](char ch) { return ch == '0'; }));
    }
    if (!inRange) {
        throw UsageError(QStringLiteral("%1: \"%2\" is not a decimal number of 0 or more")
                             .arg(option, InputExcerpt(text)));
    }
    return value;
}

static MeasurementAccuracy &accuracyOf(ReportOptions &report)
{
    if (!report.accuracy)
        report.accuracy.emplace();
    return *report.accuracy;
}

bool readReportOption(const QStringList &arguments, qsizetype &i, ReportOptions &report)
{
    const QString &argument = arguments[i];
    if (argument == AngleUnitOption) {
        const QString &name = optionValue(arguments, i, "a unit");
        const std::optional<AngleUnit> unit = AngleUnitNamed(name);
        if (!unit) {
            throw UsageError(
                QStringLiteral("unknown angle unit \"%1\"; the units are dms, deg, gon, rad, dmsd")
                    .arg(InputExcerpt(name)));
        }
        report.angleUnit = *unit;
    } else if (argument == Second) {
        report.second = true;
    } else if (argument == Extras) {
        report.extras = true;
    } else if (argument == SigmaAngle) {
        accuracyOf(report).angleSeconds
            = deviation(argument, optionValue(arguments, i, "seconds of arc"));
    } else if (argument == SigmaSide) {
        const QString &value = optionValue(arguments, i, "millimetres, with +ppm or without");
        const qsizetype plus = value.indexOf(u'+');
        MeasurementAccuracy &accuracy = accuracyOf(report);
        accuracy.sideMillimetres
            = deviation(argument, plus < 0 ? QStringView(value) : QStringView(value).first(plus));
        accuracy.sidePpm = plus < 0 ? 0 : deviation(argument, QStringView(value).sliced(plus + 1));
    } else {
        return false;
    }
    return true;
}

static int sketchScale(const QString &text)
{
    bool whole = false;
    const int scale = text.toInt(&whole);
    if (!whole || scale < 1 || scale > Invocation::LargestSketchScale) {
        throw UsageError(
            QStringLiteral("the sketch scale \"%1\" is not a whole number from 1 to %2")
                .arg(InputExcerpt(text))
                .arg(Invocation::LargestSketchScale));
    }
    return scale;
}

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
                             .arg(InputExcerpt(text)));
    }
    return jobs;
}

namespace {

FieldArgument fieldArgument(const QString &argument, AngleUnit unit)
{
    const qsizetype equals = argument.indexOf(u'=');
    const std::optional<Element> element
        = equals < 0 ? std::nullopt : ElementNamed(QStringView(argument).first(equals));
    if (!element)
        throw UsageError(
            QStringLiteral("unknown argument \"%1\"; see --help").arg(InputExcerpt(argument)));
    try {
        const QString given = argument.sliced(equals + 1);
        if (isAngle(*element) && unit != AngleUnit::Dms)
            return { *element, given, AngleValue(unit, given, CommandLineSeparators) };
        return { *element,
                 FieldText(*element, isAngle(*element) ? given : WithLocaleSeparator(given)) };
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
        if (argument == Csv || readReportOption(arguments, i, invocation.report))
            continue;
        if (argument == Delimiter) {
            invocation.delimiter = delimiterNamed(optionValue(arguments, i, "a character"));
        } else if (argument == Jobs) {
            invocation.jobs = jobsNamed(optionValue(arguments, i, "a number"));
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
    QStringList fieldArguments;
    bool scaled = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == Json) {
            invocation.json = true;
        } else if (argument == Delimiter || argument == Jobs || argument == Progress) {
            throw UsageError(QStringLiteral("%1 goes with --csv").arg(argument));
        } else if (argument == Sketch) {
            if (invocation.sketchFile)
                throw UsageError(QStringLiteral("more than one sketch file"));
            invocation.sketchFile = optionValue(arguments, i, "a file");
        } else if (argument == SketchScale) {
            invocation.sketchScale = sketchScale(optionValue(arguments, i, "a whole number"));
            scaled = true;
        } else if (!readReportOption(arguments, i, invocation.report)) {
            fieldArguments.append(argument);
        }
    }
    if (scaled && !invocation.sketchFile)
        throw UsageError(QStringLiteral("--sketch-scale goes with --sketch"));
    // Every angle is read in the unit, wherever --angle-unit stands.
    for (const QString &argument : std::as_const(fieldArguments)) {
        const FieldArgument field = fieldArgument(argument, invocation.report.angleUnit);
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
#ifdef Q_OS_WIN
    // Windows passes the program its command line in UTF-16; argv holds it in the ANSI code
    // page, where a Cyrillic letter of another code page is already lost.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    wchar_t **const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
#else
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
#endif
    return arguments;
}

Invocation ParseCommandLine(const QStringList &given)
{
    const bool help = given.contains(Help) || given.contains(ShortHelp);
    if (help || given.contains(Version)) {
        Invocation invocation;
        invocation.mode = help ? Invocation::Mode::Help : Invocation::Mode::Version;
        return invocation;
    }
    const QStringList arguments = withValuesApart(given);
    if (!arguments.isEmpty()) {
        if (const Task *task = TaskNamed(arguments.front()))
            return ParseTaskCommandLine(*task, arguments.sliced(1));
    }
    const QStringList triangle = !arguments.isEmpty() && arguments.front() == TriangleTaskName
        ? arguments.sliced(1)
        : arguments;
    return triangle.contains(Csv) ? csvInvocation(triangle) : solveInvocation(triangle);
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
               "Either way of solving also takes the report options below; one triangle also\n"
               "takes --sketch FILE [--sketch-scale N].\n"
               "\n"
               "Solves a plane triangle with the solve command of the triangle dialog's Calculate\n"
               "button and prints what the dialog then shows.\n"
               "\n"
               "FIELD is A, B or C for an angle, a, b or c for a side; a field not named stays\n"
               "empty. An angle TEXT is either the angle field's 12-character text, with \"_\" or "
               "a\n"
               "blank at an empty digit position (\" 30° 15' 20\\\"\", \"1_5° __' __\\\"\"), or "
               "one to\n"
               "three whole numbers of degrees, minutes and seconds, separated by blanks or each\n"
               "closed by its sign ° ' \" (30, \"30 15 20\", \"30°15'20\\\"\"). It is entered as "
               "if\n"
               "typed, so the field's limits apply (at most 180°). A side TEXT is the side "
               "field's\n"
               "text as given, except that \".\" and \",\" both stand for the locale's decimal\n"
               "separator.\n"
               "An option's value may also follow it after \"=\": --angle-unit=deg.\n"
               "\n"
               "Options:\n"
               "  --json            print one line of JSON instead of the table\n"
               "      planimar-solve --json a=3 b=4 c=5\n"
               "  --csv [FILE]      solve one triangle per row of a CSV table read from FILE or\n"
               "                    from the standard input; its header names the columns among\n"
               "                    A, B, C, a, b, c, and the output has the columns\n"
               "                    A,B,C,a,b,c,sum,area,perimeter,message and those the report\n"
               "                    options add, after any other columns of the header, which are\n"
               "                    copied unchanged and may share no name with each other or\n"
               "                    with the output's columns; a row that cannot be read or\n"
               "                    entered is an input error in its message column, keeping\n"
               "                    the other columns it has, and the batch goes on. A blank\n"
               "                    line gives a row of empty cells, so that the rows stay in\n"
               "                    line with the input's (blank lines before the header give\n"
               "                    none). A line, the header's too, may hold at most 1 MB\n"
               "                    (1048576 bytes), a cell 64 KB (65536 bytes)\n"
               "      planimar-solve --csv field-book.csv > results.csv\n"
               "  --delimiter CHAR  the CSV delimiter; \";\" by default where the decimal\n"
               "                    separator is \",\", else \",\"\n"
               "      planimar-solve --csv field-book.csv --delimiter \";\"\n"
               "  --jobs N          solve the rows on up to N threads, the output in the\n"
               "                    input's order; by default as many as the machine has\n"
               "                    cores. A thread starts for each block of rows read, up to\n"
               "                    N, and takes about 0.6 MB more memory\n"
               "      planimar-solve --csv field-book.csv --jobs 1\n"
               "  --progress        show the rows done, the rows per second and the percent of\n"
               "                    the file read on one updating line of the standard error\n"
               "      planimar-solve --csv field-book.csv --progress > results.csv\n"
               "  -h, --help        print this help\n"
               "      planimar-solve --help\n"
               "  --version         print the name and version\n"
               "      planimar-solve --version\n"
               "\n"
               "Report options:\n"
               "  --angle-unit UNIT\n"
               "                    read and write the angles in UNIT: dms (the default, the\n"
               "                    field's text as above), deg (decimal degrees), gon (400 to\n"
               "                    the turn), rad, or dmsd (DDD.MMSS, 30.1520 is 30° 15' 20\").\n"
               "                    A decimal angle goes straight to the solver, not through the\n"
               "                    field: it must lie from 0 to 180° (200 gon), and 0 is an "
               "angle\n"
               "                    not given. The command line takes both \".\" and \",\", a CSV\n"
               "                    cell the decimal separator. Angles are written with 4\n"
               "                    decimals more than the sides in deg and gon, 6 more in rad,\n"
               "                    and to hundredths of a second in dmsd\n"
               "      planimar-solve --angle-unit gon A=33.3333 a=3 b=4\n"
               "  --second          also the other triangle when two sides and an angle opposite\n"
               "                    one of them allow two: a block \"Второй треугольник\", the\n"
               "                    JSON key \"second\", the CSV columns A2,B2,C2,a2,b2,c2,sum2,\n"
               "                    area2,perimeter2; with --extras or a sigma option the other\n"
               "                    triangle's own, in its block, inside \"second\" and in the "
               "CSV\n"
               "                    columns named as the first's with a 2 (ha2, sA2) at the end\n"
               "      planimar-solve --second A=30 a=3 b=4\n"
               "  --extras          also the heights ha hb hc, medians ma mb mc, angle bisectors\n"
               "                    ta tb tc, inradius r, circumradius R, the area by Kahan's\n"
               "                    formula areaKahan, and kind (acute, right or obtuse, and\n"
               "                    equilateral, isosceles or scalene); the JSON key \"extras\"\n"
               "      planimar-solve --extras a=3 b=4 c=5\n"
               "  --sigma-angle SECONDS\n"
               "                    the standard deviation of every given angle, in seconds\n"
               "      planimar-solve --sigma-angle 5 A=50 B=60 c=200.000\n"
               "  --sigma-side MM[+PPM]\n"
               "                    the standard deviation of every given side, MM millimetres\n"
               "                    plus PPM millionths of the side, sides taken in metres; with\n"
               "                    either sigma option the standard deviations of all elements,\n"
               "                    the area and the perimeter are propagated to first order and\n"
               "                    written with two significant digits, angles in seconds: the\n"
               "                    column \"±\", the JSON key \"sigma\", the CSV columns "
               "sA,sB,sC,\n"
               "                    sa,sb,sc,sarea,sperimeter. A warning among the messages says\n"
               "                    when they mean little (\"standard deviations not meaningful:\n"
               "                    the triangle is near degenerate\": a deviation reaches past\n"
               "                    where the triangle stops existing) or cannot be computed (the\n"
               "                    triangle too near degenerate, or a deviation beyond the range\n"
               "                    of numbers, whose cell is left empty)\n"
               "      planimar-solve --sigma-angle 5 --sigma-side 2+2 a=100 b=120 c=150\n"
               "\n"
               "One triangle:\n"
               "  --sketch FILE     write the dialog's sketch to FILE, an SVG picture for a name\n"
               "                    ending in .svg, a PNG image for .png; no display is needed\n"
               "      planimar-solve --sketch triangle.svg a=3 b=4 c=5\n"
               "  --sketch-scale N  enlarge the sketch N times the paint box's 169 x 129 pixels,\n"
               "                    N from 1 to 32, 4 by default\n"
               "      planimar-solve --sketch triangle.png --sketch-scale 8 a=3 b=4 c=5\n"
               "\n"
               "The rounding settings are read from Planimar.ini in the current directory.\n"
               "\n"
               "The locale is the first of LC_ALL, LC_NUMERIC and LANG that is set; its decimal\n"
               "separator (\",\" under ru_RU.UTF-8, \".\" under C) is the one of every number\n"
               "written, and the one a CSV cell must use: a cell is read as the dialog reads a\n"
               "typed text, and the default delimiter is \";\" where the separator is \",\".\n"
               "\n"
               "Exit status: 0 when no message was shown, 1 when one was, 2 on a usage or input\n"
               "error (in a CSV batch: when some row had an input error).\n")
        + TaskHelpText();
}

QString VersionText()
{
    return QStringLiteral("planimar-solve " PLANIMAR_VERSION "\n" PLANIMAR_LICENCE_NOTICE);
}
