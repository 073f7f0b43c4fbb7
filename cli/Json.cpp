#include "cli/Json.h"

#include <charconv>

namespace {

const char *namedEscape(char16_t c)
{
    switch (c) {
    case u'"':
        return "\\\"";
    case u'\\':
        return "\\\\";
    case u'\r':
        return "\\r";
    case u'\n':
        return "\\n";
    case u'\t':
        return "\\t";
    case u'\b':
        return "\\b";
    case u'\f':
        return "\\f";
    default:
        return nullptr;
    }
}

} // namespace

void AppendJsonString(QByteArray &out, QStringView text)
{
    out.append('"');
    qsizetype plainFrom = 0;
    const auto appendPlain
        = [&](qsizetype to) { out.append(text.sliced(plainFrom, to - plainFrom).toUtf8()); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        appendPlain(i);
        plainFrom = i + 1;
        if (const char *escape = namedEscape(c))
            out.append(escape);
        else
            out.append("\\u00").append(QByteArray::number(c, 16).rightJustified(2, '0'));
    }
    appendPlain(text.size());
    out.append('"');
}

void AppendJsonNumber(QByteArray &out, double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    Q_ASSERT(ec == std::errc());
    out.append(buffer, end - buffer);
}
