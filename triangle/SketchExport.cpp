#include "triangle/SketchExport.h"

#include "platform/FormFont.h"
#include "triangle/TriangleSketch.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSaveFile>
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

bool writeSvg(QSaveFile &file, const SketchValues &values, int scale)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(SketchBoxSize * scale);
    svg.setViewBox(QRect(QPoint(0, 0), SketchBoxSize * scale));
    svg.setTitle(QStringLiteral("Эскиз треугольника"));
    paintBox(svg, values, scale);
    return file.error() == QFileDevice::NoError;
}
#else
// A build without Qt's Svg module (the Windows one) refuses an SVG name before any file is
// opened.
constexpr bool SvgWritable = false;

bool writeSvg(QSaveFile &, const SketchValues &, int)
{
    return false;
}
#endif

bool writePng(QSaveFile &file, const SketchValues &values, int scale)
{
    QImage image(SketchBoxSize * scale, QImage::Format_RGB32);
    paintBox(image, values, scale);
    return image.save(&file, "PNG");
}

} // namespace

QString WriteSketchFile(const SketchValues &values, int scale, const QString &path)
{
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    if (!svg && !path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return QStringLiteral("the name does not end in .svg or .png");
    if (svg && !SvgWritable)
        return QStringLiteral("this build writes no SVG; name a .png file");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const bool written = svg ? writeSvg(file, values, scale) : writePng(file, values, scale);
    if (!written || !file.commit())
        return file.errorString();
    return QString();
}
