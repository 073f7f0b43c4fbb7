#include "cli/Task.h"

#include "angle/AngleFieldModel.h"
#include "angle/AngleText.h"
#include "angle/DmsParse.h"
#include "arcsection/LinearIntersection.h"
#include "area/PolygonArea.h"
#include "cli/FieldEntry.h"
#include "cli/UsageError.h"
#include "direct/DirectProblem.h"
#include "intersection/AngularIntersection.h"
#include "inverse/InverseProblem.h"
#include "platform/Real.h"
#include "polar/PolarPoint.h"
#include "resection/Resection.h"
#include "triangle/ErrorPropagation.h"

#include <algorithm>

namespace {

// A direction angle is typed into an angle field of the default limit.
constexpr int DirectionLimit = 360;

QString givenText(const GivenTexts &given, QStringView field)
{
    const auto found = std::ranges::find_if(given, [&](const auto &f) { return f.first == field; });
    return found == given.end() ? QString() : found->second;
}

TaskAnswer refused(const Task &task, const QString &refusal, QList<Message> messages = {})
{
    messages.append({ MessageKind::Error, refusal });
    return { QStringList(task.results.size(), QString()),
             QStringList(task.sigmas.size(), QString()), messages };
}

// The radians of a direction angle as its field holds them once the text is entered, and
// the field's messages; nothing for a field left without a digit, as an empty field.
std::optional<Extended> directionAngle(const QString &text, const TaskOptions &options,
                                       QList<Message> &messages)
{
    // An empty field, as the optional ones often are, holds no angle in any unit.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (options.report.angleUnit != AngleUnit::Dms) {
        return AngleValue(options.report.angleUnit, text, options.angleSeparators, DirectionLimit);
    }
    AngleFieldModel field(
        [&](const QString &message) {
            messages.append({ MessageKind::Error, message });
        },
        DirectionLimit);
    field.setText(AngleFieldText(text));
    if (!HoldsAngle(field.editText()))
        return std::nullopt;
    return field.radian();
}

// A direction angle in the angle unit: its DMS text as solved, or in a decimal unit at the
// precision of the coordinates.
QString alphaText(Extended alpha, const QString &dmsText, Precision precision,
                  const TaskOptions &options)
{
    const AngleUnit unit = options.report.angleUnit;
    if (unit == AngleUnit::Dms)
        return dmsText;
    // As in DMS, an angle written as the whole turn reads as 0.
    const QString text = AngleUnitText(unit, alpha, precision);
    return text == AngleUnitText(unit, 2 * Pi.value(), precision)
        ? AngleUnitText(unit, 0, precision)
        : text;
}

TaskAnswer solveInverse(const GivenTexts &given, int, const TCustomIniFile &settings,
                        const TaskOptions &options);
TaskAnswer solveDirect(const GivenTexts &given, int, const TCustomIniFile &settings,
                       const TaskOptions &options);
TaskAnswer solveArea(const GivenTexts &given, int vertices, const TCustomIniFile &settings,
                     const TaskOptions &options);
TaskAnswer solveIntersection(const GivenTexts &given, int, const TCustomIniFile &settings,
                             const TaskOptions &options);
TaskAnswer solveArcsection(const GivenTexts &given, int, const TCustomIniFile &settings,
                           const TaskOptions &options);
TaskAnswer solvePolar(const GivenTexts &given, int, const TCustomIniFile &settings,
                      const TaskOptions &options);
TaskAnswer solveResection(const GivenTexts &given, int, const TCustomIniFile &settings,
                          const TaskOptions &options);

