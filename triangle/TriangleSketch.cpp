#include "triangle/TriangleSketch.h"

#include "triangle/SketchGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

void PaintSketch(QPainter &painter, const SketchValues &values, QSize clientSize, const QFont &font,
                 const QPalette &palette)
{
    const QFontMetrics metrics(font, painter.device());
    std::array<QSize, 6> letterSizes;
    for (size_t i = 0; i < SketchLetters.size(); ++i)
        letterSizes[i] = QSize(metrics.horizontalAdvance(SketchLetters[i]), metrics.height());

    const std::optional<SketchLayout> layout = LayoutSketch(values, clientSize, letterSizes);
    if (!layout)
        return;

    painter.save();
    painter.setPen(QColor(255, 0, 0));
    painter.drawPolyline(layout->outline.data(), static_cast<int>(layout->outline.size()));
    // Qt leaves out the last pixel of a one-pixel line in the direction it sweeps, which can
    // be a corner from both of its sides; the corners are set so the outline is whole.
    painter.drawPoints(layout->outline.data(), 3);

    // Drawn after the outline, the letters cover it where their rectangles cross it.
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    for (size_t i = 0; i < SketchLetters.size(); ++i) {
        const QRect cell(layout->letters[i], letterSizes[i]);
        painter.fillRect(cell, palette.color(QPalette::Button));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QString(SketchLetters[i]));
    }
    painter.restore();
}
