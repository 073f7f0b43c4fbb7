/*
 * Paints only through the setOnPaint handler, passing a painter set to the widget's font.
 */
#include "platform/PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent)
{
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    if (!onPaint_)
        return;
    QPainter painter(this);
    painter.setFont(font());
    onPaint_(painter);
}