const std::vector<Task> Tasks = {
    { QStringLiteral("inverse"),
      QStringLiteral("the inverse problem: from the points X1, Y1 and X2, Y2\n"
                     "the direction angle alpha, its quarter bearing rumb, the\n"
                     "distance S and the differences dX, dY; --sigma-xy gives\n"
                     "sS and salpha"),
      { "X1=1739.62", "Y1=2983.82", "X2=1201.51", "Y2=1036.53" },
      { "X1", "Y1", "X2", "Y2" },
      false,
      {},
      { "alpha", "rumb", "S", "dX", "dY" },
      { "sS", "salpha" },
      InverseSection,
      solveInverse },
    { QStringLiteral("direct"),
      QStringLiteral("the direct problem: from the point X1, Y1, the direction\n"
                     "angle alpha (up to 360°) and the distance S the point X2,\n"
                     "Y2 and the differences dX, dY; --sigma-xy, --sigma-side\n"
                     "and --sigma-angle give sX2, sY2 and the point's M"),
      { "X1=1739.62", "Y1=2983.82", "\"alpha=254 33 09\"", "S=2020.27" },
      { "X1", "Y1", "alpha", "S" },
      false,
      { "alpha" },
      { "X2", "Y2", "dX", "dY" },
      { "sX2", "sY2", "M" },
      DirectSection,
      solveDirect },
    { QStringLiteral("area"),
      QStringLiteral("the area of a polygon of 3 to 1000 vertices X1, Y1, X2,\n"
                     "Y2, X3, Y3, ... (each may be named by point1, ...): the\n"
                     "area in square metres and hectares and the perimeter; a\n"
                     "CSV table holds a vertex a row in the columns point, X,\n"
                     "Y, and several polygons told apart by a column polygon,\n"
                     "and gives a row a polygon: polygon, vertices, area,\n"
                     "hectares, perimeter, message"),
      { "X1=0", "Y1=0", "X2=0", "Y2=40.5", "X3=30", "Y3=40.5", "X4=30", "Y4=0" },
      { "point", "X", "Y" },
      true,
      {},
      { "area", "hectares", "perimeter" },
      {},
      AreaSection,
      solveArea },
    { QStringLiteral("intersection"),
      QStringLiteral("the angular intersection: from the points XA, YA and XB,\n"
                     "YB and either the direction angles alphaA, alphaB from\n"
                     "them to P or the angles betaA, betaB at them inside the\n"
                     "triangle A B P, P left of A->B, the point XP, YP, the\n"
                     "distances SAP, SBP and the angle gamma at P, warned of\n"
                     "outside 30° to 150°; --sigma-xy and --sigma-angle give\n"
                     "sXP, sYP and M"),
      { "XA=0", "YA=0", "XB=0", "YB=100", "betaA=45", "betaB=45" },
      { "XA", "YA", "XB", "YB", "alphaA", "alphaB", "betaA", "betaB" },
      false,
      { "alphaA", "alphaB", "betaA", "betaB" },
      { "XP", "YP", "SAP", "SBP", "gamma" },
      { "sXP", "sYP", "M" },
      IntersectionSection,
      solveIntersection },
    { QStringLiteral("arcsection"),
      QStringLiteral("the linear intersection: from the points XA, YA and XB,\n"
                     "YB and the distances SA, SB from them the point XP1, YP1\n"
                     "left of the line A->B and XP2, YP2 right of it (none for\n"
                     "touching circles); --sigma-xy and --sigma-side give sXP,\n"
                     "sYP, M of the first point and sXP2, sYP2 of the second,\n"
                     "whose M is the same"),
      { "XA=1739.62", "YA=2983.82", "XB=1201.51", "YB=1036.53", "SA=1500.00", "SB=1200.00" },
      { "XA", "YA", "XB", "YB", "SA", "SB" },
      false,
      {},
      { "XP1", "YP1", "XP2", "YP2" },
      { "sXP", "sYP", "M", "sXP2", "sYP2" },
      LinearIntersectionSection,
      solveArcsection },
    { QStringLiteral("polar"),
      QStringLiteral("the polar point: from the station XA, YA, the backsight\n"
                     "XB, YB, the angle beta at A clockwise from B and the\n"
                     "distance S the point XP, YP and the direction angle\n"
                     "alpha of A->P; --sigma-xy, --sigma-side and\n"
                     "--sigma-angle give sXP, sYP and M"),
      { "XA=1000", "YA=2000", "XB=1500", "YB=2300", "\"beta=75 30 15\"", "S=250.37" },
      { "XA", "YA", "XB", "YB", "beta", "S" },
      false,
      { "beta" },
      { "XP", "YP", "alpha" },
      { "sXP", "sYP", "M" },
      PolarSection,
      solvePolar },
    { QStringLiteral("resection"),
      QStringLiteral("the resection: from the known points XA, YA, XB, YB, XC,\n"
                     "YC in any order and the circle readings rA, rB, rC to\n"
                     "them (up to 360°) the station XP, YP and the direction\n"
                     "angle z0 of the circle's zero; a check point XD, YD, rD\n"
                     "(all three or none) gives checkD, its back-computed less\n"
                     "its measured reading in seconds, and dP, the distance to\n"
                     "the station fixed with D; --sigma-xy and --sigma-angle\n"
                     "give sXP, sYP and the station's M"),
      { "XA=1000.00", "YA=1000.00", "XB=1000.00", "YB=2000.00", "XC=2000.00", "YC=1500.00",
        "\"rA=195 00 00\"", "\"rB=93 41 24\"", "\"rC=339 27 44\"" },
      { "XA", "YA", "XB", "YB", "XC", "YC", "rA", "rB", "rC", "XD", "YD", "rD" },
      false,
      { "rA", "rB", "rC", "rD" },
      { "XP", "YP", "z0", "checkD", "dP" },
      { "sXP", "sYP", "M" },
      ResectionSection,
      solveResection },
};

