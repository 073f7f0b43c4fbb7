// planimar-solve run as a program: arguments and standard input in, standard output, standard
// error and exit status out, each run in a working directory of its own, where the settings
// file is looked for.
//
// Another build of the program, such as the Windows one under Wine, runs the same cases when
// PLANIMAR_SOLVE_COMMAND names it (a command line: the program and any words before the
// arguments). With PLANIMAR_SOLVE_TRANSCRIPT naming a file, each run appends one line to it:
// the case, the arguments (a temporary folder's own name left out), the exit status and the
// SHA-256 of the outputs, so that the transcripts of two builds can be compared line for line.

#include "PlanimarSolvePath.h"
#include "support/FileTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Locale { C, Russian };

struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

struct Setup
{
    Locale locale = Locale::C;
    QByteArray input {};
    QByteArray settings {};
    // A file of the working directory, name and content.
    QString fileName {};
    QByteArray file {};
    // Makes whatever else the working directory needs.
    std::function<void(const QDir &)> prepare {};
    // Where the standard output goes instead of back to the test.
    QString outputFile {};
};

// Starts the program under test with the arguments; or, given a shell, the shell with the
// arguments followed by the words of the program's command.
void start(QProcess &process, const QStringList &arguments, const QString &shell = {})
{
    QStringList command = QProcess::splitCommand(qEnvironmentVariable("PLANIMAR_SOLVE_COMMAND"));
    if (command.isEmpty())
        command = QStringList { QStringLiteral(PLANIMAR_SOLVE) };
    if (!shell.isEmpty()) {
        process.start(shell, arguments + command);
        return;
    }
    const QString program = command.takeFirst();
    process.start(program, command + arguments);
}

// The text with a temporary folder's own name, which differs from run to run, as TEMPORARY:
// the transcript leaves it out of the arguments and of the outputs that quote it.
QByteArray steady(QByteArray text)
{
    static const QByteArray name("tst_planimarsolve-");
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at)) {
        qsizetype end = at + name.size();
        while (end < text.size() && (std::isalnum(uchar(text[end])) || text[end] == '_'))
            ++end;
        text.replace(at, end - at, "TEMPORARY");
    }
    return text;
}

void appendToTranscript(const QStringList &arguments, const Run &result)
{
    const QString path = qEnvironmentVariable("PLANIMAR_SOLVE_TRANSCRIPT");
    if (path.isEmpty())
        return;
    const auto sha256 = [](const QByteArray &bytes) {
        return QCryptographicHash::hash(steady(bytes), QCryptographicHash::Sha256).toHex();
    };
    QFile transcript(path);
    if (!transcript.open(QIODevice::Append))
        qFatal("cannot write %s", qPrintable(path));
    transcript.write(QByteArray(QTest::currentTestFunction()) + '/'
                     + (QTest::currentDataTag() ? QTest::currentDataTag() : "") + ' '
                     + steady(arguments.join(u' ').toUtf8()).toPercentEncoding(" =,.:/-")
                     + " status " + QByteArray::number(result.status) + " out " + sha256(result.out)
                     + " err " + sha256(result.err) + '\n');
}

Run run(const QStringList &arguments, const Setup &setup = {})
{
    QTemporaryDir dir;
    const auto writeFile = [&](const QString &name, const QByteArray &content) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    };
    if (!setup.settings.isEmpty())
        writeFile(QStringLiteral("Planimar.ini"), setup.settings);
    if (!setup.fileName.isEmpty())
        writeFile(setup.fileName, setup.file);
    if (setup.prepare)
        setup.prepare(QDir(dir.path()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE" })
        environment.remove(QString::fromLatin1(name));
    // The Russian locale by LANG alone, as a desktop session sets it; it need not be
    // generated on this machine for Qt to report its separator.
    if (setup.locale == Locale::C)
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    else
        environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));

    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setProcessEnvironment(environment);
    if (!setup.outputFile.isEmpty())
        process.setStandardOutputFile(setup.outputFile);
    start(process, arguments);
    process.write(setup.input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("planimar-solve did not finish: %s", qPrintable(process.errorString()));
    const Run result { process.exitCode(), process.readAllStandardOutput(),
                       process.readAllStandardError() };
    appendToTranscript(arguments, result);
    return result;
}

using Prepare = std::function<void(const QDir &)>;

const QByteArray StoredSettings = "[ReshTreugol]\nMinToch=0\nRoundTo=3\n";

// Settings followed by bytes of no meaning, the same on every run.
QByteArray garbageAfterSettings(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(42);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes.replace(0, StoredSettings.size(), StoredSettings);
}

const QByteArray DefaultSketch = R"("sketch":{"c":10,"b":10,"A":1.0471975511965979}})";

} // namespace

class TestPlanimarSolve : public QObject
{
    Q_OBJECT

private slots:
    void help();
    void version();
    void json_data();
    void json();
    void table();
    void usageError();
    void readsSettingsOfWorkingDirectory_data();
    void readsSettingsOfWorkingDirectory();
    void faultySettingsFile_data();
    void faultySettingsFile();
    void fullOutput_data();
    void fullOutput();
    void csvBatchGoesOnAfterBadRow();
    void csvProgress();
    void csvOutputRefused();
    void csvClosedOutputEndsBatch();
    void csvUnderRussianLocale();
    void csvUnreadableFile();
    void helpDescribesEveryOption();
    void helpExamplesRunInEitherLocale();
    void sameTriangleInEveryUnit_data();
    void sameTriangleInEveryUnit();
    void angleRefusedInItsUnit();
    void kindInEveryUnit();
    void radiansReadBack();
    void echoedInputQuotedInTheTable();
    void endlessHeaderRefused();
    void secondTriangleJson();
    void secondTriangleWithItsOwnReports();
    void doubtfulStandardDeviations_data();
    void doubtfulStandardDeviations();
    void doubtfulStandardDeviationsInEveryForm();
    void tableWithEveryReport();
    void csvWithEveryReport();
    void sketchFile();
    void sketchFileNotWritten();
    void sketchOfFlatTriangle();
    void noSketchOfUnsolvedTriangle();
    void sketchNeverReplacesFifo();
};

