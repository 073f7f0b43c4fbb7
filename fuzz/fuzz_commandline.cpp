// planimar-solve's command line: any argument vector (the input split at its NUL bytes),
// read and run as the program runs it, under either decimal separator: one triangle solved
// and reported by the program's own functions (a sketch file is not written), a CSV batch
// over a small table of its own with the options given, or the help and version texts.
//  - Every vector ends with the status 0, 1 or 2 and nothing escapes but a usage error;
//    status 2 always comes with a message, on the standard error or, for a row of a batch,
//    in its message column.
//  - For one triangle, status 1 exactly when the solve showed a message.
//  - The JSON report is one JSON object whose side fields, angle fields in DMS and messages
//    read back as the texts the dialog holds and the report adds; the table report is UTF-8 and
//    holds no control or format character but its line ends, whatever the input it echoes.
//  - Every standard deviation of the JSON report, the other triangle's included, is empty or
//    a number text, whatever the deviations given.
//  - Every angle the report writes, of either triangle, reads back in its unit.

#include "Property.h"
#include "angle/AngleText.h"
#include "cli/BatchProgress.h"
#include "cli/CommandLine.h"
#include "cli/CsvBatch.h"
#include "cli/FieldEntry.h"
#include "cli/SolveInvocation.h"
#include "cli/UsageError.h"
#include "support/DecimalSeparator.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUtf8StringView>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Whether a text reads back from the JSON report: Qt's JSON reader drops a U+FEFF that starts
// a string, which the report writes as it is, in some strings and not in others.
bool readsBack(const QJsonValue &read, const QString &text)
{
    const auto withoutMark = [](const QString &s) {
        return s.startsWith(QChar(0xFEFF)) ? s.sliced(1) : s;
    };
    return withoutMark(read.toString()) == withoutMark(text);
}

// Digits with a decimal separator between them or without one.
const QRegularExpression NumberText(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));

// The standard deviations of a triangle's object, when it has any.
void checkSigmas(const QJsonValue &triangle)
{
    const QJsonObject sigmas = triangle[QStringLiteral("sigma")].toObject();
    for (const QJsonValue &sigma : sigmas) {
        const QString text = sigma.toString();
        Require(sigma.isString() && (text.isEmpty() || NumberText.match(text).hasMatch()),
                "a standard deviation is empty or a number text");
    }
}

void checkJson(const QByteArray &report, const ReportedTriangle &triangle, AngleUnit unit)
{
    const HeadlessTriangleForm &form = triangle.form();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(report, &error);
    Require(error.error == QJsonParseError::NoError && document.isObject(),
            "the JSON report is one object");
    const QJsonObject fields = document[QStringLiteral("fields")].toObject();
    for (Element element : { A, B, C, a, b, c }) {
        const QString name = ElementName(element);
        if (!isAngle(element))
            Require(readsBack(fields[name], form.sideText(element)), "a side reads back");
        else if (unit == AngleUnit::Dms)
            Require(fields[name].toString() == form.angleField(element).editText(),
                    "an angle field reads back");
    }
    const QJsonArray messages = document[QStringLiteral("messages")].toArray();
    const QList<Message> shown = triangle.messages();
    Require(messages.size() == shown.size(), "every message is reported");
    for (qsizetype i = 0; i < messages.size(); ++i) {
        Require(readsBack(messages[i][QStringLiteral("text")], shown[i].text),
                "a message's text reads back");
    }
    checkSigmas(document.object());
    checkSigmas(document[QStringLiteral("second")]);
}

void checkTable(const QByteArray &report)
{
    Require(QUtf8StringView(report).isValidUtf8(), "the table report is UTF-8");
    for (QChar c : QString::fromUtf8(report)) {
        const QChar::Category category = c.category();
        Require(c == u'\n' || (category != QChar::Other_Control && category != QChar::Other_Format),
                "the table holds no control character but its line ends");
    }
}

// The angle texts written for a triangle read back as the command line reads an angle.
void checkAnglesReadBack(const HeadlessTriangleForm &form,
                         const std::optional<TriangleSolution> &solution, AngleUnit unit)
{
    for (Element angle : { A, B, C }) {
        try {
            if (unit == AngleUnit::Dms)
                AngleFieldText(form.angleField(angle).editText());
            else
                AngleUnitRadians(unit, AngleInUnit(form, solution, angle, unit), u".,");
        } catch (const Exception &) {
            Require(false, "every written angle reads back in its unit");
        }
    }
}

int solve(const Invocation &invocation)
{
    const ReportedTriangle triangle = SolveInvocation(invocation, TMemIniFile(QByteArray()));
    const QByteArray report = InvocationReport(invocation, triangle);
    const AngleUnit unit = invocation.report.angleUnit;
    if (invocation.json)
        checkJson(report, triangle, unit);
    else
        checkTable(report);
    checkAnglesReadBack(triangle.form(), triangle.solution(), unit);
    if (const auto &second = triangle.second())
        checkAnglesReadBack(*second->form, second->solution, unit);
    return triangle.messages().isEmpty() ? NoMessage : MessagesShown;
}

// A batch over a table of a few rows, one of them no triangle, with the options given.
int solveCsv(const Invocation &invocation)
{
    const char delimiter = invocation.delimiter.value_or(DefaultDelimiter());
    QByteArray table = "A;b;c;remark\n30 15 20;3;4;first\n1.5;3;x;second\n90;3;4\n";
    table.replace(';', delimiter);
    QBuffer input(&table);
    input.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    CsvReader reader(input, delimiter);
    CsvBatchOptions options;
    options.report = invocation.report;
    options.jobs = invocation.jobs.value_or(DefaultJobs());
    static std::FILE *const nowhere = std::fopen("/dev/null", "w");
    std::optional<BatchProgress> progress;
    if (invocation.progress) {
        progress.emplace(nowhere, reader, table.size());
        options.progress = [&](qint64 rows) { progress->update(rows); };
    }
    const int status = SolveCsvBatch(reader, out, delimiter, TMemIniFile(QByteArray()), options);
    Require(status != UsageFailure || output.contains("input error: line "),
            "a batch's status 2 comes with an input error in a row");
    return status;
}

// What planimar-solve does with the arguments, its output left out; the exit status.
int run(int argc, char *argv[])
{
    const Invocation invocation = ParseCommandLine(DecodeArguments(argc, argv));
    switch (invocation.mode) {
    case Invocation::Mode::Help:
        Require(!UsageText().isEmpty(), "the help has a text");
        return NoMessage;
    case Invocation::Mode::Version:
        Require(!VersionText().isEmpty(), "the version has a text");
        return NoMessage;
    case Invocation::Mode::Solve:
        return solve(invocation);
    case Invocation::Mode::Csv:
        return solveCsv(invocation);
    }
    return UsageFailure;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    std::vector<std::string> arguments { "planimar-solve" };
    std::string argument;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument.push_back(char(data[i]));
        }
    }
    if (size > 0)
        arguments.push_back(argument);
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    for (QChar separator : { u'.', u',' }) {
        TestLocale::SeparatorScope scope(separator);
        int status = UsageFailure;
        try {
            status = run(int(arguments.size()), argv.data());
        } catch (const UsageError &error) {
            Require(!error.message().trimmed().isEmpty(), "a usage error comes with a message");
        }
        Require(status == NoMessage || status == MessagesShown || status == UsageFailure,
                "the status is 0, 1 or 2");
    }
    return 0;
}
