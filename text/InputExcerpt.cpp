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

} // namespace

QString InputExcerpt(QStringView text)
{
    QString excerpt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QString next = shown(c);
        if (excerpt.size() + next.size() > InputExcerptLength)
            return excerpt + u'…';
        excerpt += next;
    }
    return excerpt;
}
