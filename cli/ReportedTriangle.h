#pragma once

#include "cli/ReportOptions.h"
#include "platform/IniFile.h"
#include "triangle/HeadlessTriangleForm.h"
#include "triangle/TriangleSolver.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Puts a triangle's entries into a cleared dialog.
using EnterTriangle = std::function<void(HeadlessTriangleForm &)>;

// The other triangle of the ambiguous case, solved on a form of its own.
struct OtherTriangle
{
    std::unique_ptr<HeadlessTriangleForm> form;
    TriangleSolution solution;
};

// The other triangle of the ambiguous case of `first` (SolveSecondTriangle), with the same
// entries put into a form of its own by `enter`; none when there is none.
std::optional<OtherTriangle> SolveOtherTriangle(const std::optional<TriangleSolution> &first,
                                                const TCustomIniFile &settings,
                                                const EnterTriangle &enter);

// A triangle as planimar-solve reports it: the triangle dialog after Calculate, what the
// solver found, and the other triangle of the ambiguous case when the options ask for it.
class ReportedTriangle
{
public:
    ReportedTriangle(const EnterTriangle &enter, const TCustomIniFile &settings,
                     const ReportOptions &options);

    const HeadlessTriangleForm &form() const { return form_; }
    const std::optional<TriangleSolution> &solution() const { return solution_; }
    const std::optional<OtherTriangle> &second() const { return second_; }

private:
    HeadlessTriangleForm form_;
    std::optional<TriangleSolution> solution_;
    std::optional<OtherTriangle> second_;
};

// A reported quantity: its name and its text.
struct NamedText
{
    QString name;
    QString text;
};

// The text of an angle field in `unit`, any other than Dms: the text the angle was given as,
// else the solver's value in the unit when the triangle was solved, else empty, as the
// dialog keeps a given angle's text and writes only the angles it computed.
QString AngleInUnit(const HeadlessTriangleForm &form,
                    const std::optional<TriangleSolution> &solution, Element angle, AngleUnit unit);
// The angle sum in the unit: the dialog's label for Dms, the solver's sum for another unit.
QString AngleSumInUnit(const HeadlessTriangleForm &form,
                       const std::optional<TriangleSolution> &solution, AngleUnit unit);

// The derived quantities (TriangleExtras) at the output precision and the kind last; every
// text empty when the triangle was not solved or has an element of 0 or less, and a
// quantity's text empty when it has no value.
std::vector<NamedText> ExtrasTexts(const std::optional<TriangleSolution> &solution);

// The propagated standard deviations (PropagateErrors, SigmaText), named as the elements,
// "area" and "perimeter"; every text empty when there are none.
std::vector<NamedText> SigmaTexts(const std::optional<TriangleSolution> &solution,
                                  const MeasurementAccuracy &accuracy);
