#include "platform/FormFont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

namespace {

// Whole pixels, as a label sizes itself to a text: a fraction of a pixel takes a whole one.
int textWidth(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

} // namespace

QFont FittedFont(QFont font, const QString &text, int width)
{
    const int natural = textWidth(font, text);
    if (natural <= width)
        return font;
    const int stretch = font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
    const int narrowest = stretch / 2;
    // The width shrinks about in proportion to the stretch; each glyph rounded to whole pixels
    // may leave it a pixel or two over, so the stretch steps down from there until it fits.
    for (int s = std::min(stretch - 1, stretch * width / natural); s > narrowest; --s) {
        font.setStretch(s);
        if (textWidth(font, text) <= width)
            return font;
    }
    font.setStretch(narrowest);
    return font;
}
