/*
 * Checks the command-line front end. ParseCommandLine turns a QStringList into an Invocation
 * holding a mode, the field arguments in the order typed, output switches, a CSV file and
 * delimiter, report options and sketch settings. When it refuses, it throws a UsageError whose
 * message the refused rows compare word for word. DecodeArguments is checked separately on raw
 * argv bytes, which it turns into QStrings unless they are not UTF-8. Each check draws its rows
 * from a _data function through QTest columns, and the separator check runs once for each decimal
 * separator under a TestLocale scope.
 */
#include "cli/CommandLine.h"
#include "cli/UsageError.h"
#include "platform/NumberText.h"
#include "platform/Real.h"
#include "support/DecimalSeparator.h"

#include <QTest>

using Mode = Invocation::Mode;
using Fields = std::vector<FieldArgument>;
using OptionalText = std::optional<QString>;
using OptionalChar = std::optional<char>;

// QTest columns carry their values in QVariant, so every column type that is not built in must be
// declared a metatype before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(OptionalChar)
Q_DECLARE_METATYPE(ReportOptions)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each _data function first to build named rows, then runs the check of the same
    // name once per row.
    void parsed_data();
    void parsed();
    void refused_data();
    void refused();
    void decodeArguments_data();
    void decodeArguments();
    void reportOptions_data();
    void reportOptions();
    void sketch();
    void sideSeparators_data();
    void sideSeparators();
};

void TestCommandLine::parsed_data()
{
    // The columns mirror the Invocation members that a parse fills: a row gives the arguments and
    // then each expected member.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<bool>("json");
    QTest::addColumn<OptionalText>("file");
    QTest::addColumn<OptionalChar>("delimiter");

    // With no arguments the mode is Solve, with no fields and no output switches.
    QTest::newRow("nothing: the cleared dialog")
        << QStringList() << Mode::Solve << Fields() << false << OptionalText() << OptionalChar();
    // Fields keep their order, so the angle fields' messages come in the order typed.
    QTest::newRow("fields in order, angles as edit texts")
        << QStringList { "b=4", "A=30 15", "--json", "a=3,5" } << Mode::Solve
        << Fields { { b, "4" },
                    { A, "_30° 15' __\"" },
                    { a, QStringLiteral("3") + DecimalSeparator() + u'5' } }
        << true << OptionalText() << OptionalChar();
    // Only the first "=" splits name from text, so "c= -1e5=" gives c the text " -1e5=", with the
    // blank and the trailing sign kept and no number check at this stage.
    QTest::newRow("side text kept as given, equals sign included")
        << QStringList { "c= -1e5=" } << Mode::Solve << Fields { { c, " -1e5=" } } << false
        << OptionalText() << OptionalChar();
    // --help overrides everything else: the field and its text are dropped, leaving no fields,
    // whatever the field holds.
    QTest::newRow("help wins") << QStringList { "A=x", "--help" } << Mode::Help << Fields() << false
                               << OptionalText() << OptionalChar();
    // --version wins over --csv and over a field; the row after next shows --help winning over
    // --version even when --version comes first.
    QTest::newRow("version wins over the rest")
        << QStringList { "--csv", "A=x", "--version" } << Mode::Version << Fields() << false
        << OptionalText() << OptionalChar();
    // -h is the short form of --help and wins in the same way.
    QTest::newRow("short help") << QStringList { "a=3", "-h" } << Mode::Help << Fields() << false
                                << OptionalText() << OptionalChar();
    QTest::newRow("help wins over version")
        << QStringList { "--version", "--help" } << Mode::Help << Fields() << false
        << OptionalText() << OptionalChar();
    // --csv without a file name leaves csvFile empty, which stands for the standard input.
    QTest::newRow("csv from the standard input") << QStringList { "--csv" } << Mode::Csv << Fields()
                                                 << false << OptionalText() << OptionalChar();
    // A bare argument after --csv is the file, and --delimiter takes the next argument as its
    // value, so "\t" is the delimiter even though it comes before --csv.
    QTest::newRow("csv file and delimiter in any order")
        << QStringList { "--delimiter", "\t", "--csv", "in.csv" } << Mode::Csv << Fields() << false
        << OptionalText("in.csv") << OptionalChar('\t');
    // GNU forms: a value joined to its option by "=", which may itself hold "=".
    QTest::newRow("csv file and delimiter after equals signs")
        << QStringList { "--delimiter==", "--csv=in=out.csv" } << Mode::Csv << Fields() << false
        << OptionalText("in=out.csv") << OptionalChar('=');
}

