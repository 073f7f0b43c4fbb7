#pragma once

#include <QAccessibleWidget>

#include <functional>

// What a screen reader meets in a control whose text it must read otherwise than the toolkit
// offers it: a masked field, whose blanks are no part of what it holds, or a label that shows
// a value, which the toolkit offers only as the label's name. The control keeps its own
// accessible name; its text, read only, is the spoken text given here.
//
// The text has no positions in common with the characters on screen: no selection is told,
// and the caret is told at the end of the text.
class SpokenTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    using SpokenText = std::function<QString()>;

    SpokenTextAccessible(QWidget *widget, QAccessible::Role role, SpokenText spokenText);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    // The name is the control's own (never its group box's title); the value the spoken text.
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    SpokenText spokenText_;
};