void TestPlanimarSolve::help()
{
    const Run result = run({ QStringLiteral("--help") });
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.startsWith("Usage: planimar-solve [--json] [FIELD=TEXT]...\n"));
    QCOMPARE(result.err, QByteArray());
}

void TestPlanimarSolve::version()
{
    const Run result = run({ QStringLiteral("--version") });
    QCOMPARE(result.status, 0);
    const QList<QByteArray> lines = result.out.split('\n');
    QCOMPARE(lines.value(0), "planimar-solve 1.00");
    QCOMPARE(lines.value(1), "Copyright (C) 2026 Planimar maintainers");
    QVERIFY(lines.value(2).startsWith("License GPLv3+: GNU GPL version 3 or later"));
    QCOMPARE(result.err, QByteArray());
}

void TestPlanimarSolve::json_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Locale>("locale");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("status");

    // The whole dialog state after a success, exactly.
    QTest::newRow("3-4-5")
        << QStringList { "--json", "a=3", "b=4", "c=5" } << Locale::C
        << QByteArray(
               R"({"fields":{"A":"_36° 52' 12\"","B":"_53° 07' 48\"","C":"_90° 00' 00\"",)"
               R"("a":"3","b":"4","c":"5"},"sum":"180° 00' 00\"","area":"6","perimeter":"12",)"
               R"("messages":[],"sketch":{"c":5,"b":4,"A":0.6435011087932844}})")
        << 0;
    // The angle field's own message while its text is set; its rewrite keeps the minutes.
    QTest::newRow("angle field error")
        << QStringList { "--json", "A=181 30" } << Locale::C
        << QByteArray(R"({"fields":{"A":"___° 30' __\"","B":"___° __' __\"","C":"___° __' __\"",)"
                      R"("a":"","b":"","c":""},"sum":"","area":"","perimeter":"","messages":[)"
                      R"({"kind":"error","text":"Значение угла более 180°!"},)"
                      R"({"kind":"error","text":"Недостаточно данных!"}],)")
            + DefaultSketch
        << 1;
    // The solve command's error, its carriage return escaped.
    QTest::newRow("solver error")
        << QStringList { "--json", "A=60", "B=60", "C=60" } << Locale::C
        << QByteArray(R"({"fields":{"A":"_60° __' __\"","B":"_60° __' __\"","C":"_60° __' __\"",)"
                      R"("a":"","b":"","c":""},"sum":"","area":"","perimeter":"","messages":[)"
                      R"({"kind":"error","text":"Введены значения трех углов треугольника.\r)"
                      R"(Для решения треугольника необходимо ввести сторону!"}],)")
            + DefaultSketch
        << 1;
    QTest::newRow("warning")
        << QStringList { "--json", "A=30", "B=40", "C=50", "a=-5" } << Locale::C
        << QByteArray(R"({"fields":{"A":"_30° __' __\"","B":"_40° __' __\"","C":"_50° __' __\"",)"
                      R"("a":"-5","b":"","c":""},"sum":"","area":"","perimeter":"","messages":[)"
                      R"({"kind":"warning","text":"Решение не найдено!"}],)")
            + DefaultSketch
        << 1;
    // A conversion error escapes the command: the last-resort text with its full stop.
    QTest::newRow("error through the last-resort handler")
        << QStringList { "--json", "a=12,5.1", "b=3", "c=4" } << Locale::C
        << QByteArray(
               R"({"fields":{"A":"___° __' __\"","B":"___° __' __\"","C":"___° __' __\"",)"
               R"("a":"12.5.1","b":"3","c":"4"},"sum":"","area":"","perimeter":"","messages":[)"
               R"({"kind":"error","text":"'12.5.1' is not a valid floating point value."}],)")
            + DefaultSketch
        << 1;
    // The decimal separator follows the locale, read from the environment with no
    // application object.
    QTest::newRow("point under the C locale")
        << QStringList { "--json", "a=3.25", "b=4.5", "c=5.125" } << Locale::C
        << QByteArray(R"({"fields":{"A":"_38° 47' 16\"","B":"_60° 09' 18\"","C":"_81° 03' 26\"",)"
                      R"("a":"3.2","b":"4.5","c":"5.1"},"sum":"180° 00' 00\"","area":"7.2",)"
                      R"("perimeter":"12.9","messages":[],)"
                      R"("sketch":{"c":5.125,"b":4.5,"A":0.6769745408910169}})")
        << 0;
    // On the command line a side takes either separator: it used to fail under the Russian
    // locale with "'3.25' is not a valid floating point value".
    QTest::newRow("point under a Russian locale")
        << QStringList { "--json", "a=3.25", "b=4,5", "c=5.125" } << Locale::Russian
        << QByteArray(R"({"fields":{"A":"_38° 47' 16\"","B":"_60° 09' 18\"","C":"_81° 03' 26\"",)"
                      R"("a":"3,2","b":"4,5","c":"5,1"},"sum":"180° 00' 00\"","area":"7,2",)"
                      R"("perimeter":"12,9","messages":[],)"
                      R"("sketch":{"c":5.125,"b":4.5,"A":0.6769745408910169}})")
        << 0;
    QTest::newRow("comma under the C locale")
        << QStringList { "--json", "a=3,25", "b=4.5", "c=5,125" } << Locale::C
        << QByteArray(R"({"fields":{"A":"_38° 47' 16\"","B":"_60° 09' 18\"","C":"_81° 03' 26\"",)"
                      R"("a":"3.2","b":"4.5","c":"5.1"},"sum":"180° 00' 00\"","area":"7.2",)"
                      R"("perimeter":"12.9","messages":[],)"
                      R"("sketch":{"c":5.125,"b":4.5,"A":0.6769745408910169}})")
        << 0;
    QTest::newRow("comma under a Russian locale")
        << QStringList { "--json", "a=3,25", "b=4,5", "c=5,125" } << Locale::Russian
        << QByteArray(R"({"fields":{"A":"_38° 47' 16\"","B":"_60° 09' 18\"","C":"_81° 03' 26\"",)"
                      R"("a":"3,2","b":"4,5","c":"5,1"},"sum":"180° 00' 00\"","area":"7,2",)"
                      R"("perimeter":"12,9","messages":[],)"
                      R"("sketch":{"c":5.125,"b":4.5,"A":0.6769745408910169}})")
        << 0;
}

