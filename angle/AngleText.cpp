#include "angle/AngleText.h"

#include "angle/DmsParse.h"
#include "text/InputExcerpt.h"

#include <array>

namespace {

// A digit group of the edit text and the sign that may close its number.
struct Group
{
    const char *name;
    qsizetype start;
    qsizetype width;
    QChar sign;
};

constexpr std::array<Group, 3> Groups = { {
    { "degrees", DegreeGroup.start, DegreeGroup.length, u'°' },
    { "minutes", MinuteGroup.start, MinuteGroup.length, u'\'' },
    { "seconds", SecondGroup.start, SecondGroup.length, u'"' },
} };

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'°' || c == u'\'' || c == u'"';
}

bool isFieldText(QStringView text)
{
    const EditMask &mask = AngleEditMask();
    if (text.size() != mask.length())
        return false;
    const QString &blank = mask.blankText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool fits = mask.isDigitPosition(i)
            ? isAsciiDigit(text[i]) || text[i] == EditMask::Blank || text[i] == u' '
            : text[i] == blank[i];
        if (!fits)
            return false;
    }
    return true;
}

[[noreturn]] void refuse(QStringView text, const QString &reason)
{
    throw ENotAnAngle(NotAnAngleMessage(text, reason));
}

QString numbersText(QStringView text)
{
    // Shared until a group is written: an empty cell of a batch costs no new string.
    QString edit = AngleEditMask().blankText();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    for (const Group &group : Groups) {
        if (i == n)
            return edit;
        const qsizetype first = i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        const QStringView digits = text.sliced(first, i - first);
        if (digits.isEmpty())
            refuse(text,
                   QStringLiteral("\"%1\" is not a whole number")
                       .arg(InputExcerpt(text.sliced(first))));
        if (digits.size() > group.width) {
            refuse(text,
                   QStringLiteral("the %1 %2 have more than %3 digits")
                       .arg(QLatin1StringView(group.name), InputExcerpt(digits))
                       .arg(group.width));
        }
        edit.replace(group.start + group.width - digits.size(), digits.size(), digits.data(),
                     digits.size());

        const bool closed = i < n && isSign(text[i]);
        if (closed && text[i] != group.sign) {
            refuse(text,
                   QStringLiteral("the sign %1 does not belong to the %2")
                       .arg(text[i], QLatin1StringView(group.name)));
        }
        if (closed)
            ++i;
        const qsizetype blanksFrom = i;
        while (i < n && text[i] == u' ')
            ++i;
        if (i < n && !closed && i == blanksFrom)
            refuse(text,
                   QStringLiteral("\"%1\" follows the %2")
                       .arg(InputExcerpt(text.sliced(i)), QLatin1StringView(group.name)));
    }
    if (i < n)
        refuse(text, QStringLiteral("more than three numbers"));
    return edit;
}

} // namespace

QString AngleFieldText(QStringView text)
{
    if (isFieldText(text))
        return AngleEditMask().layText(text);
    // Only the field's own text has blanks written as "_".
    if (text.contains(EditMask::Blank)) {
        refuse(text,
               QStringLiteral("a text with \"_\" must be the 12 characters of the angle "
                              "field, such as \"_30° 15' __\"\""));
    }
    return numbersText(text);
}

QString NotAnAngleMessage(QStringView text, const QString &reason)
{
    return QStringLiteral("\"%1\" is not an angle: %2").arg(InputExcerpt(text), reason);
}
