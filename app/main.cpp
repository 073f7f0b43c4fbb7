#include "app/Application.h"
#include "app/MainUnit.h"
#include "text/RoundDlgUnit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    InitApplication();
    // The rounding options dialog lives for the whole run, hidden until the triangle dialog
    // opens it. The triangle dialog, owned by the main window, holds on to it, so it is made
    // first and goes last.
    TRoundDlg roundDlg;
    // Creating the main window opens the settings store.
    TMainForm mainForm(roundDlg);
    mainForm.show();
    // Runs until the main window is closed.
    return application.exec();
}
