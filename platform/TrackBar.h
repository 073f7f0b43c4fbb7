#pragma once

#include <QSlider>

// The platform's track bar. Up and PageUp are its "line up" and "page up" commands and move it
// towards its minimum, Down and PageDown towards its maximum, also when it lies horizontally.
// Disabled, it is drawn plainly greyed: channel, thumb and ticks faded into the form.
class TTrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TTrackBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
