#include "cli/ReportedTriangle.h"

#include "cli/Calculate.h"
#include "triangle/SecondTriangle.h"
#include "triangle/TriangleExtras.h"

#include <algorithm>

std::optional<OtherTriangle> SolveOtherTriangle(const std::optional<TriangleSolution> &first,
                                                const TCustomIniFile &settings,
                                                const EnterTriangle &enter)
{
    if (!first || !first->solvedBy->arcsinAngle)
        return std::nullopt;
    auto form = std::make_unique<HeadlessTriangleForm>();
    enter(*form);
    std::optional<TriangleSolution> solution = SolveSecondTriangle(*form, settings, *first);
    if (!solution)
        return std::nullopt;
    return OtherTriangle { std::move(form), *solution };
}

ReportedTriangle::ReportedTriangle(const EnterTriangle &enter, const TCustomIniFile &settings,
                                   const ReportOptions &options)
{
    enter(form_);
    solution_ = Calculate(form_, settings);
    if (options.second)
        second_ = SolveOtherTriangle(solution_, settings, enter);
}

QString AngleInUnit(const HeadlessTriangleForm &form,
                    const std::optional<TriangleSolution> &solution, Element angle, AngleUnit unit)
{
    if (const QString *given = form.enteredAngleText(angle))
        return *given;
    if (!solution)
        return QString();
    return AngleUnitText(unit, solution->elements[angle].value(), solution->precision);
}

QString AngleSumInUnit(const HeadlessTriangleForm &form,
                       const std::optional<TriangleSolution> &solution, AngleUnit unit)
{
    if (unit == AngleUnit::Dms)
        return form.resultText(Result::AngleSum);
    if (!solution)
        return QString();
    return AngleUnitText(unit, AngleSum(solution->elements).value(), solution->precision);
}

std::vector<NamedText> ExtrasTexts(const std::optional<TriangleSolution> &solution)
{
    std::vector<NamedText> texts;
    texts.reserve(ExtraNames.size() + 1);
    // A flat triangle, or one with a negative element, has none.
    const bool proper = solution && IsProper(solution->elements);
    const auto values = proper ? TriangleExtras(solution->elements)
                               : decltype(TriangleExtras(solution->elements)) {};
    for (size_t i = 0; i < values.size(); ++i) {
        texts.push_back({ QLatin1StringView(ExtraNames[i]),
                          values[i] ? RoundedText(solution->precision, *values[i]) : QString() });
    }
    texts.push_back({ QStringLiteral("kind"),
                      proper ? TriangleKind(solution->elements, solution->precision) : QString() });
    return texts;
}

std::vector<NamedText> SigmaTexts(const std::optional<TriangleSolution> &solution,
                                  const MeasurementAccuracy &accuracy)
{
    const auto sigmas = solution ? PropagateErrors(*solution, accuracy)
                                 : decltype(PropagateErrors(*solution, accuracy)) {};
    std::vector<NamedText> texts;
    texts.reserve(sigmas.size());
    for (size_t i = 0; i < sigmas.size(); ++i) {
        texts.push_back({ QLatin1StringView(PropagatedNames[i]),
                          sigmas[i] ? SigmaText(Propagated(i), *sigmas[i]) : QString() });
    }
    return texts;
}
