#include "platform/LastResort.h"

#include "platform/Errors.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QWidget>

namespace {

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
    } catch (const std::exception &error) {
        showLastResort(QString::fromLocal8Bit(error.what()));
    }
}