void TestPlanimarSolve::json()
{
    QFETCH(QStringList, arguments);
    QFETCH(Locale, locale);
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    const Run result = run(arguments, { .locale = locale });
    QCOMPARE(result.out, json + '\n');
    QCOMPARE(result.status, status);
    QCOMPARE(result.err, QByteArray());
}

void TestPlanimarSolve::table()
{
    const Run result = run({ "A=60", "B=60", "C=60" });
    // The box's line break as a new line under the message, not a carriage return that
    // a terminal would write over.
    QCOMPARE(result.out,
             QByteArray("Угол \"A\"                   _60° __' __\"\n"
                        "Угол \"B\"                   _60° __' __\"\n"
                        "Угол \"C\"                   _60° __' __\"\n"
                        "Сторона \"a\"\n"
                        "Сторона \"b\"\n"
                        "Сторона \"c\"\n"
                        "Сумма углов треугольника:\n"
                        "Площадь треугольника:\n"
                        "Периметр треугольника:\n"
                        "Эскиз:                     c = 10, b = 10, A = 1.0471975511965979\n"
                        "Ошибка: Введены значения трех углов треугольника.\n"
                        "        Для решения треугольника необходимо ввести сторону!\n"));
    QCOMPARE(result.status, 1);
}

void TestPlanimarSolve::usageError()
{
    const Run result = run({ "--json", "a=3", "A=30x" });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err,
             QByteArray("planimar-solve: A: \"30x\" is not an angle: \"x\" follows the degrees\n"));
    const Run jobs = run({ "--csv", "--jobs", "0" });
    QCOMPARE(jobs.status, 2);
    QCOMPARE(jobs.err,
             QByteArray("planimar-solve: --jobs needs a whole number from 1 to 256, not \"0\"\n"));
}

void TestPlanimarSolve::readsSettingsOfWorkingDirectory_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("one triangle")
        << QStringList { "--json", "a=5", "b=5", "c=5" } << QByteArray()
        << QByteArray(R"({"fields":{"A":"_60° 00' 00\"","B":"_60° 00' 00\"","C":"_60° 00' 00\"",)"
                      R"("a":"5.000","b":"5.000","c":"5.000"},"sum":"180° 00' 00\"",)"
                      R"("area":"10.825","perimeter":"15.000","messages":[],)"
                      R"("sketch":{"c":5,"b":5,"A":1.0471975511965979}})"
                      "\n");
    QTest::newRow("csv batch")
        << QStringList { "--csv" } << QByteArray("a,b,c\n5,5,5\n")
        << QByteArray("A,B,C,a,b,c,sum,area,perimeter,message\n"
                      R"("60° 00' 00""","60° 00' 00""","60° 00' 00""",5.000,5.000,5.000,)"
                      R"("180° 00' 00""",10.825,15.000,)"
                      "\n");
}

void TestPlanimarSolve::readsSettingsOfWorkingDirectory()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const Run result
        = run(arguments, { .input = input, .settings = "[ReshTreugol]\nMinToch=0\nRoundTo=3\n" });
    QCOMPARE(result.out, output);
    QCOMPARE(result.status, 0);
}

void TestPlanimarSolve::faultySettingsFile_data()
{
    QTest::addColumn<Prepare>("prepare");
    // Whether the stored settings (three decimals) are read, or the defaults.
    QTest::addColumn<bool>("read");
    const auto file = [](const QByteArray &bytes) {
        return [bytes](const QDir &dir) {
            QFile file(dir.filePath(QStringLiteral("Planimar.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        };
    };
    const auto link = [](const QString &target) {
        return [target](const QDir &dir) {
            QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("Planimar.ini"))));
        };
    };
    QTest::newRow("directory") << Prepare([](const QDir &dir) {
        QVERIFY(dir.mkdir(QStringLiteral("Planimar.ini")));
    }) << false;
    // It used to hang.
    QTest::newRow("FIFO") << Prepare([](const QDir &dir) {
        QVERIFY(
            ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Planimar.ini"))).constData(),
                     0600)
            == 0);
    }) << false;
    QTest::newRow("dangling link") << Prepare(link(QStringLiteral("missing.ini"))) << false;
    // It used to read until memory ran out.
    QTest::newRow("link to /dev/zero") << Prepare(link(QStringLiteral("/dev/zero"))) << false;
    QTest::newRow("100 MB of binary garbage")
        << Prepare(file(garbageAfterSettings(100 << 20))) << false;
    QTest::newRow("binary garbage within the size limit")
        << Prepare(file(garbageAfterSettings(10000))) << true;
    QTest::newRow("byte order mark") << Prepare(file("\xEF\xBB\xBF" + StoredSettings)) << true;
    if (::geteuid() != 0) {
        QTest::newRow("unreadable") << Prepare([&](const QDir &dir) {
            file(StoredSettings)(dir);
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("Planimar.ini")),
                                          QFile::WriteOwner));
        }) << false;
    }
}

