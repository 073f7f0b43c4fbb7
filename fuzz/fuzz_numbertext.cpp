// The number text: any text under either decimal separator.
//  - The conversion reads nothing past its text: given as a view into a buffer that goes on
//    with digits, it reads the text as it reads a copy that ends there.
//  - It reads a text under "," as it reads the same text with "." and "," exchanged under ".".
//  - A text that converts gives a value whose FloatToStr text converts back: to the same value
//    when the text has at most 15 significant digits, else to within half a unit of the 15th
//    digit; that text is FloatToStr's own text again.

#include "Property.h"
#include "platform/NumberText.h"
#include "support/DecimalSeparator.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using TestLocale::SeparatorScope;

const QChar Separators[] = { u'.', u',' };

QString withSeparatorsExchanged(QString text)
{
    for (QChar &c : text) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return text;
}

bool sameValue(std::optional<Extended> x, std::optional<Extended> y)
{
    if (!x || !y)
        return !x && !y;
    return *x == *y && std::signbit(*x) == std::signbit(*y);
}

// The digits of the text before its exponent, without leading and trailing zeros.
qsizetype significantDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c == u'e' || c == u'E')
            break;
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    qsizetype first = 0;
    qsizetype last = digits.size();
    while (first < last && digits[first] == u'0')
        ++first;
    while (last > first && digits[last - 1] == u'0')
        --last;
    return last - first;
}

void checkRoundTrip(const QString &text, Extended value)
{
    const QString written = FloatToStr(value);
    const std::optional<Extended> back = TextToFloat(written);
    Require(back.has_value(), "FloatToStr's text converts");
    Require(FloatToStr(*back) == written, "FloatToStr's text converts to a value of that text");
    const bool normal = value == 0 || std::fpclassify(value) == FP_NORMAL;
    if (normal && significantDigits(text) <= 15)
        Require(*back == value, "15 significant digits convert back to the same value");
    // Half a unit of the 15th digit is at most 5E-15 of the value, and the text reads back as
    // the extended value nearest to it, up to half a step of the 64-bit significand further
    // (1.000000000000004999986882E101 writes 1E101, which reads back a little below 1E101);
    // a subnormal value holds fewer digits, its nearest neighbour a whole step further.
    const Extended allowed
        = std::fabs(value) * 5e-15L + std::fabs(*back) * 0x1p-63L + LDBL_TRUE_MIN;
    Require(std::fabs(*back - value) <= allowed, "FloatToStr's text is within 15 digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString followed = text + QStringLiteral("99");
    const QString view = QString::fromRawData(followed.constData(), text.size());
    std::optional<Extended> read[2];
    for (int i = 0; i < 2; ++i) {
        SeparatorScope scope(Separators[i]);
        read[i] = TextToFloat(i == 0 ? view : withSeparatorsExchanged(text));
        if (read[i])
            checkRoundTrip(text, *read[i]);
    }
    Require(sameValue(read[0], read[1]),
            "both separators read a text alike, and a view as its copy");
    return 0;
}
