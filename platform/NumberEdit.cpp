#include "platform/NumberEdit.h"

#include "platform/NumberKeyFilter.h"

#include <QKeyEvent>

TNumberEdit::TNumberEdit(QWidget *parent)
    : TEdit(parent)
{
}

bool TNumberEdit::keyPasses(const QKeyEvent &key) const
{
    // The field takes its clipboard and undo keys before any character is filtered; Ctrl+C,
    // Ctrl+V and Ctrl+X count as the control characters they are typed as.
    if (isCommandKey(key))
        return true;
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Copy)
        || key.matches(QKeySequence::Cut))
        return false;
    const QString text = key.text();
    const bool character = !text.isEmpty() && key.key() != Qt::Key_Tab
        && key.key() != Qt::Key_Backtab && key.key() != Qt::Key_Escape
        && key.key() != Qt::Key_Delete && key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter;
    if (!character)
        return true;
    const qsizetype insertAt = hasSelectedText() ? selectionStart() : cursorPosition();
    return NumberKeyPasses(this->text(), insertAt, selectedText().size(), text.front(), signed_);
}

void TNumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (!keyPasses(*event)) {
        // Dropped: the key goes no further, neither into the field nor to the form.
        event->accept();
        return;
    }
    TEdit::keyPressEvent(event);
}