void TestCommandLine::parsed()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QFETCH(Fields, fields);
    QFETCH(bool, json);
    QFETCH(OptionalText, file);
    QFETCH(OptionalChar, delimiter);
    // A UsageError thrown here fails the row, since no row in this table expects a refusal.
    const Invocation invocation = ParseCommandLine(arguments);
    QCOMPARE(invocation.mode, mode);
    QVERIFY(invocation.fields == fields);
    QCOMPARE(invocation.json, json);
    QCOMPARE(invocation.csvFile, file);
    QCOMPARE(invocation.delimiter, delimiter);
}

void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Anything that is neither an option nor a name=text field is refused, with the argument
    // quoted and --help suggested. A field name that is not known, here D, and a name without "="
    // get the same message.
    QTest::newRow("unknown option")
        << QStringList { "--xml" } << "unknown argument \"--xml\"; see --help";
    QTest::newRow("unknown field")
        << QStringList { "D=5" } << "unknown argument \"D=5\"; see --help";
    QTest::newRow("field without text")
        << QStringList { "a" } << "unknown argument \"a\"; see --help";
    // Naming a field twice is refused rather than letting the later value win.
    QTest::newRow("field named twice")
        << QStringList { "a=3", "a=4" } << "the field a is named twice";
    // Angle texts are checked during the parse, unlike side texts: "30,5" fails in the default
    // unit, and the reason names the part that follows the degrees.
    QTest::newRow("angle that is no angle")
        << QStringList { "B=30,5" } << "B: \"30,5\" is not an angle: \",5\" follows the degrees";
    // An option that takes no value refuses a joined "=value", reporting the whole argument as
    // unknown.
    QTest::newRow("value given to an option that takes none")
        << QStringList { "--json=yes" } << "unknown argument \"--json=yes\"; see --help";
    // The joined form "--jobs=" gives an empty value, which is checked against the range 1 to 256
    // and refused, not treated as missing.
    QTest::newRow("empty value after an equals sign")
        << QStringList { "--csv", "--jobs=" }
        << "--jobs needs a whole number from 1 to 256, not \"\"";
    // --json and --csv exclude each other.
    QTest::newRow("json with csv")
        << QStringList { "--csv", "--json" } << "--json does not go with --csv";
    // --csv takes only one file, and both names are quoted in the message.
    QTest::newRow("two files") << QStringList { "--csv", "x.csv", "y.csv" }
                               << "more than one file: \"x.csv\" and \"y.csv\"";
    // --delimiter is refused without --csv, and again when nothing follows it.
    QTest::newRow("delimiter without csv")
        << QStringList { "--delimiter", ";" } << "--delimiter goes with --csv";
    QTest::newRow("delimiter missing")
        << QStringList { "--csv", "--delimiter" } << "--delimiter needs a character";
    // The delimiter must be a single ASCII character other than the double quote and the line
    // ends, which CSV quoting gives a meaning; the message quotes the text that was refused.
    const QString notDelimiter = QStringLiteral("the delimiter \"%1\" is not one ASCII character "
                                                "other than the double quote and the line ends");
    QTest::newRow("delimiter of two characters")
        << QStringList { "--csv", "--delimiter", ";;" } << notDelimiter.arg(";;");
    QTest::newRow("quote as delimiter")
        << QStringList { "--csv", "--delimiter", "\"" } << notDelimiter.arg("\"");
    // Control characters in echoed text are written as \x escapes, so the newline shows as "\x0a".
    QTest::newRow("line end as delimiter")
        << QStringList { "--csv", "--delimiter", "\n" } << notDelimiter.arg("\\x0a");
    // The degree sign is one character but not ASCII, so it is refused too.
    QTest::newRow("non-ASCII delimiter")
        << QStringList { "--csv", "--delimiter", "°" } << notDelimiter.arg("°");
    // A quoted argument neither fills the terminal nor drives it.
    QTest::newRow("long argument cut")
        << QStringList { "x" + QString(100000, u'=') }
        << "unknown argument \"x" + QString(59, u'=') + "…\"; see --help";
    QTest::newRow("terminal escape shown") << QStringList { "\x1b]0;owned\a" }
                                           << "unknown argument \"\\x1b]0;owned\\x07\"; see --help";
    // Echoed texts are cut to 60 characters and an ellipsis: "-" followed by 100 x's shows as "-"
    // and 59 x's, 60 characters in all.
    QTest::newRow("long option with --csv cut")
        << QStringList { "--csv", "-" + QString(100, u'x') }
        << "-" + QString(59, u'x') + "… does not go with --csv";
    // The 61-character name is cut to 60 characters plus "…", while the second name, which holds a
    // NUL, is shown with \0 and not cut.
    QTest::newRow("file names cut")
        << QStringList { "--csv", QString(61, u'f'), QStringLiteral("y\0.csv") }
        << "more than one file: \"" + QString(60, u'f') + "…\" and \"y\\0.csv\"";
    // The whole text and the degrees quoted in the reason are each cut to 60 characters; the rule
    // broken is having more than 3 degree digits.
    QTest::newRow("angle text cut") << QStringList { "A=" + QString(100, u'9') }
                                    << "A: \"" + QString(60, u'9')
            + "…\" is not an angle: the degrees " + QString(60, u'9') + "… have more than 3 digits";
    // The message lists the unit names that are accepted.
    QTest::newRow("unknown unit") << QStringList {
        "--angle-unit", "grad"
    } << "unknown angle unit \"grad\"; the units are dms, deg, gon, rad, dmsd";
    QTest::newRow("unit missing") << QStringList { "--angle-unit" } << "--angle-unit needs a unit";
    // In deg an angle may be at most 180, so 180.5 is refused.
    QTest::newRow("angle beyond its unit") << QStringList { "--angle-unit", "deg", "A=180.5" }
                                           << "A: \"180.5\" is not an angle: it is above 180°";
    // Once a decimal unit is chosen, a DMS text with a space in it is no longer an angle.
    QTest::newRow("DMS text in a decimal unit")
        << QStringList { "--angle-unit", "deg", "A=30 15" }
        << "A: \"30 15\" is not an angle: it is not a decimal number";
    // A sigma must be a plain decimal number of 0 or more, so a sign or a unit suffix is refused.
    QTest::newRow("negative sigma") << QStringList { "--sigma-angle", "-1" }
                                    << "--sigma-angle: \"-1\" is not a decimal number of 0 or more";
    QTest::newRow("sigma with a unit")
        << QStringList { "--sigma-side", "2mm" }
        << "--sigma-side: \"2mm\" is not a decimal number of 0 or more";
    // A number too large for the extended type gets the same message, its text cut to 60
    // characters.
    QTest::newRow("sigma beyond the extended range")
        << QStringList { "--sigma-side", "1" + QString(5000, u'0') }
        << "--sigma-side: \"1" + QString(59, u'0') + "…\" is not a decimal number of 0 or more";
    // --sigma-side is read as a side part, "+", then a ppm part; a trailing "+" leaves the ppm
    // part empty, which the message quotes as "".
    QTest::newRow("ppm missing") << QStringList { "--sigma-side", "2+" }
                                 << "--sigma-side: \"\" is not a decimal number of 0 or more";
    // --sketch cannot go with --csv, may appear only once, and is needed by --sketch-scale.
    QTest::newRow("sketch with csv")
        << QStringList { "--csv", "--sketch", "x.png" } << "--sketch does not go with --csv";
    QTest::newRow("two sketches") << QStringList { "--sketch", "x.png", "--sketch", "y.png" }
                                  << "more than one sketch file";
    QTest::newRow("scale without sketch")
        << QStringList { "--sketch-scale", "2" } << "--sketch-scale goes with --sketch";
    // 0, 33 and 2.5 each fall outside the whole numbers 1 to 32; addRow names each row after its
    // scale.
    for (const char *scale : { "0", "33", "2.5" }) {
        QTest::addRow("sketch scale %s", scale)
            << QStringList { "--sketch", "x.png", "--sketch-scale", scale }
            << QStringLiteral("the sketch scale \"%1\" is not a whole number from 1 to 32")
                   .arg(scale);
    }
}

