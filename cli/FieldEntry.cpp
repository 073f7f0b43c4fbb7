#include "cli/FieldEntry.h"

#include "angle/AngleText.h"
#include "cli/UsageError.h"

namespace {

constexpr char16_t Names[] = u"ABCabc";

} // namespace

QString ElementName(Element element)
{
    return QString(QChar(Names[element]));
}

std::optional<Element> ElementNamed(QStringView name)
{
    for (Element element : { A, B, C, a, b, c }) {
        if (name == QStringView(&Names[element], 1))
            return element;
    }
    return std::nullopt;
}

QString FieldText(Element element, const QString &given)
{
    if (!isAngle(element))
        return given;
    try {
        return AngleFieldText(given);
    } catch (const ENotAnAngle &error) {
        throw UsageError(error.message());
    }
}

void EnterField(TriangleForm &form, Element element, const QString &fieldText)
{
    if (isAngle(element))
        form.setAngleText(element, fieldText);
    else
        form.setSideText(element, fieldText);
}

Extended AngleValue(AngleUnit unit, const QString &given, QStringView separators, int maxDegrees)
{
    try {
        return AngleUnitRadians(unit, given, separators, maxDegrees);
    } catch (const EConvertError &error) {
        throw UsageError(error.message());
    }
}

void EnterAngleValue(HeadlessTriangleForm &form, Element angle, Extended radian,
                     const QString &given)
{
    if (radian != 0)
        form.enterAngle(angle, radian, given);
}
