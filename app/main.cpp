#include "app/Application.h"
#include "app/MainUnit.h"
#include "app/StartOptions.h"
#include "platform/LastResort.h"
#include "text/InputExcerpt.h"
#include "text/RoundDlgUnit.h"

#include <QApplication>

#include <cstdio>
#include <new>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before the toolkit starts, so they need no display.
    switch (ReadStartOptions(argumentsOf(argc, argv)).answer) {
    case StartOptions::Answer::Help:
        print(stdout, StartUsageText());
        return 0;
    case StartOptions::Answer::Version:
        print(stdout, StartVersionText());
        return 0;
    case StartOptions::Answer::None:
        break;
    }
    QApplication application(argc, argv);
    // What is left once the toolkit has taken its own options.
    const StartOptions options = ReadStartOptions(application.arguments().mid(1));
    if (!options.refused.isEmpty()) {
        print(stderr,
              QStringLiteral("planimar: unknown argument \"%1\"; see --help\n")
                  .arg(InputExcerpt(options.refused)));
        return 2;
    }
    InitApplication();
    try {
        // The rounding options dialog lives for the whole run, hidden until the triangle
        // dialog opens it. The triangle dialog, owned by the main window, holds on to it, so
        // it is made first and goes last.
        TRoundDlg roundDlg;
        // Creating the main window opens the settings store.
        TMainForm mainForm(roundDlg, options.settingsPlace);
        mainForm.show();
        // Runs until the main window is closed.
        return application.exec();
    } catch (const std::bad_alloc &) {
        // Memory ran out outside every event handler: the program cannot go on, but it says
        // why rather than abort.
        ShowOutOfMemory();
        return 2;
    }
}
