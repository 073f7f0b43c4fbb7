#pragma once

#include <QWidget>

#include <functional>

// A drawing area that paints nothing of its own: its paint handler draws on it. It fills
// no background, so the form's background shows beneath the drawing.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    using PaintHandler = std::function<void(QPainter &)>;

    explicit TPaintBox(QWidget *parent = nullptr);

    void setOnPaint(PaintHandler handler) { onPaint_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintHandler onPaint_;
};
