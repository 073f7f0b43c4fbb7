#pragma once

#include <QLineEdit>

// The platform's edit field. Its context menu holds the line edit's usual commands but shows
// no shortcut beside them, as the platform's edit menus do: the form decides which keys a
// field takes (the triangle dialog's side fields drop Ctrl+V and Ctrl+A), so the menu must
// not advertise a key that the field may drop.
//
// Like the platform's edit field it takes the clipboard and undo keys Ctrl+Insert (copy),
// Shift+Insert (paste), Shift+Delete (cut) and Ctrl+Z (undo) as commands, before any
// character reaches a key filter of the form; Ctrl+C, Ctrl+V and Ctrl+X arrive as the control
// characters they are typed as, which a filter may drop.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    // Whether the key is one of the clipboard and undo keys above.
    static bool isCommandKey(const QKeyEvent &key);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
