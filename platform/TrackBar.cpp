#include "platform/TrackBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {

// How strongly a disabled track bar is drawn over the form beneath it.
constexpr qreal GreyedOpacity = 0.4;

} // namespace

TTrackBar::TTrackBar(QWidget *parent)
    : QSlider(parent)
{
}

void TTrackBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TTrackBar::paintEvent(QPaintEvent *event)
{
    if (isEnabled()) {
        QSlider::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    QPainter painter(this);
    painter.setOpacity(GreyedOpacity);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