TaskAnswer solveInverse(const GivenTexts &given, int, const TCustomIniFile &settings,
                        const TaskOptions &options)
{
    const Task &task = Tasks[0];
    const Outcome<InverseSolution> s
        = SolveInverse({ givenText(given, u"X1"), givenText(given, u"Y1"), givenText(given, u"X2"),
                         givenText(given, u"Y2") },
                       settings);
    if (!s)
        return refused(task, s.refusal());
    TaskAnswer answer { { alphaText(s->alpha, s->alphaText, s->precision, options), s->rumbText,
                          s->distanceText, s->dxText, s->dyText },
                        {},
                        {} };
    if (options.sigmas()) {
        const InverseSigmas sigmas = PropagateInverse(*s, options.accuracy());
        answer.sigmas
            = { SigmaText(Propagated::a, sigmas.distance), SigmaText(Propagated::A, sigmas.alpha) };
    }
    return answer;
}

TaskAnswer solveDirect(const GivenTexts &given, int, const TCustomIniFile &settings,
                       const TaskOptions &options)
{
    const Task &task = Tasks[1];
    QList<Message> messages;
    const std::optional<Extended> alpha
        = directionAngle(givenText(given, u"alpha"), options, messages);
    const Outcome<DirectSolution> s = SolveDirect(
        { givenText(given, u"X1"), givenText(given, u"Y1"), alpha, givenText(given, u"S") },
        settings);
    if (!s)
        return refused(task, s.refusal(), messages);
    TaskAnswer answer { { s->x2Text, s->y2Text, s->dxText, s->dyText }, {}, messages };
    if (options.sigmas()) {
        answer.sigmas = PointSigmaTexts(PropagateDirect(*s, options.accuracy()));
    }
    return answer;
}

TaskAnswer solveArea(const GivenTexts &given, int vertices, const TCustomIniFile &settings,
                     const TaskOptions &)
{
    std::vector<VertexInput> rows;
    rows.resize(size_t(vertices));
    for (const auto &[name, text] : given) {
        const std::optional<TaskField> field = TaskFieldNamed(Tasks[2], name);
        VertexInput &row = rows[size_t(field->vertex - 1)];
        (field->field == u"point" ? row.name : field->field == u"X" ? row.x : row.y) = text;
    }
    const Outcome<PolygonSolution> s = SolvePolygonArea(rows, settings);
    if (!s)
        return refused(Tasks[2], s.refusal());
    return { { s->areaText, s->hectaresText, s->perimeterText }, {}, {} };
}

