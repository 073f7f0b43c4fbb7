#include "cli/ReportedTriangle.h"

#include "cli/Calculate.h"
#include "triangle/SecondTriangle.h"
#include "triangle/TriangleExtras.h"

#include <algorithm>

namespace {

std::optional<QString> sigmaMessage(PropagationVerdict verdict, bool second)
{
    const QString subject = second ? QStringLiteral("standard deviations of the second triangle")
                                   : QStringLiteral("standard deviations");
    switch (verdict) {
    case PropagationVerdict::Meaningful:
        return std::nullopt;
    case PropagationVerdict::NearDegenerate:
        return subject + QStringLiteral(" not meaningful: the triangle is near degenerate");
    case PropagationVerdict::Overflow:
        return subject + QStringLiteral(" cannot be computed: too large for the range of numbers");
    case PropagationVerdict::Faulted:
        return subject + QStringLiteral(" cannot be computed: the triangle is near degenerate");
    }
    Q_UNREACHABLE();
}

TriangleAdditions additionsOf(const std::optional<TriangleSolution> &solution,
                              const ReportOptions &options, bool second)
{
    TriangleAdditions additions;
    if (options.extras)
        additions.extras = ExtrasTexts(solution);
    if (!options.accuracy)
        return additions;
    const PropagatedErrors errors
        = solution ? PropagateErrors(*solution, *options.accuracy) : PropagatedErrors();
    additions.sigmas.reserve(errors.sigmas.size());
    for (size_t i = 0; i < errors.sigmas.size(); ++i) {
        const std::optional<Extended> &sigma = errors.sigmas[i];
        additions.sigmas.push_back({ QLatin1StringView(PropagatedNames[i]),
                                     sigma ? SigmaText(Propagated(i), *sigma) : QString() });
    }
    additions.sigmaMessage = sigmaMessage(errors.verdict, second);
    return additions;
}

std::optional<OtherTriangle> solveOtherTriangle(const std::optional<TriangleSolution> &first,
                                                const ReportOptions &options,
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
    TriangleAdditions additions = additionsOf(solution, options, true);
    return OtherTriangle { std::move(form), *solution, std::move(additions) };
}

std::optional<TriangleSolution> enterAndCalculate(HeadlessTriangleForm &form,
                                                  const EnterTriangle &enter,
                                                  const TCustomIniFile &settings)
{
    enter(form);
    return Calculate(form, settings);
}

} // namespace

ReportAdditions::ReportAdditions(const std::optional<TriangleSolution> &first,
                                 const ReportOptions &options, const TCustomIniFile &settings,
                                 const EnterTriangle &enter)
    : first_(additionsOf(first, options, false))
{
    if (options.second)
        second_ = solveOtherTriangle(first, options, settings, enter);
}

QList<Message> ReportAdditions::messages() const
{
    QList<Message> messages;
    for (const TriangleAdditions *additions :
         { &first_, second_ ? &second_->additions : nullptr }) {
        if (additions && additions->sigmaMessage)
            messages.append({ MessageKind::Warning, *additions->sigmaMessage });
    }
    return messages;
}

ReportedTriangle::ReportedTriangle(const EnterTriangle &enter, const TCustomIniFile &settings,
                                   const ReportOptions &options)
    : solution_(enterAndCalculate(form_, enter, settings))
    , additions_(solution_, options, settings, enter)
{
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
