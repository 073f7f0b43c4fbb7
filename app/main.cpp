#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/LastResort.h"
#include "text/RoundDlgUnit.h"

#include <QApplication>

#include <new>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    InitApplication();
    try {
        // The rounding options dialog lives for the whole run, hidden until the triangle
        // dialog opens it. The triangle dialog, owned by the main window, holds on to it, so
        // it is made first and goes last.
        TRoundDlg roundDlg;
        // Creating the main window opens the settings store.
        TMainForm mainForm(roundDlg);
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
