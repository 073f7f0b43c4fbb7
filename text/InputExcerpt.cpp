/*
 * Writes input text for messages with control, format and surrogate characters escaped: eachShown
 * walks the UTF-16 text, joins each surrogate pair into one code point and passes its rendering
 * from shown to a callback that may stop the walk. InputExcerpt stops at the length limit;
 * EscapedText never stops.
 */
#include "text/InputExcerpt.h"

namespace {

QString shown(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    if (category != QChar::Other_Control && category != QChar::Other_Format
        && category != QChar::Other_Surrogate)
        return QString::fromUcs4(&c, 1);
    if (c == 0)
        return QStringLiteral("\\0");
    const auto hex = [c](int digits, QStringView prefix) {
        return prefix.toString() + QString::number(c, 16).rightJustified(digits, u'0');
    };
    if (c < 0x100)
        return hex(2, u"\\x");
    return c < 0x10000 ? hex(4, u"\\u") : hex(8, u"\\U");
}

// Hands each character of the text, as shown, to `add` until it returns false; false then.
template<class Add> bool eachShown(QStringView text, Add add)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!add(shown(c)))
            return false;
    }
    return true;
}

} // namespace

QString InputExcerpt(QStringView text)
{
    QString excerpt;
    const bool whole = eachShown(text, [&](const QString &next) {
        // A rendering that would pass the limit ends the walk, so a four-digit escape is dropped
        // whole rather than cut.
        if (excerpt.size() + next.size() > InputExcerptLength)
            return false;
        excerpt += next;
        return true;
    });
    return whole ? excerpt : excerpt + u'…';
}

QString EscapedText(QStringView text)
{
    QString escaped;
    eachShown(text, [&](const QString &next) {
        escaped += next;
        return true;
    });
    return escaped;
}
