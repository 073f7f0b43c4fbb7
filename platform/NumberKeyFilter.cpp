/*
 * Decides, key by key, whether a typed character may enter a number field, judging the resulting
 * text by whether TextToFloat converts it.
 */
#include "platform/NumberKeyFilter.h"

#include "platform/NumberText.h"

namespace {

constexpr QChar Backspace = u'\b';
constexpr QChar Minus = u'-';

bool converts(const QString &text)
{
    return TextToFloat(text).has_value();
}

} // namespace

bool NumberKeyPasses(const QString &text, qsizetype insertAt, qsizetype replaced, QChar key,
                     bool allowMinus)
{
    if (key == Backspace)
        return true;
    const bool leadingMinus = allowMinus && text.startsWith(Minus);
    if (key == Minus) {
        if (!allowMinus || insertAt != 0)
            return false;
        // The minus goes at position 0, before whatever the selection leaves: with "-5" and its
        // minus selected (replaced 1), rest is "5" and it passes.
        const QString rest = text.mid(replaced);
        return !rest.startsWith(Minus) && (rest.isEmpty() || converts(rest));
    }
    const bool digit = key >= u'0' && key <= u'9';
    if (!digit && key != DecimalSeparator())
        return false;
    // Nothing goes in front of the sign.
    if (leadingMinus && insertAt == 0 && replaced == 0)
        return false;
    // The key is tested appended behind any sign: "-1" plus "5" tests "15".
    return converts((leadingMinus ? text.mid(1) : text) + key);
}
