// The coordinate tasks: any field texts under either decimal separator.
//  - The direct problem undoes the inverse to the precision shown: from the first point, the
//    inverse's direction angle and its distance at 6 decimals, the second point comes back
//    within half a unit of the last decimal shown, 1e-6 of the distance and the rounding of
//    extended precision.
//  - An area is the same from every starting vertex and in both directions.
//  - A CSV batch row of the inverse problem holds the single answer of its fields.

#include "Property.h"
#include "area/PolygonArea.h"
#include "cli/CsvRowSolver.h"
#include "cli/TaskRun.h"
#include "direct/DirectProblem.h"
#include "inverse/InverseProblem.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "support/DecimalSeparator.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QBuffer>

#include <cmath>
#include <cstdint>

namespace {

const TMemIniFile NoSettings { QByteArray() };
const TMemIniFile SixDecimals { "[ObratnayaZadacha]\nMinToch=0\nRoundTo=6\n" };

QString text(FuzzedDataProvider &provider)
{
    const std::string bytes = provider.ConsumeRandomLengthString(24);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

Extended magnitude(Extended a, Extended b)
{
    return std::max(std::fabs(a), std::fabs(b));
}

void checkDirectUndoesInverse(const InverseInput &typed)
{
    const Outcome<InverseSolution> inverse = SolveInverse(typed, SixDecimals);
    if (!inverse)
        return;
    const PlanePoint &from = inverse->from;
    const PlanePoint &to = inverse->to;
    // Within the range of coordinates: beyond it the rounding of extended precision, not the
    // problem, decides.
    if (magnitude(magnitude(from.x, from.y), magnitude(to.x, to.y)) > 1e12L)
        return;
    const Outcome<DirectSolution> direct = SolveDirect(
        { typed.x1, typed.y1, inverse->alpha, inverse->distanceText }, NoSettings);
    Require(bool(direct), "the direct problem solves what the inverse solved");
    if (direct->precision < 0 || direct->precision > 12)
        return;
    const Extended unit = std::pow(Extended(10), -direct->precision);
    const Extended allowed = unit / 2 + 2e-6L + 1e-15L * (inverse->distance + magnitude(to.x, to.y));
    const std::optional<Extended> x2 = TextToFloat(direct->x2Text);
    const std::optional<Extended> y2 = TextToFloat(direct->y2Text);
    Require(x2 && std::fabs(*x2 - to.x) <= allowed, "X2 comes back to the precision shown");
    Require(y2 && std::fabs(*y2 - to.y) <= allowed, "Y2 comes back to the precision shown");
}

void checkAreaInvariant(const std::vector<VertexInput> &rows)
{
    const Outcome<PolygonSolution> area = SolvePolygonArea(rows, NoSettings);
    if (!area)
        return;
    Extended scale = 0;
    for (const PlanePoint &p : area->vertices)
        scale = magnitude(scale, magnitude(p.x - area->vertices[0].x, p.y - area->vertices[0].y));
    for (bool reversed : { false, true }) {
        std::vector<VertexInput> turned = rows;
        if (reversed)
            std::reverse(turned.begin(), turned.end());
        for (size_t start = 0; start < turned.size(); ++start) {
            std::rotate(turned.begin(), turned.begin() + 1, turned.end());
            const Outcome<PolygonSolution> again = SolvePolygonArea(turned, NoSettings);
            if (!again)
                continue;
            Require(std::fabs(again->area - area->area) <= 1e-15L * scale * scale * turned.size(),
                    "the area does not depend on the first vertex or the direction");
        }
    }
}

void checkBatchRow(const InverseInput &typed, char delimiter)
{
    const Task &task = *TaskNamed(u"inverse");
    TaskOptions options;
    options.angleSeparators = DecimalSeparator();
    CsvWriter table(delimiter);
    for (const QString &name : task.fields)
        table.addCell(name);
    table.endRow();
    for (const QString &cell : { typed.x1, typed.y1, typed.x2, typed.y2 })
        table.addCell(cell);
    table.endRow();
    QByteArray bytes = table.rows().toByteArray();
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    CsvReader reader(input, delimiter);
    SolveTaskCsv(task, reader, output, delimiter, NoSettings, {}, options);

    QBuffer back(&written);
    back.open(QIODevice::ReadOnly);
    CsvReader rows(back, delimiter);
    CsvRecord header;
    CsvRecord row;
    Require(rows.next(header) && rows.next(row), "the batch writes a header and a row");
    const GivenTexts given { { "X1", typed.x1 }, { "Y1", typed.y1 }, { "X2", typed.x2 },
                             { "Y2", typed.y2 } };
    // A text that the reader could not take whole (a control character, bad UTF-8) is no
    // single problem.
    for (qsizetype i = 0; i < 4; ++i) {
        if (CsvCellText(row.cell(i)) != given[i].second)
            return;
    }
    const TaskAnswer single = task.solve(given, 0, NoSettings, options);
    for (qsizetype i = 0; i < task.results.size(); ++i)
        Require(CsvCellText(row.cell(4 + i)) == single.results[i],
                "a batch row holds the single answer");
    Require(CsvCellText(row.cell(4 + task.results.size())) == JoinedMessages(single.messages),
            "a batch row holds the single answer's messages");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const bool comma = provider.ConsumeBool();
    TestLocale::SeparatorScope separator(comma ? u',' : u'.');
    const InverseInput typed { text(provider), text(provider), text(provider), text(provider) };
    checkDirectUndoesInverse(typed);
    checkBatchRow(typed, comma ? ';' : ',');
    std::vector<VertexInput> rows;
    while (provider.remaining_bytes() > 0 && rows.size() < 12)
        rows.push_back({ text(provider), text(provider), text(provider) });
    checkAreaInvariant(rows);
    return 0;
}
