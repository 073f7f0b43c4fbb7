#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageKind { Error, Warning };

// A modal message box of the error or the warning kind with one OK button; returns when
// it is closed. Its caption and icon are those of its kind.
void ShowMessage(QWidget *parent, MessageKind kind, const QString &text);

// A modal error box under the given title: the last-resort handler's box.
void ShowErrorBox(QWidget *parent, const QString &title, const QString &text);

// Where message boxes go. Tests replace the presenter to record messages instead of
// blocking in a modal loop; an empty presenter restores the real boxes.
struct MessageBoxRequest
{
    QWidget *parent;
    MessageKind kind;
    QString title;
    QString text;
};
using MessagePresenter = std::function<void(const MessageBoxRequest &)>;
void SetMessagePresenter(MessagePresenter presenter);
