#include "text/DmsText.h"

#include "platform/Real.h"

namespace {

QString integerText(std::int64_t value, qsizetype width)
{
    return QString::number(value).left(width);
}

QString carried(const QString &text, qsizetype width)
{
    return integerText(text.toLongLong() + 1, width);
}

} // namespace

QString RadToDMS(Extended x)
{
    const Real d = Real::finite(x) * 180 / Pi;
    QString degrees = integerText(Trunc(d), 3);
    QString minutes = integerText(Trunc(Frac(d) * 60), 2);
    // From d x 60, not from the truncated minutes.
    QString seconds = integerText(Round(Frac(d * 60) * 60), 2);

    if (seconds == u"60") {
        minutes = carried(minutes, 2);
        seconds = QStringLiteral("00");
    }
    if (minutes == u"60") {
        degrees = carried(degrees, 3);
        minutes = QStringLiteral("00");
    }
    degrees = degrees.rightJustified(3, u' ');
    minutes = minutes.rightJustified(2, u'0');
    seconds = seconds.rightJustified(2, u'0');
    return degrees + QStringLiteral("° ") + minutes + QStringLiteral("' ") + seconds + u'"';
}
