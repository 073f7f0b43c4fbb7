// Calculate in the triangle dialog up to the dialog repainted: the click's handler (read the
// fields and the settings file, solve, write the texts) and a synchronous repaint of the whole
// dialog with its sketch. Runs on the offscreen platform unless one is chosen.
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "text/RoundDlgUnit.h"
#include "triangle/TreugolUnit.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Triangle
{
    QString sa, sb, sc, angleA;
};

void calculateAndRepaint(benchmark::State &state, const Triangle &t)
{
    QTemporaryDir folder;
    TIniFile settings(folder.filePath(QStringLiteral("Planimar.ini")));
    TRoundDlg roundDlg;
    TTreugolDlg dialog(settings, roundDlg);
    dialog.show();
    QApplication::processEvents();
    auto *const run = dialog.findChild<QPushButton *>(QStringLiteral("bbRun"));
    for (auto _ : state) {
        dialog.setAngleText(A, t.angleA);
        dialog.setSideText(a, t.sa);
        dialog.setSideText(b, t.sb);
        dialog.setSideText(c, t.sc);
        run->click();
        dialog.repaint();
    }
}

const Triangle ThreeSides { "3.25", "4.5", "5.125", {} };
const Triangle AngleSideSide { "3", "4", {}, " 30° 00' 00\"" };

BENCHMARK_CAPTURE(calculateAndRepaint, ThreeSides, ThreeSides)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(calculateAndRepaint, AngleSideSide, AngleSideSide)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A message would wait for its box to be closed.
    SetMessagePresenter([](const MessageBoxRequest &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
