#include "platform/Edit.h"

#include <QContextMenuEvent>
#include <QMenu>

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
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
