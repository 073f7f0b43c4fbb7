#include "platform/Edit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

bool TEdit::isCommandKey(const QKeyEvent &key)
{
    // The keys of the numeric keypad with Num Lock off count as the same keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Insert:
        return modifiers == Qt::ControlModifier || modifiers == Qt::ShiftModifier;
    case Qt::Key_Delete:
        return modifiers == Qt::ShiftModifier;
    case Qt::Key_Z:
        return modifiers == Qt::ControlModifier;
    default:
        return false;
    }
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // A command's caption carries its shortcut behind a tab.
    for (QAction *action : menu->actions())
        action->setText(action->text().section(u'\t', 0, 0));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
