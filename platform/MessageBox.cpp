/*
 * Sends every message box through one request: a presenter kept in a function-local static takes
 * it when one is set; otherwise a modal QMessageBox with one OK button is shown and run until
 * closed. ShowMessage titles the box after its kind, ShowErrorBox uses the caller's title.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

namespace {

MessagePresenter &presenter()
{
    static MessagePresenter current;
    return current;
}

QString kindTitle(MessageKind kind)
{
    return kind == MessageKind::Error ? QStringLiteral("Ошибка") : QStringLiteral("Предупреждение");
}

void present(const MessageBoxRequest &request)
{
    if (presenter()) {
        presenter()(request);
        return;
    }
    QMessageBox box(request.kind == MessageKind::Error ? QMessageBox::Critical
                                                       : QMessageBox::Warning,
                    request.title, request.text, QMessageBox::Ok, request.parent);
    box.exec();
}

} // namespace

void ShowMessage(QWidget *parent, MessageKind kind, const QString &text)
{
    present({ parent, kind, kindTitle(kind), text });
}

void ShowErrorBox(QWidget *parent, const QString &title, const QString &text)
{
    present({ parent, MessageKind::Error, title, text });
}

void SetMessagePresenter(MessagePresenter newPresenter)
{
    presenter() = std::move(newPresenter);
}
