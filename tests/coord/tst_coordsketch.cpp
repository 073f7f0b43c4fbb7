#include "coord/CoordSketch.h"
#include "coord/CoordSketchPainter.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <limits>

namespace {

// The paint box of the inverse and the direct problem's dialogs.
const QSize PaintBoxSize(169, 129);
// Every name 8 pixels wide and 13 high.
const QSize NameSize(8, 13);

using Places = QList<QPoint>;

std::vector<SketchPoint> pointsAt(const QList<QPointF> &xy)
{
    std::vector<SketchPoint> points;
    for (qsizetype i = 0; i < xy.size(); ++i)
        points.push_back({ QString::number(i + 1), xy[i].x(), xy[i].y() });
    return points;
}

CoordSketch sketchOf(std::vector<SketchPoint> points)
{
    CoordSketch sketch;
    sketch.points = std::move(points);
    return sketch;
}

CoordSketchLayout layOut(const CoordSketch &sketch)
{
    const std::optional<CoordSketchLayout> layout = LayoutCoordSketch(
        sketch, PaintBoxSize, std::vector<QSize>(sketch.points.size(), NameSize), NameSize);
    Q_ASSERT(layout);
    return *layout;
}

} // namespace

class TestCoordSketch : public QObject
{
    Q_OBJECT

private slots:
    // Expected places worked out by hand: k = min(168 × 0.7 / width, 128 × 0.7 / height), the
    // extents rounded to pixels and centred, X up and Y to the right.
    void places_data()
    {
        QTest::addColumn<QList<QPointF>>("xy");
        QTest::addColumn<Places>("places");
        // k = 89.6 / 10 = 8.96 by height; 90 pixels each way, offX = 39, offY = 19.
        QTest::newRow("square") << QList<QPointF> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }
                                << Places { { 39, 109 }, { 39, 19 }, { 129, 19 }, { 129, 109 } };
        // The worked example of the inverse problem (1739.62, 2983.82) to (1201.51, 1036.53):
        // k = 117.6 / 1947.29 by width; 118 × 32 pixels, offX = 25, offY = 48.
        QTest::newRow("inverse example")
            << QList<QPointF> { { 1739.62, 2983.82 }, { 1201.51, 1036.53 } }
            << Places { { 143, 48 }, { 25, 80 } };
        // No width: scaled by the height alone and centred across.
        QTest::newRow("on one meridian")
            << QList<QPointF> { { 0, 5 }, { 10, 5 } } << Places { { 84, 109 }, { 84, 19 } };
        // One place: the middle.
        QTest::newRow("coincident")
            << QList<QPointF> { { 7, 7 }, { 7, 7 } } << Places { { 84, 64 }, { 84, 64 } };
        // Local coordinates below zero scale as any others.
        QTest::newRow("negative") << QList<QPointF> { { -10, -10 }, { 0, -10 }, { 0, 0 } }
                                  << Places { { 39, 109 }, { 39, 19 }, { 129, 19 } };
    }

    void places()
    {
        QFETCH(QList<QPointF>, xy);
        const CoordSketchLayout layout = layOut(sketchOf(pointsAt(xy)));
        QTEST(Places(layout.points.begin(), layout.points.end()), "places");
    }

    // Each name stands beside its point, outside the polygon, away from the middle.
    void namesStandOutside()
    {
        const CoordSketchLayout layout = layOut(
            CoordSketch::polygonOf(pointsAt({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } })));
        const QPoint middle(84, 64);
        for (size_t i = 0; i < layout.points.size(); ++i) {
            const QPoint point = layout.points[i];
            const QRect name = layout.names[i];
            QVERIFY(!name.isEmpty());
            QVERIFY(!name.contains(point));
            QVERIFY2(QPoint::dotProduct(name.center() - point, point - middle) > 0,
                     qPrintable(QString::number(i)));
            QVERIFY(QRect(QPoint(), PaintBoxSize).contains(name));
        }
    }

    // A name that would cover one drawn before it is left out; an empty name is not drawn.
    void crowdedNamesAreLeftOut()
    {
        CoordSketch sketch = sketchOf(pointsAt({ { 0, 0 }, { 0.001, 0 }, { 10, 10 } }));
        sketch.points[2].name.clear();
        const CoordSketchLayout layout = layOut(sketch);
        QVERIFY(!layout.names[0].isEmpty());
        QVERIFY(layout.names[1].isEmpty());
        QVERIFY(layout.names[2].isEmpty());
    }

    void northArrowPointsUpInTheCorner()
    {
        const CoordSketchLayout layout = layOut({});
        QCOMPARE(layout.northHead.x(), layout.northTail.x());
        QVERIFY(layout.northHead.y() < layout.northTail.y());
        QVERIFY(layout.northHead.x() > PaintBoxSize.width() * 3 / 4);
        QVERIFY(layout.northLetter.top() > layout.northTail.y());
    }

    void notFiniteHasNoSketch()
    {
        const double infinity = std::numeric_limits<double>::infinity();
        const CoordSketch sketch = sketchOf(pointsAt({ { 0, 0 }, { infinity, 0 } }));
        QVERIFY(!LayoutCoordSketch(sketch, PaintBoxSize, { NameSize, NameSize }, NameSize));
    }

    // Given points in red, the computed direction and point in dark blue.
    void paintsGivenRedAndComputedBlue()
    {
        const std::vector<SketchPoint> points = pointsAt({ { 0, 0 }, { 10, 10 } });
        SketchPoint computed = points[1];
        computed.computed = true;
        const CoordSketch sketch = CoordSketch::line(points[0], computed);
        QImage image(PaintBoxSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintCoordSketch(painter, sketch, PaintBoxSize, QFont(), QPalette());
        painter.end();
        const CoordSketchLayout layout = layOut(sketch);
        const QPoint from = layout.points[0];
        const QPoint to = layout.points[1];
        // A ring: red beside the given point, not at its centre under the arrow's start.
        QCOMPARE(image.pixelColor(from + QPoint(0, 3)).red(), 255);
        QCOMPARE(image.pixelColor(to), QColor(SketchComputedColour));
        // The antialiased line blends into the white at its edges: blue, barely red or green.
        const QColor middle = image.pixelColor((from + to) / 2);
        QVERIFY2(middle.blue() > 2 * middle.red() && middle.red() == middle.green(),
                 qPrintable(middle.name()));
    }
};

QTEST_MAIN(TestCoordSketch)
#include "tst_coordsketch.moc"
