#include "cli/SolutionReport.h"

#include "cli/FieldEntry.h"
#include "cli/Json.h"
#include "platform/NumberText.h"

#include <array>

namespace {

constexpr std::array<Element, 6> Elements = { A, B, C, a, b, c };

QString fieldText(const HeadlessTriangleForm &form, Element element)
{
    return isAngle(element) ? form.angleField(element).editText() : form.sideText(element);
}

const char *jsonKind(MessageKind kind)
{
    return kind == MessageKind::Error ? "error" : "warning";
}

// The caption of the message box of the kind.
QString boxCaption(MessageKind kind)
{
    return kind == MessageKind::Error ? QStringLiteral("Ошибка") : QStringLiteral("Предупреждение");
}

QString fieldCaption(Element element)
{
    const QString name = ElementName(element);
    return isAngle(element) ? QStringLiteral("Угол \"%1\"").arg(name)
                            : QStringLiteral("Сторона \"%1\"").arg(name);
}

QString numberText(double value)
{
    QByteArray text;
    AppendJsonNumber(text, value);
    return QString::fromLatin1(text).replace(u'.', DecimalSeparator());
}

} // namespace

QByteArray SolutionJson(const HeadlessTriangleForm &form)
{
    QByteArray out = "{\"fields\":{";
    for (Element element : Elements) {
        if (element != A)
            out.append(',');
        AppendJsonString(out, ElementName(element));
        out.append(':');
        AppendJsonString(out, fieldText(form, element));
    }
    out.append("},\"sum\":");
    AppendJsonString(out, form.resultText(Result::AngleSum));
    out.append(",\"area\":");
    AppendJsonString(out, form.resultText(Result::Area));
    out.append(",\"perimeter\":");
    AppendJsonString(out, form.resultText(Result::Perimeter));
    out.append(",\"messages\":[");
    for (const Message &message : form.messages()) {
        if (&message != &form.messages().front())
            out.append(',');
        out.append("{\"kind\":\"").append(jsonKind(message.kind)).append("\",\"text\":");
        AppendJsonString(out, message.text);
        out.append('}');
    }
    const SketchValues &sketch = form.sketchValues();
    out.append("],\"sketch\":{\"c\":");
    AppendJsonNumber(out, sketch.sideC);
    out.append(",\"b\":");
    AppendJsonNumber(out, sketch.sideB);
    out.append(",\"A\":");
    AppendJsonNumber(out, sketch.angleA);
    out.append("}}\n");
    return out;
}

QByteArray SolutionTable(const HeadlessTriangleForm &form)
{
    QList<std::pair<QString, QString>> rows;
    for (Element element : Elements)
        rows.append({ fieldCaption(element), fieldText(form, element) });
    rows.append({ QStringLiteral("Сумма углов треугольника:"), form.resultText(Result::AngleSum) });
    rows.append({ QStringLiteral("Площадь треугольника:"), form.resultText(Result::Area) });
    rows.append({ QStringLiteral("Периметр треугольника:"), form.resultText(Result::Perimeter) });
    const SketchValues &sketch = form.sketchValues();
    rows.append({ QStringLiteral("Эскиз:"),
                  QStringLiteral("c = %1, b = %2, A = %3")
                      .arg(numberText(sketch.sideC), numberText(sketch.sideB),
                           numberText(sketch.angleA)) });

    qsizetype width = 0;
    for (const auto &row : std::as_const(rows))
        width = std::max(width, row.first.size());
    QString table;
    for (const auto &[caption, value] : std::as_const(rows))
        table += (value.isEmpty() ? caption : caption.leftJustified(width + 2) + value) + u'\n';
    for (const Message &message : form.messages()) {
        // The box breaks its line at a carriage return; a terminal would write over it.
        const QString caption = boxCaption(message.kind) + QStringLiteral(": ");
        QString text = message.text;
        text.replace(u'\r', u'\n' + QString(caption.size(), u' '));
        table += caption + text + u'\n';
    }
    return table.toUtf8();
}
