#include "platform/LastResort.h"

#include "platform/Errors.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QWidget>

#include <new>

namespace {

// Static text: showing it needs no more of the memory that ran out than the box itself.
const QString OutOfMemory = QStringLiteral("Out of memory");

void showLastResort(const QString &message)
{
    ShowErrorBox(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                 LastResortText(message));
}

} // namespace

void RunEventHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Exception &error) {
        showLastResort(error.message());
    } catch (const std::bad_alloc &) {
        ShowOutOfMemory();
    } catch (const std::exception &error) {
        showLastResort(QString::fromLocal8Bit(error.what()));
    }
}

void ShowOutOfMemory()
{
    showLastResort(OutOfMemory);
}
