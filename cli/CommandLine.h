#pragma once

#include "cli/ReportOptions.h"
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

    static constexpr int DefaultSketchScale = 4;
    static constexpr int LargestSketchScale = 32;
};

// The arguments after the program name, as UTF-8; raises UsageError for one that is not.
// On Windows they come from the command line, which is UTF-16 there.
QStringList DecodeArguments(int argc, char *argv[]);

// Reads the arguments after the program name:
//     [--json] [REPORT]... [--sketch FILE [--sketch-scale N]] [FIELD=TEXT]...
//     --csv [FILE] [--delimiter CHAR] [--jobs N] [--progress] [REPORT]...
//     --help
//     --version
// where REPORT is one of --angle-unit UNIT, --second, --extras, --sigma-angle SECONDS and
// --sigma-side MM[+PPM], with the options in any order; --help wins over everything else,
// then --version. Angles are read in the unit given, with either decimal separator. Raises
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

// The text of --help.
QString UsageText();

// The text of --version: the program's name and version.
QString VersionText();