// Whatever stands at the settings path, both modes read the settings it holds or the
// defaults, at once.
void TestPlanimarSolve::faultySettingsFile()
{
    QFETCH(Prepare, prepare);
    QFETCH(bool, read);
    const Run one = run({ "--json", "a=5", "b=5", "c=5" }, { .prepare = prepare });
    QCOMPARE(one.out,
             read ? R"({"fields":{"A":"_60° 00' 00\"","B":"_60° 00' 00\"","C":"_60° 00' 00\"",)"
                    R"("a":"5.000","b":"5.000","c":"5.000"},"sum":"180° 00' 00\"",)"
                    R"("area":"10.825","perimeter":"15.000","messages":[],)"
                    R"("sketch":{"c":5,"b":5,"A":1.0471975511965979}})"
                    "\n"
                  : R"({"fields":{"A":"_60° 00' 00\"","B":"_60° 00' 00\"","C":"_60° 00' 00\"",)"
                    R"("a":"5","b":"5","c":"5"},"sum":"180° 00' 00\"","area":"11",)"
                    R"("perimeter":"15","messages":[],)"
                    R"("sketch":{"c":5,"b":5,"A":1.0471975511965979}})"
                    "\n");
    QCOMPARE(one.status, 0);
    const Run batch = run({ "--csv" }, { .input = "a,b,c\n5,5,5\n", .prepare = prepare });
    QCOMPARE(batch.out,
             "A,B,C,a,b,c,sum,area,perimeter,message\n"
             R"("60° 00' 00""","60° 00' 00""","60° 00' 00""",)"
                 + QByteArray(read ? "5.000,5.000,5.000,\"180° 00' 00\"\"\",10.825,15.000,\n"
                                   : "5,5,5,\"180° 00' 00\"\"\",11,15,\n"));
    QCOMPARE(batch.status, 0);
}

void TestPlanimarSolve::fullOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList { "--help" };
    QTest::newRow("table") << QStringList { "a=3", "b=4", "c=5" };
    QTest::newRow("JSON") << QStringList { "--json", "a=3", "b=4", "c=5" };
}

// An output that cannot be written is an error, never a success.
void TestPlanimarSolve::fullOutput()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments, { .outputFile = "/dev/full" });
    QCOMPARE(result.err,
             QByteArray("planimar-solve: cannot write the output: No space left on device\n"));
    QCOMPARE(result.status, 2);
}

void TestPlanimarSolve::csvBatchGoesOnAfterBadRow()
{
    const QByteArray input = "A, a ,b,c\n"
                             ",3,4,5\n"
                             "\"30°15'\",3,4,\n"
                             "\n"
                             ",\"1,5\",2,\"3\"\n"
                             ",3,4\n"
                             ",6,8,10\n";
    const QByteArray solved(
        "A,B,C,a,b,c,sum,area,perimeter,message\n"
        R"("36° 52' 12""","53° 07' 48""","90° 00' 00""",3,4,5,"180° 00' 00""",6,12,)"
        "\n"
        R"("30° 15'   ""","42° 11' 54""","107° 33' 06""",3,4,6,"180° 00' 00""",6,13,)"
        "\n"
        // The blank line's row.
        ",,,,,,,,,\n"
        R"("°   '   ""","°   '   ""","°   '   ""","1,5",2,3,,,,)"
        R"("'1,5' is not a valid floating point value.")"
        "\n"
        R"(,,,,,,,,,"input error: line 6: the row has 3 cells, the header names 4 columns")"
        "\n"
        R"("36° 52' 12""","53° 07' 48""","90° 00' 00""",6,8,10,"180° 00' 00""",24,24,)"
        "\n");
    // Alike on one thread and on several.
    for (const char *jobs : { "1", "3" }) {
        const Run result = run({ "--csv", "--jobs", jobs }, { .input = input });
        QCOMPARE(result.out, solved);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.status, 2);
    }
}

void TestPlanimarSolve::csvProgress()
{
    // Asked for, it shows even where the standard error is no terminal; its last state stays.
    const Run result = run({ "--csv", "in.csv", "--progress" },
                           { .fileName = "in.csv", .file = "a,b,c\n3,4,5\n6,8,10\n" });
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out.count('\n'), 3);
    QVERIFY2(result.err.startsWith('\r') && result.err.endsWith(", 100%\n"), result.err);
    QVERIFY2(result.err.contains("\r2 rows, "), result.err);
}

void TestPlanimarSolve::csvOutputRefused()
{
    // A full disk: the batch stops with a message, never with success.
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    start(process, { "--csv" });
    process.write("a,b,c\n3,4,5\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("planimar-solve: cannot write the output: No space left on device\n"));
}

void TestPlanimarSolve::csvClosedOutputEndsBatch()
{
    // A reader that has seen enough closes the pipe: the batch ends at its next write,
    // quietly, by the signal, rather than solving the rest of a long table.
    QTemporaryDir dir;
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    start(shell,
          { "-c",
            "{ echo a,b,c; yes 3,4,5 | head -n 300000; } > in.csv; \"$0\" \"$@\" --csv in.csv "
            "2> err.txt | head -n 1; echo \"${PIPESTATUS[0]}\"; cat err.txt" },
          QStringLiteral("bash"));
    QVERIFY(shell.waitForFinished(120000));
    QCOMPARE(shell.readAllStandardOutput(),
             QByteArray("A,B,C,a,b,c,sum,area,perimeter,message\n141\n"));
}

void TestPlanimarSolve::csvUnderRussianLocale()
{
    // The comma separates decimals, so the semicolon separates cells.
    const Run result = run({ "--csv", "in.csv" },
                           { .locale = Locale::Russian,
                             .fileName = "in.csv",
                             .file = "a;b;c\n3,25;4,5;5,125\n10;2;3\n" });
    const QByteArray solved(
        "A;B;C;a;b;c;sum;area;perimeter;message\n"
        R"("38° 47' 16""";"60° 09' 18""";"81° 03' 26""";3,2;4,5;5,1;"180° 00' 00""";)"
        "7,2;12,9;\n"
        R"("°   '   """;"°   '   """;"°   '   """;10;2;3;;;;Не решаемый треугольник!)"
        "\n");
    QCOMPARE(result.out, solved);
    QCOMPARE(result.status, 1);
}

