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

// The solver's own copies of the six elements, indexed by Element.
using Elements = std::array<Real, 6>;

// Angles whose degrees, minutes and seconds add up to exactly 180° pass, although their
// radians, each rounded, may add up to a hair more than pi; one second more (about
// 4.8e-6) is refused.
constexpr Extended AngleSumTolerance = 1e-9L;

Real arccos(Real x)
{
    return ArcTan2(Sqrt(1 - x * x), x);
}

Real arcsin(Real x)
{
    return ArcTan2(x, Sqrt(1 - x * x));
}

// The angle opposite side x, between sides y and z, by the law of cosines.
Real cosineRuleAngle(Real x, Real y, Real z)
{
    return arccos((y * y + z * z - x * x) / (y * 2 * z));
}

// The side opposite the angle between sides y and z, by the law of cosines.
Real cosineRuleSide(Real angle, Real y, Real z)
{
    return Sqrt(z * z + y * y - Cos(angle) * 2 * y * z);
}

// The side opposite `angle`, from a known side and the angle opposite it.
Real sineRuleSide(Real angle, Real knownSide, Real knownAngle)
{
    return Sin(angle) * knownSide / Sin(knownAngle);
}

struct Case
{
    std::array<Element, 3> given;
    // Computes the missing elements in their order, each from those before it.
    void (*compute)(Elements &);
    std::array<Element, 3> written;
};