TaskAnswer solveIntersection(const GivenTexts &given, int, const TCustomIniFile &settings,
                             const TaskOptions &options)
{
    const Task &task = *TaskNamed(u"intersection");
    const auto typed
        = [&](QStringView field) { return !givenText(given, field).trimmed().isEmpty(); };
    const bool directions = typed(u"alphaA") || typed(u"alphaB");
    if (directions == (typed(u"betaA") || typed(u"betaB"))) {
        return refused(task,
                       QStringLiteral("Задайте либо дирекционные углы alphaA и alphaB, "
                                      "либо углы засечки betaA и betaB!"));
    }
    QList<Message> messages;
    const std::optional<Extended> atA
        = directionAngle(givenText(given, directions ? u"alphaA" : u"betaA"), options, messages);
    const std::optional<Extended> atB
        = directionAngle(givenText(given, directions ? u"alphaB" : u"betaB"), options, messages);
    const Outcome<IntersectionSolution> s = SolveIntersection(
        { givenText(given, u"XA"), givenText(given, u"YA"), givenText(given, u"XB"),
          givenText(given, u"YB"),
          directions ? IntersectionAngles::Directions : IntersectionAngles::Inner, atA, atB },
        settings);
    if (!s)
        return refused(task, s.refusal(), messages);
    const AngleUnit unit = options.report.angleUnit;
    const QString gamma
        = unit == AngleUnit::Dms ? s->gammaText : AngleUnitText(unit, s->gamma, s->precision);
    if (!s->warning.isEmpty())
        messages.append({ MessageKind::Warning, s->warning });
    TaskAnswer answer { { s->xpText, s->ypText, s->sapText, s->sbpText, gamma }, {}, messages };
    if (options.sigmas())
        answer.sigmas = PointSigmaTexts(PropagateIntersection(*s, options.accuracy()));
    return answer;
}

TaskAnswer solveArcsection(const GivenTexts &given, int, const TCustomIniFile &settings,
                           const TaskOptions &options)
{
    const Task &task = *TaskNamed(u"arcsection");
    const Outcome<LinearIntersectionSolution> s = SolveLinearIntersection(
        { givenText(given, u"XA"), givenText(given, u"YA"), givenText(given, u"XB"),
          givenText(given, u"YB"), givenText(given, u"SA"), givenText(given, u"SB") },
        settings);
    if (!s)
        return refused(task, s.refusal());
    TaskAnswer answer { { s->x1Text, s->y1Text, s->x2Text, s->y2Text }, {}, {} };
    if (!s->warning.isEmpty())
        answer.messages.append({ MessageKind::Warning, s->warning });
    if (options.sigmas()) {
        // A point that touching circles do not fix to first order has no standard deviations.
        const auto sigmas = PropagateLinearIntersection(*s, options.accuracy());
        // The second point's M is the first's: P2 is P1 mirrored in AB.
        answer.sigmas = PointSigmaTexts(sigmas[0]) + PointSigmaTexts(sigmas[1]).first(2);
    }
    return answer;
}

TaskAnswer solvePolar(const GivenTexts &given, int, const TCustomIniFile &settings,
                      const TaskOptions &options)
{
    const Task &task = *TaskNamed(u"polar");
    QList<Message> messages;
    const std::optional<Extended> beta
        = directionAngle(givenText(given, u"beta"), options, messages);
    const Outcome<PolarSolution> s
        = SolvePolar({ givenText(given, u"XA"), givenText(given, u"YA"), givenText(given, u"XB"),
                       givenText(given, u"YB"), beta, givenText(given, u"S") },
                     settings);
    if (!s)
        return refused(task, s.refusal(), messages);
    TaskAnswer answer { { s->xpText, s->ypText,
                          alphaText(s->alpha, s->alphaText, s->precision, options) },
                        {},
                        messages };
    if (options.sigmas())
        answer.sigmas = PointSigmaTexts(PropagatePolar(*s, options.accuracy()));
    return answer;
}

TaskAnswer solveResection(const GivenTexts &given, int, const TCustomIniFile &settings,
                          const TaskOptions &options)
{
    const Task &task = *TaskNamed(u"resection");
    QList<Message> messages;
    const auto sight = [&](size_t point) {
        const SightFields &names = SightFieldNames[point];
        return SightInput { givenText(given, names.x), givenText(given, names.y),
                            directionAngle(givenText(given, names.reading), options, messages) };
    };
    const Outcome<ResectionSolution> s
        = SolveResection({ { sight(0), sight(1), sight(2) }, sight(3) }, settings);
    if (!s)
        return refused(task, s.refusal(), messages);
    if (!s->warning.isEmpty())
        messages.append({ MessageKind::Warning, s->warning });
    TaskAnswer answer { { s->xText, s->yText,
                          alphaText(s->orientation, s->orientationText, s->precision, options),
                          s->checkText, s->shiftText },
                        {},
                        messages };
    if (options.sigmas())
        answer.sigmas = PointSigmaTexts(PropagateResection(*s, options.accuracy()));
    return answer;
}

} // namespace