void TestPlanimarSolve::csvUnreadableFile()
{
    const Run result = run({ "--csv", "missing.csv" });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(
        result.err,
        QByteArray("planimar-solve: cannot read \"missing.csv\": No such file or directory\n"));
}

void TestPlanimarSolve::helpDescribesEveryOption()
{
    const QList<QByteArray> lines = run({ QStringLiteral("--help") }).out.split('\n');
    for (const char *option :
         { "--json", "--csv", "--delimiter", "--help", "--angle-unit", "--second", "--extras",
           "--sigma-angle", "--sigma-side", "--sketch", "--sketch-scale" }) {
        const QByteArray name = QByteArray(option) + ' ';
        // Behind its short form, if it has one ("-h, --help").
        static const QRegularExpression described(QStringLiteral("^  (-[a-z], )?(--[-a-z]+)( |$)"));
        QVERIFY2(std::ranges::any_of(lines,
                                     [&](const QByteArray &line) {
                                         return described.match(QString::fromUtf8(line)).captured(2)
                                             == QLatin1StringView(option);
                                     }),
                 option);
        // One example each, a command line of its own.
        QVERIFY2(std::ranges::any_of(lines,
                                     [&](const QByteArray &line) {
                                         return line.startsWith("      planimar-solve ")
                                             && (line + ' ').contains(' ' + name);
                                     }),
                 option);
    }
}

// The help's examples of one triangle, as a user copies them into a Russian session too: the
// sigma example's side "200.000" used to be refused there.
void TestPlanimarSolve::helpExamplesRunInEitherLocale()
{
    const QList<QByteArray> lines = run({ QStringLiteral("--help") }).out.split('\n');
    int examples = 0;
    for (const QByteArray &line : lines) {
        const QString example = QString::fromUtf8(line.trimmed());
        if (!line.startsWith("      planimar-solve ") || example.contains(u'"')
            || example.contains(QStringLiteral("--csv"))
            || example.contains(QStringLiteral("--sketch")))
            continue;
        const QStringList arguments = example.split(u' ').mid(1);
        for (const Locale locale : { Locale::C, Locale::Russian }) {
            const Run result = run(arguments, { .locale = locale });
            QVERIFY2(result.status == 0 && result.err.isEmpty(),
                     qPrintable(example + u'\n' + QString::fromUtf8(result.out + result.err)));
        }
        ++examples;
    }
    QVERIFY(examples >= 5);
}

void TestPlanimarSolve::sameTriangleInEveryUnit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("C");
    QTest::addColumn<QString>("sum");

    // A = 30°, B = 45° 30', c = 10.00: a given angle keeps the text it was given as, the
    // computed one and the sum take 4 decimals more than the sides in deg and gon, 6 in rad.
    QTest::newRow("dms") << QStringList { "A=30", "B=45 30" } << "104° 30' 00\""
                         << "180° 00' 00\"";
    QTest::newRow("deg") << QStringList { "--angle-unit", "deg", "A=30", "B=45,5" } << "104.500000"
                         << "180.000000";
    QTest::newRow("gon") << QStringList { "--angle-unit", "gon", "A=33.333333333333333333",
                                          "B=50.555555555555555556" }
                         << "116.111111"
                         << "200.000000";
    QTest::newRow("rad") << QStringList { "--angle-unit", "rad", "A=0.52359877559829887308",
                                          "B=0.79412480965741995750" }
                         << "1.82386907"
                         << "3.14159265";
    QTest::newRow("dmsd") << QStringList { "--angle-unit", "dmsd", "A=30", "B=45.30" }
                          << "104.300000"
                          << "180.000000";
}

void TestPlanimarSolve::sameTriangleInEveryUnit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, C);
    QFETCH(QString, sum);
    const Run result = run(arguments + QStringList { "--json", "c=10.00" });
    QCOMPARE(result.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(result.out).object();
    const QJsonObject fields = json["fields"].toObject();
    QCOMPARE(fields["C"].toString(), C);
    QCOMPARE(fields["a"].toString(), "5.16");
    QCOMPARE(fields["b"].toString(), "7.37");
    QCOMPARE(fields["c"].toString(), "10.00");
    QCOMPARE(json["sum"].toString(), sum);
    QCOMPARE(json["area"].toString(), "18.42");
    QCOMPARE(json["perimeter"].toString(), "22.53");
}

void TestPlanimarSolve::angleRefusedInItsUnit()
{
    const Run result = run({ "--angle-unit", "gon", "a=3", "b=4", "C=200,5" });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err,
             QByteArray("planimar-solve: C: \"200,5\" is not an angle: it is above 200 gon\n"));
}

