#include "platform/Forms.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void Condense(QWidget &control)
{
    QFont condensed = control.font();
    condensed.setStretch(QFont::SemiCondensed);
    control.setFont(condensed);
}

void ApplyFormLook(QWidget &form)
{
    form.setFont(FormFont());
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form.setPalette(palette);
}

void CentreOnScreen(QWidget &window)
{
    const QRect available = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

bool PressFocusedButton(const QWidget &form, const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QPushButton *>(form.focusWidget());
    if (!button)
        return false;
    button->click();
    return true;
}
