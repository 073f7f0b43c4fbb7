/*
 * Carries out the dialog's Calculate command through the TriangleForm interface. SolveTriangle
 * reads the six fields into elements and refuses bad input with a message. It then fixes the
 * output precision and rewrites the given sides at it, before runCase fills in the three missing
 * elements. Last come the result labels and the sketch. Texts are made in TextRoom buffers and
 * handed over as views, so each must be written before its room is reused.
 */
#include "triangle/TriangleSolver.h"

#include "platform/NumberText.h"
#include "platform/Real.h"
#include "settings/Settings.h"
#include "text/DmsText.h"
#include "text/ValueText.h"

#include <array>

SketchValues DefaultSketch()
{
    return { 10, 10, static_cast<double>(Pi.value() / 3) };
}

namespace {

// Angles whose degrees, minutes and seconds add up to exactly 180° pass, although their
// radians, each rounded, may add up to a hair more than pi; one second more (about
// 4.8e-6) is refused.
constexpr Extended AngleSumTolerance = 1e-9L;

// With MinToch off, the precision is the RoundTo setting. Otherwise it is the fewest fraction
// digits among the non-empty side texts, so "3.25" and "4.5" give 1. With every side text empty it
// stays 100.
Precision outputPrecision(const TriangleForm &form, const TCustomIniFile &settings)
{
    if (!settings.readBool(Settings::Section, Settings::MinToch, true))
        return static_cast<Precision>(
            settings.readInteger(Settings::Section, Settings::RoundTo, 0));
    Precision precision = 100;
    bool first = true;
    for (Element side : Sides) {
        const QString text = form.sideText(side);
        if (text.isEmpty())
            continue;
        const auto decimals = static_cast<Precision>(FracDigits(text));
        if (first || decimals < precision)
            precision = decimals;
        first = false;
    }
    return precision;
}

void writeElement(TriangleForm &form, Element e, QStringView text)
{
    if (isAngle(e))
        form.writeAngleText(e, text);
    else
        form.writeSideText(e, text);
}

// Computes the missing elements and writes them. False when the triangle has no
// solution: a floating-point fault, or a negative angle or side. Every text is made
// before the first is written, so a failed case writes nothing.
bool runCase(const TriangleCase &match, TriangleElements &v, ArcsinBranch branch,
             Precision precision, TriangleForm &form)
{
    // Each missing element gets its own room, so all three views stay valid until the writing loop
    // after the texts are made.
    std::array<TextRoom, 3> rooms;
    std::array<QStringView, 3> texts;
    {
        // Only whether the case faulted matters here, and a batch meets many triangles
        // without a solution.
        const MaskedFaults faults;
        match.compute(v, branch);
        if (faults.faulted())
            return false;
    }
    try {
        for (size_t i = 0; i < texts.size(); ++i) {
            // A computed angle can fall below 0, as with Pi - A - B when the supplement branch
            // gives B beyond Pi - A. That triangle does not exist.
            const Real value = v[match.written[i]];
            if (value < 0)
                return false;
            texts[i] = ElementText(match.written[i], value, precision, rooms[i]);
        }
    } catch (const std::exception &) {
        return false;
    }
    for (size_t i = 0; i < texts.size(); ++i)
        writeElement(form, match.written[i], texts[i]);
    return true;
}

} // namespace

QStringView ElementText(Element e, Real value, Precision precision, TextRoom &room)
{
    // Angles ignore the precision and are written in degrees, minutes and seconds.
    return isAngle(e) ? RadToDMS(value.value(), room) : RoundedText(precision, value.value(), room);
}

std::optional<TriangleSolution> SolveTriangle(TriangleForm &form, const TCustomIniFile &settings,
                                              ArcsinBranch branch)
{
    TriangleElements v;
    for (Element angle : { A, B, C })
        v[angle] = form.angleRadian(angle);
    // An empty side reads as 0, which IsGiven treats as not given.
    for (Element side : Sides) {
        const QString text = form.sideText(side);
        v[side] = text.isEmpty() ? 0 : StrToFloat(text);
    }

    // Compared on the raw values with the slack of AngleSumTolerance, so a sum of exactly 180° in
    // DMS is accepted.
    if (v[A].value() + v[B].value() + v[C].value() > Pi.value() + AngleSumTolerance) {
        form.showMessage(MessageKind::Error, QStringLiteral("Сумма углов больше 180°!"));
        return std::nullopt;
    }
    const auto given = std::ranges::count_if(v, IsGiven);
    if (given < 3) {
        form.showMessage(MessageKind::Error, QStringLiteral("Недостаточно данных!"));
        return std::nullopt;
    }
    if (given > 3) {
        form.showMessage(MessageKind::Error, QStringLiteral("Избыточные данные!"));
        return std::nullopt;
    }
    // Three angles fix only the shape, not the size, so they are refused even though they count as
    // three given elements.
    if (IsGiven(v[A]) && IsGiven(v[B]) && IsGiven(v[C]) && v[a] == 0 && v[b] == 0 && v[c] == 0) {
        form.showMessage(MessageKind::Error,
                         QStringLiteral("Введены значения трех углов треугольника.\r"
                                        "Для решения треугольника необходимо ввести сторону!"));
        return std::nullopt;
    }

    const Precision precision = outputPrecision(form, settings);
    TextRoom room;
    // Only the texts are rewritten; v keeps the values as read, and the case computes from those.
    for (Element side : Sides) {
        if (IsGiven(v[side]))
            form.writeSideText(side, RoundedText(precision, v[side].value(), room));
    }

    const TriangleCase *match = MatchingCase(v);
    if (!match) {
        form.showMessage(MessageKind::Warning, QStringLiteral("Решение не найдено!"));
        return std::nullopt;
    }
    if (!runCase(*match, v, branch, precision, form)) {
        form.showMessage(MessageKind::Error, QStringLiteral("Не решаемый треугольник!"));
        return std::nullopt;
    }

    // Each result is written before the shared room makes the next text, so no view is overwritten
    // before use.
    form.writeResultText(Result::AngleSum, RadToDMS(AngleSum(v).value(), room));
    form.writeResultText(Result::Area, RoundedText(precision, HeronArea(v).value(), room));
    form.writeResultText(Result::Perimeter,
                         RoundedText(precision, (SemiPerimeter(v) * 2).value(), room));

    // The sketch draws from sides c and b and the angle A between them.
    SketchValues &sketch = form.sketch();
    sketch.sideC = ToDouble(v[c]);
    sketch.angleA = ToDouble(v[A]);
    sketch.sideB = ToDouble(v[b]);
    form.redraw();
    return TriangleSolution { v, precision, match, branch };
}
