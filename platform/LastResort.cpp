/*
 * Runs event handlers so that errors escaping them end in a modal error box over the active window
 * instead of travelling on through the toolkit. The box is titled with the last title set, kept in
 * a function-local static, or with the application display name while none is set; LastResortText
 * shapes its message.
 */
#include "platform/LastResort.h"

#include "platform/Errors.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QWidget>

#include <new>

namespace {

// Static text: showing it needs no more of the memory that ran out than the box itself.
const QString OutOfMemory = QStringLiteral("Out of memory");

QString &applicationTitle()
{
    static QString title;
    return title;
}

void showLastResort(const QString &message)
{
    const QString &title = applicationTitle();
    ShowErrorBox(QApplication::activeWindow(),
                 title.isEmpty() ? QGuiApplication::applicationDisplayName() : title,
                 LastResortText(message));
}

} // namespace

void SetApplicationTitle(const QString &title)
{
    applicationTitle() = title;
}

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