void TestPlanimarSolve::kindInEveryUnit()
{
    // C is 90° 00' 00.086" (law of cosines): right within half a second, whatever unit
    // shows it, though it shows as 90.0000239 in degrees.
    for (const char *unit : { "dms", "deg", "gon", "rad", "dmsd" }) {
        const Run result = run({ "--json", "--extras", "--angle-unit", unit, "a=3.000000",
                                 "b=4.000000", "c=5.000001" });
        QCOMPARE(QJsonDocument::fromJson(result.out)["extras"]["kind"].toString(), "right scalene");
    }
}

void TestPlanimarSolve::radiansReadBack()
{
    // C is pi, written to 6 decimals as 3.141593, above pi, and read back as pi.
    const Run written = run({ "--json", "--angle-unit", "rad", "a=1", "b=2", "c=3" });
    const QString C = QJsonDocument::fromJson(written.out)["fields"]["C"].toString();
    QCOMPARE(C, "3.141593");
    const Run read = run({ "--json", "--angle-unit", "rad", "C=" + C, "a=1", "b=2" });
    QCOMPARE(read.err, QByteArray());
    QCOMPARE(QJsonDocument::fromJson(read.out)["fields"]["c"].toString(), "3");
}

void TestPlanimarSolve::echoedInputQuotedInTheTable()
{
    // A text that would set the terminal's title and clear its screen, and a carriage return
    // that would write over the line.
    const QString side = QStringLiteral("\x1b]0;pwned\x07\x1b[2J3");
    const QString shown = QStringLiteral("\\x1b]0;pwned\\x07\\x1b[2J3");
    const Run table = run({ "a=" + side, "b=4", "c=5", "--angle-unit", "deg", "A=30\r" });
    QCOMPARE(table.status, 1);
    QVERIFY(table.out.contains("Угол \"A\"                   30\\x0d\n"));
    QVERIFY(table.out.contains("Сторона \"a\"                " + shown.toUtf8() + "\n"));
    QVERIFY(table.out.contains("Ошибка: '" + shown.toUtf8()
                               + "' is not a valid floating point value.\n"));
    for (char byte : table.out)
        QVERIFY(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20);
    // JSON and CSV keep the text, escaped as their formats need.
    const Run json = run({ "--json", "a=" + side, "b=4", "c=5" });
    QCOMPARE(QJsonDocument::fromJson(json.out)["fields"]["a"].toString(), side);
    const Run csv = run({ "--csv" }, { .input = "a,b,c\n" + side.toUtf8() + ",4,5\n" });
    QVERIFY(csv.out.contains("," + side.toUtf8() + ",4,5,,,,'" + side.toUtf8() + "' is not"));
}

void TestPlanimarSolve::endlessHeaderRefused()
{
    const Run result = run({ "--csv", "/dev/zero" });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.err, "planimar-solve: line 1: the cell is longer than 65536 bytes\n");
}

void TestPlanimarSolve::secondTriangleJson()
{
    const Run result = run({ "--json", "--second", "A=30", "a=3", "b=4" });
    QCOMPARE(
        result.out,
        QByteArray(R"({"fields":{"A":"_30° __' __\"","B":"_41° 48' 37\"","C":"108° 11' 23\"",)"
                   R"("a":"3","b":"4","c":"6"},"sum":"180° 00' 00\"","area":"6","perimeter":"13",)"
                   R"("messages":[],"sketch":{"c":5.700169592637544,"b":4,"A":0.5235987755982989},)"
                   R"("second":{"fields":{"A":"_30° __' __\"","B":"138° 11' 23\"",)"
                   R"("C":"_11° 48' 37\"","a":"3","b":"4","c":"1"},"sum":"180° 00' 00\"",)"
                   R"("area":"1","perimeter":"8"}})"
                   "\n"));
    QCOMPARE(result.status, 0);
    // One triangle only: the obtuse alternative leaves no room for the third angle.
    QVERIFY(
        run({ "--json", "--second", "A=30", "a=5", "b=4" }).out.endsWith(",\"second\":null}\n"));
    // A right triangle given exactly, whose arcsin argument comes out 1 + 2^-63: solved, and
    // once only.
    const Run right = run({ "--json", "--second", "A=30", "a=1.000", "b=2.000" });
    QCOMPARE(right.status, 0);
    QVERIFY2(right.out.startsWith(R"({"fields":{"A":"_30° __' __\"","B":"_90° 00' 00\"",)"
                                  R"("C":"_60° 00' 00\"","a":"1.000","b":"2.000","c":"1.732"})"),
             right.out.constData());
    QVERIFY(right.out.endsWith(",\"second\":null}\n"));
}

// The other triangle's standard deviations and derived quantities are its own (sympy: the
// first-order propagation of B = 180° - asin(b sin A / a), C = A' - A, c = a sin C / sin A
// and ab sin C / 2 from A = 30° +- 5", a = 3 and b = 4 +- 2 mm + 2 ppm).
void TestPlanimarSolve::secondTriangleWithItsOwnReports()
{
    const Run result = run({ "--json", "--second", "--extras", "--sigma-angle", "5", "--sigma-side",
                             "2+2", "A=30", "a=3.00", "b=4.00" });
    QVERIFY2(result.out.contains(
                 R"("area":"1.23","perimeter":"8.23","extras":{"ha":"0.82","hb":"0.61",)"
                 R"("hc":"2.00","ma":"2.55","mb":"1.12","mc":"3.48","ta":"1.82","tb":"0.62",)"
                 R"("tc":"3.41","r":"0.30","R":"3.00","areaKahan":"1.23","kind":"obtuse scalene"},)"
                 R"("sigma":{"A":"5.0","B":"150","C":"150","a":"0.0020","b":"0.0020",)"
                 R"("c":"0.0038","area":"0.0042","perimeter":"0.0047"}},"extras":{)"),
             result.out);
    QCOMPARE(result.status, 0);
}

