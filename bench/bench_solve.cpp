#include "platform/IniFile.h"
#include "text/ValueText.h"
#include "triangle/HeadlessTriangleForm.h"
#include "triangle/TriangleSolver.h"

#include <benchmark/benchmark.h>

namespace {

const TMemIniFile NoSettings { QByteArray() };

void solve(benchmark::State &state, QString sa, QString sb, QString sc, QString angleA)
{
    for (auto _ : state) {
        HeadlessTriangleForm form;
        if (!angleA.isEmpty())
            form.setAngleText(A, angleA);
        form.setSideText(a, sa);
        form.setSideText(b, sb);
        form.setSideText(c, sc);
        SolveTriangle(form, NoSettings);
        benchmark::DoNotOptimize(form.resultText(Result::Area));
    }
}

void BM_SolveThreeSides(benchmark::State &state)
{
    solve(state, "3.25", "4.5", "5.125", QString());
}
BENCHMARK(BM_SolveThreeSides);

void BM_SolveAngleSideSide(benchmark::State &state)
{
    solve(state, "3", "4", QString(), " 30° 00' 00\"");
}
BENCHMARK(BM_SolveAngleSideSide);

void BM_RoundedText(benchmark::State &state)
{
    Extended x = 12345.678901L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundedText(3, x));
        x += 0.001L;
    }
}
BENCHMARK(BM_RoundedText);

} // namespace