void TestCommandLine::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    try {
        ParseCommandLine(arguments);
        // Reaching this line means the arguments were accepted, which fails the row.
        QFAIL("accepted");
    } catch (const UsageError &error) {
        // Only UsageError is caught; any other exception escapes the try and fails the test
        // another way.
        QCOMPARE(error.message(), message);
    }
}

void TestCommandLine::decodeArguments_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QString>("error");
    // An empty error marks a row whose argument must decode; when error is set, decoded is unused
    // and error is the exact refusal.
    QTest::newRow("UTF-8") << QByteArray("A=30°") << "A=30°"
                           << "";
    // A byte order mark is a character of the text like any other: dropped, it let
    // "\xEF\xBB\xBF3" pass as the side text "3".
    QTest::newRow("byte order mark at the start kept")
        << QByteArray("\xEF\xBB\xBF"
                      "a=3")
        << QChar(0xfeff) + QStringLiteral("a=3") << "";
    QTest::newRow("byte order mark in the text kept")
        << QByteArray("a=\xEF\xBB\xBF"
                      "3")
        << QStringLiteral("a=") + QChar(0xfeff) + u'3' << "";
    // Arguments are numbered from 1 after the program name, so the third argv entry is "argument
    // 2" in the message.
    QTest::newRow("not UTF-8") << QByteArray("b=\xE9") << ""
                               << "argument 2 is not UTF-8";
    // A lead byte whose sequence is cut off by the end of the argument is refused in the same way.
    QTest::newRow("sequence cut off") << QByteArray("b=\xD0") << ""
                                      << "argument 2 is not UTF-8";
}