// Standard deviations that mean little are named in the messages, with exit status 1; a
// standard deviation beyond the range of numbers is left empty.
void TestPlanimarSolve::doubtfulStandardDeviations_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sigma");
    QTest::addColumn<QByteArray>("messages");
    const auto warning = [](const char *text) {
        return "{\"kind\":\"warning\",\"text\":\"" + QByteArray(text) + "\"}";
    };
    const QByteArray nearDegenerate
        = warning("standard deviations not meaningful: the triangle is near degenerate");
    // First order: c^2 sin A sin B / (2 sin(A + B)) gives 0.50 (sympy), where Heron's
    // formula had lost its digits.
    QTest::newRow("sliver") << QStringList { "--sigma-angle", "5",           "--sigma-side", "2+2",
                                             "A=0 0 10",      "B=179 59 40", "c=100.000" }
                            << QByteArray(R"("sigma":{"A":"5.0","B":"5.0","C":"7.1","a":"110",)"
                                          R"("b":"110","c":"0.0022","area":"0.50",)"
                                          R"("perimeter":"220"})")
                            << nearDegenerate;
    // a^2 sin B sin(A + B) / (2 sin A) gives 0.00043, where Heron's has no derivative.
    QTest::newRow("flat") << QStringList { "--sigma-angle", "5",    "--sigma-side", "2",
                                           "A=90",          "B=90", "a=5" }
                          << QByteArray(R"("sigma":{"A":"5.0","B":"5.0","C":"7.1","a":"0.0020",)"
                                        R"("b":"0.0020","c":"0.00017","area":"0.00043",)"
                                        R"("perimeter":"0.0040"})")
                          << nearDegenerate;
    QTest::newRow("other triangle near the right one")
        << QStringList { "--second", "--sigma-side", "2", "A=30", "a=2.001", "b=4" } << QByteArray()
        << nearDegenerate + ','
            + warning("standard deviations of the second triangle not meaningful: the triangle "
                      "is near degenerate");
    QTest::newRow("flat three sides")
        << QStringList { "--sigma-side", "2", "a=3", "b=4", "c=7" }
        << QByteArray(R"("sigma":{"A":"","B":"","C":"","a":"","b":"","c":"","area":"",)"
                      R"("perimeter":""})")
        << warning("standard deviations cannot be computed: the triangle is near degenerate");
    QTest::newRow("beyond the range of numbers")
        << QStringList { "--sigma-side", QString(4932, u'9'), "a=3", "b=4", "c=5" }
        << QByteArray(R"("sigma":{"A":"","B":"","C":"","a":"1)")
        << warning("standard deviations cannot be computed: too large for the range of numbers");
}

void TestPlanimarSolve::doubtfulStandardDeviations()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sigma);
    QFETCH(QByteArray, messages);
    const Run result = run(QStringList { "--json" } + arguments);
    QVERIFY2(result.out.contains(sigma), result.out);
    QVERIFY2(result.out.contains("\"messages\":[" + messages + ']'), result.out);
    QCOMPARE(result.status, 1);
}

// In a table, the message column and the table of one triangle alike.
void TestPlanimarSolve::doubtfulStandardDeviationsInEveryForm()
{
    const QByteArray message
        = "standard deviations not meaningful: the triangle is near degenerate";
    const Run csv
        = run({ "--csv", "--sigma-angle", "5" }, { .input = "A,B,c\n0 0 10,179 59 40,100\n" });
    QCOMPARE(csv.out.split('\n').value(1).split(',').value(9), message);
    QCOMPARE(csv.status, 1);
    const Run table = run({ "--sigma-angle", "5", "A=0 0 10", "B=179 59 40", "c=100" });
    QVERIFY2(table.out.endsWith("\nПредупреждение: " + message + '\n'), table.out);
    QCOMPARE(table.status, 1);
}

void TestPlanimarSolve::tableWithEveryReport()
{
    const Run result = run({ "--second", "--extras", "--sigma-angle", "5", "--sigma-side", "2+2",
                             "A=30", "a=3.00", "b=4.00" });
    QCOMPARE(result.out,
             QByteArray(
                 "Угол \"A\"                   _30° __' __\"  ± 5.0\n"
                 "Угол \"B\"                   _41° 48' 37\"  ± 150\n"
                 "Угол \"C\"                   108° 11' 23\"  ± 150\n"
                 "Сторона \"a\"                3.00          ± 0.0020\n"
                 "Сторона \"b\"                4.00          ± 0.0020\n"
                 "Сторона \"c\"                5.70          ± 0.0028\n"
                 "Сумма углов треугольника:  180° 00' 00\"\n"
                 "Площадь треугольника:      5.70          ± 0.0046\n"
                 "Периметр треугольника:     12.70         ± 0.0055\n"
                 "Эскиз:                     c = 5.700169592637544, b = 4, A = 0.5235987755982989\n"
                 "ha                         3.80\n"
                 "hb                         2.85\n"
                 "hc                         2.00\n"
                 "ma                         4.69\n"
                 "mb                         4.09\n"
                 "mc                         2.09\n"
                 "ta                         4.54\n"
                 "tb                         3.67\n"
                 "tc                         2.01\n"
                 "r                          0.90\n"
                 "R                          3.00\n"
                 "areaKahan                  5.70\n"
                 "kind                       obtuse scalene\n"
                 "\n"
                 "Второй треугольник\n"
                 "Угол \"A\"                   _30° __' __\"  ± 5.0\n"
                 "Угол \"B\"                   138° 11' 23\"  ± 150\n"
                 "Угол \"C\"                   _11° 48' 37\"  ± 150\n"
                 "Сторона \"a\"                3.00          ± 0.0020\n"
                 "Сторона \"b\"                4.00          ± 0.0020\n"
                 "Сторона \"c\"                1.23          ± 0.0038\n"
                 "Сумма углов треугольника:  180° 00' 00\"\n"
                 "Площадь треугольника:      1.23          ± 0.0042\n"
                 "Периметр треугольника:     8.23          ± 0.0047\n"
                 "ha                         0.82\n"
                 "hb                         0.61\n"
                 "hc                         2.00\n"
                 "ma                         2.55\n"
                 "mb                         1.12\n"
                 "mc                         3.48\n"
                 "ta                         1.82\n"
                 "tb                         0.62\n"
                 "tc                         3.41\n"
                 "r                          0.30\n"
                 "R                          3.00\n"
                 "areaKahan                  1.23\n"
                 "kind                       obtuse scalene\n"));
    QCOMPARE(result.status, 0);
}

