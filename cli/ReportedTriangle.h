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

// A reported quantity: its name and its text.
struct NamedText
{
    QString name;
    QString text;
};

// What the report options add to one triangle: its derived quantities (ExtrasTexts) and its
// standard deviations (PropagateErrors, SigmaText, named as PropagatedNames), each list empty
// when the options do not ask for it, every text of a list empty for a triangle that was not
// solved, and a standard deviation's text empty when it has none. When the standard
// deviations mean little, a message says why: "standard deviations not meaningful: the
// triangle is near degenerate", or "standard deviations cannot be computed: " and the
// reason; "standard deviations of the second triangle" for the other triangle.
struct TriangleAdditions
{
    std::vector<NamedText> extras;
    std::vector<NamedText> sigmas;
    std::optional<QString> sigmaMessage;
};

// The other triangle of the ambiguous case, solved on a form of its own, with its additions.
struct OtherTriangle
{
    std::unique_ptr<HeadlessTriangleForm> form;
    TriangleSolution solution;
    TriangleAdditions additions;
};

// What the report options add to a triangle the dialog solved: the additions of the triangle
// and, when asked for, the other triangle of the ambiguous case (SolveSecondTriangle) with
// its own, solved on a form of its own into which `enter` puts the same entries.
class ReportAdditions
{
public:
    ReportAdditions(const std::optional<TriangleSolution> &first, const ReportOptions &options,
                    const TCustomIniFile &settings, const EnterTriangle &enter);

    const TriangleAdditions &first() const { return first_; }
    const std::optional<OtherTriangle> &second() const { return second_; }
    // The warnings of standard deviations that mean little, the first triangle's first.
    QList<Message> messages() const;

private:
    TriangleAdditions first_;
    std::optional<OtherTriangle> second_;
};

// A triangle as planimar-solve reports it: the triangle dialog after Calculate, what the
// solver found, and what the options add.
class ReportedTriangle
{
public:
    ReportedTriangle(const EnterTriangle &enter, const TCustomIniFile &settings,
                     const ReportOptions &options);

    const HeadlessTriangleForm &form() const { return form_; }
    const std::optional<TriangleSolution> &solution() const { return solution_; }
    const ReportAdditions &additions() const { return additions_; }
    const std::optional<OtherTriangle> &second() const { return additions_.second(); }
    // The dialog's messages, then those of the additions.
    QList<Message> messages() const { return form_.messages() + additions_.messages(); }

private:
    HeadlessTriangleForm form_;
    std::optional<TriangleSolution> solution_;
    ReportAdditions additions_;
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
