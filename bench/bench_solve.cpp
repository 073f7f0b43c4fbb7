#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "settings/Settings.h"
#include "text/DmsText.h"
#include "text/ValueText.h"
#include "triangle/HeadlessTriangleForm.h"
#include "triangle/TriangleSolver.h"

#include <benchmark/benchmark.h>

namespace {

// No settings file, its rounding keys parsed once, as a batch holds them.
const TParsedIniFile NoSettings = Settings::Parsed(QByteArray());

struct Triangle
{
    QString sa, sb, sc, angleA;
};

void enterAndSolve(HeadlessTriangleForm &form, const Triangle &t)
{
    if (!t.angleA.isEmpty())
        form.setAngleText(A, t.angleA);
    form.setSideText(a, t.sa);
    form.setSideText(b, t.sb);
    form.setSideText(c, t.sc);
    SolveTriangle(form, NoSettings);
    benchmark::DoNotOptimize(form.resultText(Result::Area));
}

// The solve command with all its texts, as the CSV batch runs it: the decimal separator
// held, one form reset per triangle, and beside it a new form each time.
void solveOnReusedForm(benchmark::State &state, const Triangle &t)
{
    const HeldDecimalSeparator held;
    HeadlessTriangleForm form;
    for (auto _ : state) {
        form.reset();
        enterAndSolve(form, t);
    }
}

void solveOnNewForm(benchmark::State &state, const Triangle &t)
{
    const HeldDecimalSeparator held;
    for (auto _ : state) {
        HeadlessTriangleForm form;
        enterAndSolve(form, t);
    }
}

const Triangle ThreeSides { "3.25", "4.5", "5.125", {} };
const Triangle AngleSideSide { "3", "4", {}, " 30° 00' 00\"" };

BENCHMARK_CAPTURE(solveOnReusedForm, ThreeSides, ThreeSides);
BENCHMARK_CAPTURE(solveOnNewForm, ThreeSides, ThreeSides);
BENCHMARK_CAPTURE(solveOnReusedForm, AngleSideSide, AngleSideSide);
BENCHMARK_CAPTURE(solveOnNewForm, AngleSideSide, AngleSideSide);

void BM_RoundedText(benchmark::State &state)
{
    Extended x = 12345.678901L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundedText(3, x));
        x += 0.001L;
    }
}
BENCHMARK(BM_RoundedText);

void BM_RadToDMS(benchmark::State &state)
{
    Extended x = 0.5L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RadToDMS(x));
        x += 1e-6L;
    }
}
BENCHMARK(BM_RadToDMS);

} // namespace
