#include "platform/Forms.h"

#include <QScreen>
#include <QWidget>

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
