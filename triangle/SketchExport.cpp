#include "triangle/SketchExport.h"

#include "platform/FormFont.h"
#include "platform/RegularFile.h"
#include "triangle/TriangleSketch.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#ifdef PLANIMAR_SVG
#include <QSvgGenerator>
#endif

namespace {

// The paint box and what lies beneath it, as the dialog draws them.
void paintBox(QPaintDevice &device, const SketchValues &values, int scale)
{
    const QPalette palette = QGuiApplication::palette();
    QPainter painter(&device);
    painter.scale(scale, scale);
    painter.fillRect(QRect(QPoint(0, 0), SketchBoxSize), palette.color(QPalette::Button));
    PaintSketch(painter, values, SketchBoxSize, FormFont(), palette);
}

#ifdef PLANIMAR_SVG
constexpr bool SvgWritable = true;

void writeSvg(QBuffer &buffer, const SketchValues &values, int scale)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(SketchBoxSize * scale);
    svg.setViewBox(QRect(QPoint(0, 0), SketchBoxSize * scale));
    svg.setTitle(QStringLiteral("Эскиз треугольника"));
    paintBox(svg, values, scale);
}
#else
// A build without Qt's Svg module (the Windows one) refuses an SVG name before anything is
// drawn.
constexpr bool SvgWritable = false;

void writeSvg(QBuffer &, const SketchValues &, int) { }
#endif

bool writePng(QBuffer &buffer, const SketchValues &values, int scale)
{
    QImage image(SketchBoxSize * scale, QImage::Format_RGB32);
    paintBox(image, values, scale);
    return image.save(&buffer, "PNG");
}

} // namespace

FileRefusal WriteSketchFile(const SketchValues &values, int scale, const QString &path)
{
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    if (!svg && !path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return QStringLiteral("the name does not end in .svg or .png");
    if (svg && !SvgWritable)
        return QStringLiteral("this build writes no SVG; name a .png file");
    // Made whole in memory, so that the file is replaced by the one writer of files that
    // may stand in a directory shared with others.
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    if (svg)
        writeSvg(buffer, values, scale);
    else if (!writePng(buffer, values, scale))
        return QStringLiteral("the picture cannot be made");
    return WriteRegularFile(path, picture);
}