void TestCommandLine::decodeArguments()
{
    QFETCH(QByteArray, argument);
    QFETCH(QString, decoded);
    QFETCH(QString, error);
    // argv is built from writable arrays, as main receives it, with the program name at index 0
    // and a null pointer at the end; with argc 3 the name is skipped and two texts come back.
    char program[] = "planimar-solve";
    char first[] = "a=3";
    char *argv[] = { program, first, argument.data(), nullptr };
    try {
        // Decoding runs first. If it throws, the catch compares the message; if it succeeds on a
        // row that expects an error, the QVERIFY fails.
        QCOMPARE(DecodeArguments(3, argv), QStringList({ "a=3", decoded }));
        QVERIFY(error.isEmpty());
    } catch (const UsageError &refusal) {
        QCOMPARE(refusal.message(), error);
    }
}

void TestCommandLine::reportOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ReportOptions>("report");
    QTest::addColumn<Fields>("fields");

    // With no options, ReportOptions keeps its defaults and the side field a carries only its
    // text.
    QTest::newRow("none") << QStringList { "a=3" } << ReportOptions() << Fields { { a, "3" } };
    // The unit applies to every angle wherever it stands; either separator is read.
    QTest::newRow("angles in gons, unit given last")
        << QStringList { "A=50", "B=0,5", "--angle-unit", "gon" }
        << ReportOptions { .angleUnit = AngleUnit::Gon }
        << Fields { { A, "50", 50 * Pi.value() / 200 }, { B, "0,5", 0.5L * Pi.value() / 200 } };
    // dms is the default unit, so naming it changes nothing in ReportOptions. A=30 becomes the
    // dialog's DMS edit text with blank minutes and seconds, and no value in radians.
    QTest::newRow("dms is the field's text")
        << QStringList { "--angle-unit", "dms", "A=30" } << ReportOptions()
        << Fields { { A, "_30° __' __\"" } };
    // --second and --extras are flags that are allowed together with --csv.
    QTest::newRow("second and extras with the csv")
        << QStringList { "--csv", "--second", "--extras" }
        << ReportOptions { .second = true, .extras = true } << Fields();
    // Joined values work as well: "2+1" gives a side sigma of 2 and a ppm of 1, while the angle
    // sigma, the first member, stays 0.
    QTest::newRow("unit and sigma after equals signs")
        << QStringList { "--angle-unit=deg", "--sigma-side=2+1", "A=30" }
        << ReportOptions { .angleUnit = AngleUnit::Deg,
                           .accuracy = MeasurementAccuracy { 0, 2, 1 } }
        << Fields { { A, "30", 30 * Pi.value() / 180 } };
    // Both separators are read in sigma values: "2,5+1.5" gives 2.5 and 1.5, and --sigma-angle 3
    // fills the first member.
    QTest::newRow("both sigmas") << QStringList { "--sigma-side", "2,5+1.5", "--sigma-angle", "3" }
                                 << ReportOptions { .accuracy
                                                    = MeasurementAccuracy { 3, 2.5L, 1.5L } }
                                 << Fields();
    // A value too small for the extended type becomes 0 and is not refused, unlike the value that
    // is too large among the refused rows.
    QTest::newRow("sigma below the extended range")
        << QStringList { "--sigma-angle", "0." + QString(5000, u'0') + "1" }
        << ReportOptions { .accuracy = MeasurementAccuracy { 0, 0, 0 } } << Fields();
    // Without "+", the ppm part is 0.
    QTest::newRow("side without ppm")
        << QStringList { "--sigma-side", "2" }
        << ReportOptions { .accuracy = MeasurementAccuracy { 0, 2, 0 } } << Fields();
}

