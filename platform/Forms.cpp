/*
 * Helpers for a form's font, colours, label sizes and placement on screen, and for its Enter key.
 * FirstKeyWatch holds back the focus frame until the first key press anywhere in the form. Its
 * parent is the form, which owns it.
 */
#include "platform/Forms.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

// Watches the keys pressed anywhere in a form and marks the form as used from the keyboard.
class FirstKeyWatch : public QObject
{
public:
    explicit FirstKeyWatch(QWidget &form)
        : QObject(&form)
        , form_(form)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The attribute is set only once; later key presses find it set and do nothing.
        if (event->type() == QEvent::KeyPress && !form_.testAttribute(Qt::WA_KeyboardFocusChange)) {
            form_.setAttribute(Qt::WA_KeyboardFocusChange);
            // Repaints the focused control so that its focus frame shows at once, not at its next
            // repaint.
            if (QWidget *focus = form_.focusWidget())
                focus->update();
        }
        // The watch only looks: every key still reaches its target.
        return false;
    }

private:
    QWidget &form_;
};

} // namespace

void Condense(QWidget &control)
{
    QFont condensed = control.font();
    condensed.setStretch(QFont::SemiCondensed);
    control.setFont(condensed);
}

void FitLabel(QLabel &label, const QFont &font, int width)
{
    label.setFont(FittedFont(font, label.text(), width));
    // Resizes the label to the text in the fitted font.
    label.adjustSize();
}

void ApplyFormLook(QWidget &form)
{
    form.setFont(FormFont());
    QPalette palette = form.palette();
    // The form's background takes the colour of the buttons' face.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form.setPalette(palette);
}

void CentreOnScreen(QWidget &window)
{
    const QRect available = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    // The whole frame, title bar included, is centred in the screen area that excludes taskbars.
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

bool PressFocusedButton(const QWidget &form, const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QPushButton *>(form.focusWidget());
    // A focused control that is no push button leaves the key to the caller.
    if (!button)
        return false;
    button->click();
    return true;
}

void ShowFocusOnFirstKey(QWidget &form)
{
    auto *watch = new FirstKeyWatch(form);
    form.installEventFilter(watch);
    // Only controls that exist now are watched; controls added later are not.
    for (QWidget *control : form.findChildren<QWidget *>())
        control->installEventFilter(watch);
}
