#pragma once

#include "platform/MaskEngine.h"

#include <QClipboard>
#include <QWidget>

#include <optional>

class MaskLineEdit;

// A masked edit field: a MaskEngine shown in a line edit. Only the engine edits the text; the
// line edit displays it and lets the mouse place the caret, so none of the line edit's own
// ways of editing (its undo, context menu, drops, input methods) can put a text that does
// not fit the mask on screen.
//
// After every change of the edit text, typed, pasted, erased or written, the change step
// runs at once, before the write returns, and nested when the change step itself writes the
// text; a key that changes nothing runs nothing. Nothing runs while the field is created.
//
// Escape first restores the text that the field held when the focus last entered it, running
// the change step; only when there is nothing to restore does Escape go on to the window. The
// focus coming back when another window, such as a message box, closes does not enter it.
//
// A paste, by key, by the context menu or by the middle button, is one change of the text
// and never lays a text onto the mask character by character: digits alone are laid from the
// caret when they all find a digit position, the caret ending behind the last, and the change
// step then judges the whole result once; a text that stands for a whole edit text (see
// pastedEditText) replaces the field's text as a write of it would; anything else is refused
// whole, changing nothing.
//
// Its context menu holds Copy, Paste and Select all. Its accessible name is that of the line
// edit that shows it, where screen readers meet the field and read its spoken text.
class TCustomMaskEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TCustomMaskEdit(EditMask mask, QWidget *parent = nullptr);
    ~TCustomMaskEdit() override;

    // As many characters as the mask, with the blank at empty digit positions.
    const QString &editText() const { return engine_.text(); }
    // Writes an edit text as it is; an equal text changes nothing and runs no change step.
    void setEditText(const QString &editText);
    // Lays the text onto the mask and writes it; the empty text clears the field.
    void setText(const QString &text);

    qsizetype selectionStart() const { return engine_.selectionStart(); }
    qsizetype selectionLength() const { return engine_.selectionLength(); }
    // Selects the digit position, so that the next digit typed replaces it.
    void placeCaret(qsizetype position);

signals:
    // Raised by the change step.
    void changed();

protected:
    // The edit text that a pasted text stands for as a whole, or none when it is no such text.
    // Here only the field's own edit text stands for itself; a field that reads its values in
    // more forms gives them here.
    virtual std::optional<QString> pastedEditText(const QString &text) const;
    // What a screen reader reads as the field's text: here the edit text with its blanks left
    // out, which are no part of what the field holds.
    virtual QString spokenText() const;
    // The key-press step, run for each character typed before the field takes it; setting
    // the character to null swallows it.
    virtual void keyPress(QChar &key);
    // The change step.
    virtual void change();

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class MaskLineEdit;

    // The font condensed as far as it takes for every edit text to show whole, without
    // scrolling: the forms are laid out for a narrower face than the one standing in for it.
    void fitFont();
    bool handleKey(const QKeyEvent &key);
    bool moveCaret(const QKeyEvent &key);
    bool typeCharacters(const QKeyEvent &key);
    // The key-press step, then the character at the caret; whether the edit text changed.
    bool typeCharacter(QChar character);
    void paste(QClipboard::Mode mode);
    void selectAll();
    void showContextMenu(const QPoint &globalPosition);
    void copy() const;
    bool canRestore() const { return editText() != restoreText_; }
    bool restore();

    // After an edit: shows the text and the caret, and runs the change step if the text changed.
    void edited(bool textChanged);
    void showText();
    void showSelection();
    // Takes the caret or the selection that the mouse gave the line edit.
    void adoptSelection();
    void focusEntered(Qt::FocusReason reason);
    void focusLeft(Qt::FocusReason reason);

    MaskEngine engine_;
    MaskLineEdit *line_;
    QString restoreText_;
    // The field still holds its window's focus while another window is active.
    bool focusKept_ = false;
};
