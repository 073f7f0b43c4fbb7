#include "triangle/SketchExport.h"
#include "triangle/SketchGeometry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

using Corners = std::array<QPoint, 3>;

// The corners of the outline as the dialog's paint box places them.
Corners paintBoxCorners(const SketchValues &values)
{
    const auto layout = LayoutSketch(values, SketchBoxSize, {});
    return { layout->outline[0], layout->outline[1], layout->outline[2] };
}

const QColor Red(255, 0, 0);

} // namespace

Q_DECLARE_METATYPE(SketchValues)

class TestSketchExport : public QObject
{
    Q_OBJECT

private slots:
    void files_data()
    {
        QTest::addColumn<SketchValues>("values");
        QTest::addColumn<int>("scale");
        QTest::newRow("cleared dialog") << DefaultSketch() << 4;
        // Sides 3, 4 and 5 as the solver stores them: c, b and the angle A between them.
        QTest::newRow("3 4 5") << SketchValues { 5, 4, std::acos(0.8) } << 3;
    }

    // Every corner of the paint box's outline is red, enlarged `scale` times; the middle of
    // the triangle is the background.
    void png()
    {
        QFETCH(SketchValues, values);
        QFETCH(int, scale);
        QTemporaryDir dir;
        const QString path = dir.filePath("sketch.png");
        QCOMPARE(WriteSketchFile(values, scale, path), QString());
        const QImage image(path);
        QCOMPARE(image.size(), SketchBoxSize * scale);
        const Corners corners = paintBoxCorners(values);
        for (const QPoint &corner : corners)
            QCOMPARE(image.pixelColor(corner * scale), Red);
        const QPoint middle = (corners[0] + corners[1] + corners[2]) / 3;
        QCOMPARE(image.pixelColor(middle * scale), image.pixelColor(0, 0));
        QVERIFY(image.pixelColor(0, 0) != Red);
    }
    void png_data() { files_data(); }

    // The outline is one polyline through the paint box's corners, scaled as a whole.
    void svg()
    {
        QFETCH(SketchValues, values);
        QFETCH(int, scale);
        QTemporaryDir dir;
        const QString path = dir.filePath("sketch.SVG");
        QCOMPARE(WriteSketchFile(values, scale, path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        const QSize size = SketchBoxSize * scale;
        QVERIFY(svg.contains(
            QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toUtf8()));
        const Corners c = paintBoxCorners(values);
        const QString points = QStringLiteral("points=\"%1,%2 %3,%4 %5,%6 %1,%2 \"")
                                   .arg(c[0].x())
                                   .arg(c[0].y())
                                   .arg(c[1].x())
                                   .arg(c[1].y())
                                   .arg(c[2].x())
                                   .arg(c[2].y());
        const qsizetype polyline = svg.indexOf(points.toUtf8());
        QVERIFY2(polyline > 0, svg.constData());
        const qsizetype group = svg.lastIndexOf("<g ", polyline);
        const QByteArray groupHead = svg.mid(group, polyline - group);
        QVERIFY(groupHead.contains("stroke=\"#ff0000\""));
        QVERIFY(groupHead.contains(
            QStringLiteral("transform=\"matrix(%1,0,0,%1,0,0)\"").arg(scale).toUtf8()));
    }
    void svg_data() { files_data(); }

    void defaultCornersAreThePaintBoxes()
    {
        QCOMPARE(paintBoxCorners(DefaultSketch()),
                 (Corners { QPoint(32, 109), QPoint(135, 109), QPoint(84, 19) }));
    }

    void refusesWhatItCannotWrite()
    {
        QTemporaryDir dir;
        QCOMPARE(WriteSketchFile(DefaultSketch(), 1, dir.filePath("sketch.jpg")),
                 "the name does not end in .svg or .png");
        QVERIFY(!WriteSketchFile(DefaultSketch(), 1, dir.filePath("missing/sketch.png")).isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_MAIN(TestSketchExport)
#include "tst_sketchexport.moc"
