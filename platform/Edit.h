#pragma once

#include <QLineEdit>

// The platform's edit field. Its context menu holds the line edit's usual commands but shows
// no shortcut beside them, as the platform's edit menus do: the form decides which keys a
// field takes (the triangle dialog's side fields drop Ctrl+V and Ctrl+A), so the menu must
// not advertise a key that the field may drop.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