void TestCommandLine::reportOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(ReportOptions, report);
    QFETCH(Fields, fields);
    const Invocation invocation = ParseCommandLine(arguments);
    QVERIFY(invocation.report == report);
    QVERIFY(invocation.fields == fields);
}

void TestCommandLine::sketch()
{
    const Invocation plain = ParseCommandLine({ "--sketch", "out.svg" });
    QCOMPARE(plain.sketchFile, OptionalText("out.svg"));
    // The scale is 4 when --sketch-scale is not given.
    QCOMPARE(plain.sketchScale, 4);
    // The scale may come before --sketch, and 32, the top of the range, is accepted; both .svg and
    // .png names are taken.
    const Invocation scaled = ParseCommandLine({ "--sketch-scale", "32", "--sketch", "out.png" });
    QCOMPARE(scaled.sketchScale, 32);
}

void TestCommandLine::sideSeparators_data()
{
    QTest::addColumn<QChar>("separator");
    // The check runs once per decimal separator, so the same command line is parsed under both.
    QTest::newRow("C locale") << QChar(u'.');
    QTest::newRow("Russian locale") << QChar(u',');
}

// A side takes either separator on the command line, entered as the locale's, so that the
// side field reads it and counts its decimals as the dialog's; a second separator stays one
// too, for the field to refuse. An angle keeps its text.
void TestCommandLine::sideSeparators()
{
    QFETCH(QChar, separator);
    const TestLocale::SeparatorScope scope(separator);
    // local rewrites an expected text into the row's separator, so one set of expectations serves
    // both rows.
    const auto local = [&](const char *text) {
        return TestLocale::withSeparator(QString::fromUtf8(text), separator);
    };
    const Invocation invocation
        = ParseCommandLine({ "a=200.000", "b=4,5", "c=1.2,3", "--angle-unit", "deg", "A=0,5" });
    QVERIFY(invocation.fields
            == Fields({ { a, local("200.000") },
                        { b, local("4.5") },
                        { c, local("1.2.3") },
                        { A, "0,5", 0.5L * Pi.value() / 180 } }));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