CoordinateAccuracy TaskOptions::accuracy() const
{
    CoordinateAccuracy accuracy;
    accuracy.pointMillimetres = pointMillimetres.value_or(0);
    if (report.accuracy) {
        accuracy.sideMillimetres = report.accuracy->sideMillimetres;
        accuracy.sidePpm = report.accuracy->sidePpm;
        accuracy.angleSeconds = report.accuracy->angleSeconds;
    }
    return accuracy;
}

const std::vector<Task> &CoordinateTasks()
{
    return Tasks;
}

const Task *TaskNamed(QStringView name)
{
    const auto found = std::ranges::find_if(Tasks, [&](const Task &t) { return t.name == name; });
    return found == Tasks.end() ? nullptr : &*found;
}

std::optional<TaskField> TaskFieldNamed(const Task &task, QStringView name)
{
    for (const QString &field : task.fields) {
        if (!task.polygon) {
            if (name == field)
                return TaskField { field };
            continue;
        }
        if (!name.startsWith(field))
            continue;
        const QStringView number = name.sliced(field.size());
        const bool digits = !number.isEmpty() && number.front() != u'0'
            && std::ranges::all_of(number, [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digits && number.size() <= MaxVertexDigits)
            return TaskField { field, number.toInt() };
    }
    return std::nullopt;
}

void CheckTaskField(const Task &task, const QString &field, const QString &text,
                    const TaskOptions &options)
{
    if (!task.angleFields.contains(field))
        return;
    if (options.report.angleUnit != AngleUnit::Dms) {
        AngleValue(options.report.angleUnit, text, options.angleSeparators, DirectionLimit);
        return;
    }
    try {
        AngleFieldText(text);
    } catch (const ENotAnAngle &error) {
        throw UsageError(error.message());
    }
}

QString TaskHelpText()
{
    QString text = QStringLiteral(
        "\n"
        "Tasks: planimar-solve TASK [--json] [REPORT]... [FIELD=TEXT]...\n"
        "       planimar-solve TASK --csv [FILE] [--delimiter CHAR] [--jobs N] [--progress]\n"
        "                           [REPORT]...\n"
        "TASK, the first argument, names the problem to solve; without one, or with\n"
        "triangle, the triangle above is solved. Coordinates are in metres, X north and Y\n"
        "east, and may be negative; they and the distances are read as the side fields\n"
        "read their texts. Angles are direction angles from north, clockwise, read as\n"
        "above up to 360°. The results are rounded as the triangle's sides, by the task's\n"
        "own section of Planimar.ini. The report options are --angle-unit and the sigma\n"
        "options, and:\n"
        "  --sigma-xy MM     the standard deviation of every given coordinate, in\n"
        "                    millimetres\n"
        "      planimar-solve inverse --sigma-xy 20 X1=100 Y1=200 X2=300 Y2=400\n"
        "\n"
        "  triangle  fields A B C a b c\n"
        "      planimar-solve triangle a=3 b=4 c=5\n");
    for (const Task &task : Tasks) {
        QStringList fields = task.fields;
        if (task.polygon) {
            fields.clear();
            for (int vertex = 1; vertex <= MinVertices; ++vertex)
                for (const QString &field : task.fields)
                    fields.append(field + QString::number(vertex));
        }
        text += QStringLiteral("  %1  fields %2\n")
                    .arg(task.name.leftJustified(8), fields.join(u' '));
        for (const QString &line : task.description.split(u'\n'))
            text += QStringLiteral("            ") + line + u'\n';
        text += QStringLiteral("      planimar-solve %1 %2\n")
                    .arg(task.name, task.example.join(u' '));
    }
    return text;
}
