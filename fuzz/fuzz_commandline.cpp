// planimar-solve's command line: any argument vector (the input split at its NUL bytes),
// read and, for one triangle, solved and reported as the program does, under either
// decimal separator.
//  - Every vector ends with the status 0, 1 or 2 and nothing escapes but a usage error;
//    status 2 always comes with a message.
//  - Status 1 exactly when the solve showed a message.
//  - The JSON report is one JSON object whose fields and messages read back as the texts
//    the dialog holds; the table report is UTF-8.

#include "Property.h"
#include "cli/Calculate.h"
#include "cli/CommandLine.h"
#include "cli/FieldEntry.h"
#include "cli/SolutionReport.h"
#include "cli/UsageError.h"
#include "support/DecimalSeparator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUtf8StringView>

#include <string>
#include <vector>

namespace {

void checkJson(const QByteArray &report, const HeadlessTriangleForm &form)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(report, &error);
    Require(error.error == QJsonParseError::NoError && document.isObject(),
            "the JSON report is one object");
    const QJsonObject fields = document[QStringLiteral("fields")].toObject();
    for (Element element : { A, B, C, a, b, c }) {
        const QString text
            = isAngle(element) ? form.angleField(element).editText() : form.sideText(element);
        Require(fields[ElementName(element)].toString() == text, "a field's text reads back");
    }
    const QJsonArray messages = document[QStringLiteral("messages")].toArray();
    Require(messages.size() == form.messages().size(), "every message is reported");
    for (qsizetype i = 0; i < messages.size(); ++i) {
        Require(messages[i][QStringLiteral("text")].toString() == form.messages()[i].text,
                "a message's text reads back");
    }
}

// What planimar-solve does with the arguments, its output left out; the exit status.
int run(int argc, char *argv[])
{
    const Invocation invocation = ParseCommandLine(DecodeArguments(argc, argv));
    if (invocation.mode != Invocation::Mode::Solve)
        return NoMessage;
    HeadlessTriangleForm form;
    for (const FieldArgument &field : invocation.fields)
        EnterField(form, field.element, field.text);
    Calculate(form, TMemIniFile(QByteArray()));
    if (invocation.json)
        checkJson(SolutionJson(form), form);
    else
        Require(QUtf8StringView(SolutionTable(form)).isValidUtf8(), "the table report is UTF-8");
    return form.messages().isEmpty() ? NoMessage : MessagesShown;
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
