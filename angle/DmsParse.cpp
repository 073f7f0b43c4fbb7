#include "angle/DmsParse.h"

#include "platform/Real.h"

#include <algorithm>
#include <stdexcept>

namespace {

int groupValue(const QString &editText, DigitGroup group)
{
    int value = 0;
    for (qsizetype i = group.start; i < group.start + group.length; ++i) {
        const QChar c = editText[i];
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString withBlankGroup(QString editText, DigitGroup group)
{
    return editText.replace(group.start, group.length, QString(group.length, EditMask::Blank));
}

QString angleLimitMessage(int maxAngle)
{
    return QStringLiteral("Значение угла более %1°!").arg(maxAngle);
}

} // namespace

const EditMask &AngleEditMask()
{
    static const EditMask mask(QStringLiteral("999° 99' 99\""));
    return mask;
}

bool HoldsAngle(const QString &editText)
{
    return std::ranges::any_of(editText, [](QChar c) { return c.isDigit(); });
}

void CheckAngleEditText(const QString &editText)
{
    // Every group is read at a fixed position: a shorter text would be read past its end.
    if (editText.size() != AngleEditMask().length())
        throw std::invalid_argument("an angle field's edit text has 12 characters");
}

Extended DMSToRad(DmsField &field, const QString &editText)
{
    CheckAngleEditText(editText);
    const Extended degrees = groupValue(editText, DegreeGroup);
    if (degrees > field.maxAngle()) {
        field.showError(angleLimitMessage(field.maxAngle()));
        field.setEditText(withBlankGroup(editText, DegreeGroup));
        return 0;
    }
    const Extended minutes = groupValue(editText, MinuteGroup) / 60.0L;
    if (minutes > 59.0L / 60.0L) {
        field.showError(QStringLiteral("Значение минут более 59!"));
        field.setEditText(withBlankGroup(editText, MinuteGroup));
        return 0;
    }
    const Extended seconds = groupValue(editText, SecondGroup) / 3600.0L;
    if (seconds > 1.0L / 60.0L) {
        field.showError(QStringLiteral("Значение секунд более 60!"));
        field.setEditText(withBlankGroup(editText, SecondGroup));
        return 0;
    }
    const Extended total = (degrees + minutes) + seconds;
    if (total > field.maxAngle()) {
        field.showError(angleLimitMessage(field.maxAngle()));
        field.setEditText(AngleEditMask().blankText());
        return 0;
    }
    return total * Pi.value() / 180;
}