// Two angles and a side: the third angle, then the law of sines.
// One angle and two sides: opposite one of them, the arcsin of the law-of-sines ratio
// (always the principal value); between them, the law of cosines.
const Case Cases[] = {
    { { a, b, c },
      [](Elements &v) {
          v[A] = cosineRuleAngle(v[a], v[b], v[c]);
          v[B] = cosineRuleAngle(v[b], v[a], v[c]);
          v[C] = cosineRuleAngle(v[c], v[a], v[b]);
      },
      { A, B, C } },
    { { A, B, a },
      [](Elements &v) {
          v[C] = Pi - v[A] - v[B];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { C, b, c } },
    { { B, C, a },
      [](Elements &v) {
          v[A] = Pi - v[B] - v[C];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { A, b, c } },
    { { A, C, a },
      [](Elements &v) {
          v[B] = Pi - v[A] - v[C];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { B, b, c } },
    { { A, B, b },
      [](Elements &v) {
          v[C] = Pi - v[A] - v[B];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { C, a, c } },
    { { B, C, b },
      [](Elements &v) {
          v[A] = Pi - v[B] - v[C];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { A, a, c } },
    { { A, C, b },
      [](Elements &v) {
          v[B] = Pi - v[A] - v[C];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { B, a, c } },
    { { A, B, c },
      [](Elements &v) {
          v[C] = Pi - v[A] - v[B];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { C, a, b } },
    { { B, C, c },
      [](Elements &v) {
          v[A] = Pi - v[B] - v[C];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { A, a, b } },
    { { A, C, c },
      [](Elements &v) {
          v[B] = Pi - v[A] - v[C];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { B, a, b } },
    { { A, a, b },
      [](Elements &v) {
          v[B] = arcsin(Sin(v[A]) * v[b] / v[a]);
          v[C] = Pi - v[A] - v[B];
          v[c] = sineRuleSide(v[C], v[a], v[A]);
      },
      { B, C, c } },
    { { A, b, c },
      [](Elements &v) {
          v[a] = cosineRuleSide(v[A], v[b], v[c]);
          v[B] = cosineRuleAngle(v[b], v[a], v[c]);
          v[C] = cosineRuleAngle(v[c], v[a], v[b]);
      },
      { B, C, a } },
    { { A, a, c },
      [](Elements &v) {
          v[C] = arcsin(Sin(v[A]) * v[c] / v[a]);
          v[B] = Pi - v[A] - v[C];
          v[b] = sineRuleSide(v[B], v[a], v[A]);
      },
      { B, C, b } },
    { { B, a, b },
      [](Elements &v) {
          v[A] = arcsin(Sin(v[B]) * v[a] / v[b]);
          v[C] = Pi - v[A] - v[B];
          v[c] = sineRuleSide(v[C], v[b], v[B]);
      },
      { A, C, c } },
    { { B, b, c },
      [](Elements &v) {
          v[C] = arcsin(Sin(v[B]) * v[c] / v[b]);
          v[A] = Pi - v[C] - v[B];
          v[a] = sineRuleSide(v[A], v[b], v[B]);
      },
      { A, C, a } },
    { { B, a, c },
      [](Elements &v) {
          v[b] = cosineRuleSide(v[B], v[a], v[c]);
          v[A] = cosineRuleAngle(v[a], v[b], v[c]);
          v[C] = cosineRuleAngle(v[c], v[a], v[b]);
      },
      { A, C, b } },
    { { C, a, b },
      [](Elements &v) {
          v[c] = cosineRuleSide(v[C], v[a], v[b]);
          v[A] = cosineRuleAngle(v[a], v[b], v[c]);
          v[B] = Pi - v[C] - v[A];
      },
      { A, B, c } },
    { { C, b, c },
      [](Elements &v) {
          v[B] = arcsin(Sin(v[C]) * v[b] / v[c]);
          v[A] = Pi - v[C] - v[B];
          v[a] = sineRuleSide(v[A], v[c], v[C]);
      },
      { A, B, a } },
    { { C, a, c },
      [](Elements &v) {
          v[A] = arcsin(Sin(v[C]) * v[a] / v[c]);
          v[B] = Pi - v[C] - v[A];
          v[b] = sineRuleSide(v[B], v[c], v[C]);
      },
      { A, B, b } },
};

constexpr std::array<Element, 3> Sides = { a, b, c };

bool isGiven(Real value)
{
    return value > 0;
}

const Case *matchingCase(const Elements &v)
{
    for (const Case &candidate : Cases) {
        if (std::ranges::all_of(candidate.given, [&](Element e) { return isGiven(v[e]); }))
            return &candidate;
    }
    return nullptr;
}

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

QString elementText(Element e, Real value, Precision precision)
{
    return isAngle(e) ? RadToDMS(value.value()) : RoundedText(precision, value.value());
}

void writeElement(TriangleForm &form, Element e, const QString &text)
{
    if (isAngle(e))
        form.setAngleText(e, text);
    else
        form.setSideText(e, text);
}

// Computes the missing elements and writes them. False when the triangle has no
// solution: a floating-point fault, or a negative angle or side. Every text is made
// before the first is written, so a failed case writes nothing.
bool runCase(const Case &match, Elements &v, Precision precision, TriangleForm &form)
{
    std::array<QString, 3> texts;
    try {
        match.compute(v);
        for (size_t i = 0; i < texts.size(); ++i) {
            const Real value = v[match.written[i]];
            if (value < 0)
                return false;
            texts[i] = elementText(match.written[i], value, precision);
        }
    } catch (const std::exception &) {
        return false;
    }
    for (size_t i = 0; i < texts.size(); ++i)
        writeElement(form, match.written[i], texts[i]);
    return true;
}

} // namespace

void SolveTriangle(TriangleForm &form, const TCustomIniFile &settings)
{
    Elements v;
    for (Element angle : { A, B, C })
        v[angle] = form.angleRadian(angle);
    for (Element side : Sides) {
        const QString text = form.sideText(side);
        v[side] = text.isEmpty() ? 0 : StrToFloat(text);
    }

    if (v[A].value() + v[B].value() + v[C].value() > Pi.value() + AngleSumTolerance) {
        form.showMessage(MessageKind::Error, QStringLiteral("Сумма углов больше 180°!"));
        return;
    }
    const auto given = std::ranges::count_if(v, isGiven);
    if (given < 3) {
        form.showMessage(MessageKind::Error, QStringLiteral("Недостаточно данных!"));
        return;
    }
    if (given > 3) {
        form.showMessage(MessageKind::Error, QStringLiteral("Избыточные данные!"));
        return;
    }
    if (isGiven(v[A]) && isGiven(v[B]) && isGiven(v[C]) && v[a] == 0 && v[b] == 0 && v[c] == 0) {
        form.showMessage(MessageKind::Error,
                         QStringLiteral("Введены значения трех углов треугольника.\r"
                                        "Для решения треугольника необходимо ввести сторону!"));
        return;
    }

    const Precision precision = outputPrecision(form, settings);
    for (Element side : Sides) {
        if (isGiven(v[side]))
            form.setSideText(side, RoundedText(precision, v[side].value()));
    }

    const Case *match = matchingCase(v);
    if (!match) {
        form.showMessage(MessageKind::Warning, QStringLiteral("Решение не найдено!"));
        return;
    }
    if (!runCase(*match, v, precision, form)) {
        form.showMessage(MessageKind::Error, QStringLiteral("Не решаемый треугольник!"));
        return;
    }

    form.setResultText(Result::AngleSum, RadToDMS((v[A] + v[B] + v[C]).value()));
    const Real s = (v[a] + v[b] + v[c]) * 0.5L;
    const Real area = Sqrt((s - v[a]) * s * (s - v[b]) * (s - v[c]));
    form.setResultText(Result::Area, RoundedText(precision, area.value()));
    form.setResultText(Result::Perimeter, RoundedText(precision, (s * 2).value()));

    SketchValues &sketch = form.sketch();
    sketch.sideC = ToDouble(v[c]);
    sketch.angleA = ToDouble(v[A]);
    sketch.sideB = ToDouble(v[b]);
    form.redraw();
}