void TestPlanimarSolve::csvWithEveryReport()
{
    // Angles in the locale's decimal form; a row with one triangle, a row without any.
    const Run result
        = run({ "--csv", "--angle-unit", "deg", "--second", "--extras", "--sigma-angle", "5",
                "--sigma-side", "2+2" },
              { .locale = Locale::Russian, .input = "A;a;b\n30,0;3;4\n30;5;4\n;1;2\n" });
    QCOMPARE(result.out,
             QByteArray("A;B;C;a;b;c;sum;area;perimeter;message;"
                        "A2;B2;C2;a2;b2;c2;sum2;area2;perimeter2;"
                        "ha;hb;hc;ma;mb;mc;ta;tb;tc;r;R;areaKahan;kind;"
                        "sA;sB;sC;sa;sb;sc;sarea;sperimeter;"
                        "ha2;hb2;hc2;ma2;mb2;mc2;ta2;tb2;tc2;r2;R2;areaKahan2;kind2;"
                        "sA2;sB2;sC2;sa2;sb2;sc2;sarea2;sperimeter2\n"
                        "30,0;41,8103;108,1897;3;4;6;180,0000;6;13;;"
                        "30,0;138,1897;11,8103;3;4;1;180,0000;1;8;"
                        "4;3;2;5;4;2;5;4;2;1;3;6;obtuse scalene;"
                        "5,0;150;150;0,0020;0,0020;0,0028;0,0046;0,0055;"
                        "1;1;2;3;1;3;2;1;3;0;3;1;obtuse scalene;"
                        "5,0;150;150;0,0020;0,0020;0,0038;0,0042;0,0047\n"
                        "30;23,5782;126,4218;5;4;8;180,0000;8;17;;"
                        ";;;;;;;;;"
                        "3;4;2;6;6;2;5;6;2;1;5;8;obtuse scalene;"
                        "5,0;58;59;0,0020;0,0020;0,0026;0,0058;0,0053;"
                        ";;;;;;;;;;;;;"
                        ";;;;;;;\n"
                        ";;;1;2;;;;;Недостаточно данных!;"
                        ";;;;;;;;;"
                        ";;;;;;;;;;;;;"
                        ";;;;;;;;"
                        ";;;;;;;;;;;;;"
                        ";;;;;;;\n"));
    QCOMPARE(result.status, 1);
}

void TestPlanimarSolve::sketchFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sketch.png");
    const QStringList triangle { "a=3", "b=4", "c=5" };
    const Run result = run(triangle + QStringList { "--sketch", path, "--sketch-scale", "2" });
    // The sketch changes nothing of what is printed.
    QCOMPARE(result.out, run(triangle).out);
    QCOMPARE(result.status, 0);
    QCOMPARE(QImage(path).size(), QSize(338, 258));
}

void TestPlanimarSolve::sketchFileNotWritten()
{
    const Run result = run({ "a=3", "b=4", "c=5", "--sketch", "missing/sketch.svg" });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY(
        result.err.startsWith("planimar-solve: cannot write the sketch \"missing/sketch.svg\": "));
}

// A triangle that solves to a flat one with side c 0 is drawn as an upright line: its width,
// cos(pi/2) * 5 in doubles, is about 3.06e-16, and its height of 5 scales it by 17.92.
void TestPlanimarSolve::sketchOfFlatTriangle()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("flat.svg");
    const Run result = run({ "A=90", "B=90", "a=5", "--sketch", path });
    QCOMPARE(result.status, 0);
    const QByteArray svg = fileBytes(path);
    QVERIFY2(svg.contains(R"(points="84,109 84,109 84,19 84,109 ")"), svg.constData());
    // The letters stand around it: "C" above its top.
    QVERIFY(svg.contains(">C</text>"));
}

// A triangle that does not solve has no picture: the old file stays, and the program says so.
void TestPlanimarSolve::noSketchOfUnsolvedTriangle()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sketch.png");
    writeBytes(path, "the last sketch");
    const QStringList triangle { "a=1", "b=2" };
    const Run result = run(triangle + QStringList { "--sketch", path });
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out, run(triangle).out);
    QCOMPARE(result.err,
             "planimar-solve: no sketch written to \"" + path.toUtf8()
                 + "\": the triangle is not solved\n");
    QCOMPARE(fileBytes(path), QByteArray("the last sketch"));
}

// A FIFO behind the user's own link used to become a regular file holding the picture.
void TestPlanimarSolve::sketchNeverReplacesFifo()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    makeFifo(fifo);
    const QString path = dir.filePath("sketch.svg");
    QVERIFY(QFile::link(fifo, path));
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    const Run result = run({ "a=3", "b=4", "c=5", "--sketch", path });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err,
             "planimar-solve: cannot write the sketch \"" + path.toUtf8()
                 + "\": it is a symbolic link to a FIFO\n");
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_GUILESS_MAIN(TestPlanimarSolve)
#include "tst_planimarsolve.moc"
