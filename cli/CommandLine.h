#pragma once

#include "cli/ReportOptions.h"
#include "cli/Task.h"
#include "triangle/TriangleForm.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A field named on the command line and the text to enter into it (FieldText); for an angle
// in another unit than the field's, the text as given and its radians (AngleValue).
struct FieldArgument
{
    Element element;
    QString text;
    std::optional<Extended> radian {};

    friend bool operator==(const FieldArgument &, const FieldArgument &) = default;
};

// What planimar-solve was asked to do.
struct Invocation
{
    enum class Mode { Help, Version, Solve, Csv };

    Mode mode = Mode::Solve;
    // Solve: the fields in the order given, and JSON in place of the table.
    std::vector<FieldArgument> fields;
    bool json = false;
    // Csv: the file (the standard input when absent) and the delimiter (the default for
    // the decimal separator when absent).
    std::optional<QString> csvFile;
    std::optional<char> delimiter;
    // Csv: the threads that solve rows (the number of cores when absent), and the progress
    // line on the standard error.
    std::optional<int> jobs;
    bool progress = false;
    // Both: what is reported beyond the dialog's texts.
    ReportOptions report;
    // Solve: the file the sketch is written to, and how many times the paint box is enlarged.
    std::optional<QString> sketchFile;
    int sketchScale = DefaultSketchScale;
    // A coordinate task in place of the triangle: its fields as given (in place of `fields`)
    // and the standard deviation of the given coordinates.
    const Task *task = nullptr;
    GivenTexts given;
    std::optional<Extended> pointMillimetres;

    static constexpr int DefaultSketchScale = 4;
    static constexpr int LargestSketchScale = 32;
};

// The arguments after the program name, as UTF-8; raises UsageError for one that is not.
// On Windows they come from the command line, which is UTF-16 there.
QStringList DecodeArguments(int argc, char *argv[]);

// Reads the arguments after the program name; a first argument that names a coordinate task
// reads the rest as that task's (ParseTaskCommandLine), "triangle" as the default's:
//     [--json] [REPORT]... [--sketch FILE [--sketch-scale N]] [FIELD=TEXT]...
//     --csv [FILE] [--delimiter CHAR] [--jobs N] [--progress] [REPORT]...
//     --help | -h
//     --version
// where REPORT is one of --angle-unit UNIT, --second, --extras, --sigma-angle SECONDS and
// --sigma-side MM[+PPM], with the options in any order, and an option's value may also be
// joined to it as --option=VALUE; --help wins over everything else, then --version. Angles are
// read in the unit given, with either decimal separator; a side's "." and "," become the
// locale's decimal separator. Raises
// UsageError for an unknown option or field, a field named twice, an angle text that
// AngleFieldText or AngleValue refuses, --json, --sketch or a field with --csv, --delimiter,
// --jobs or --progress without it, more than one file, a delimiter that is not one ASCII
// character other than the double quote, CR and LF, jobs that are not a whole number from 1
// to MaxJobs, an unknown unit, a standard deviation that is not a decimal number of 0 or
// more, a sketch file named twice and a scale that is not a whole number from 1 to
// LargestSketchScale.
Invocation ParseCommandLine(const QStringList &arguments);

constexpr int MaxJobs = 256;

// The jobs of a CSV batch where none are given: the number of cores.
int DefaultJobs();

// The delimiter of CSV tables where none is given: ";" where the decimal separator is ",",
// else ",".
char DefaultDelimiter();

// The parts of reading a command line that every task shares.

// The argument after the option at i, which it takes as its value; i moves onto it. Raises
// UsageError "<option> needs <what>" at the end of the arguments.
const QString &optionValue(const QStringList &arguments, qsizetype &i, const char *what);
// A standard deviation: a decimal number of 0 or more, with either separator.
Extended deviation(const QString &option, QStringView text);
// Reads the report option at i and its value, moving i onto the value; false for an argument
// that is none.
bool readReportOption(const QStringList &arguments, qsizetype &i, ReportOptions &report);
// The values of --delimiter and --jobs.
char delimiterNamed(const QString &text);
int jobsNamed(const QString &text);

// On the command line a decimal number may take either separator, whatever the locale.
inline constexpr QStringView CommandLineSeparators = u".,";
// A number typed on the command line with either separator, in the locale's, so that a field
// reads it, and counts its decimals, as the dialog does.
QString WithLocaleSeparator(QString text);

// The text of --help.
QString UsageText();

// The text of --version: the program's name and version.
QString VersionText();
