#pragma once

#include "platform/Edit.h"

// An edit field for a decimal number typed by hand: Backspace, digits and the decimal
// separator as NumberKeyPasses lets them through, and with Signed one leading minus (a
// coordinate may be negative, a length may not). The clipboard and undo keys that are keys
// (Ctrl+Insert, Shift+Insert, Shift+Delete, Ctrl+Z) work as in any edit field; Ctrl+C,
// Ctrl+V, Ctrl+X and every other control character are dropped; keys that type no character (the
// arrows, Delete, Tab, Escape, Enter) are the field's or the form's as usual.
//
// Forms place it as a promoted widget; Signed is set there as a property.
class TNumberEdit : public TEdit
{
    Q_OBJECT
    Q_PROPERTY(bool Signed READ isSigned WRITE setSigned)

public:
    explicit TNumberEdit(QWidget *parent = nullptr);

    bool isSigned() const { return signed_; }
    void setSigned(bool allowMinus) { signed_ = allowMinus; }

    // Whether the key may reach the field.
    bool keyPasses(const QKeyEvent &key) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool signed_ = false;
};
