#include "triangle/SketchGeometry.h"
#include "triangle/TriangleSketch.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <limits>
#include <numbers>

namespace {

// The paint box of the triangle dialog.
const QSize PaintBoxSize(169, 129);

// Capitals 8 pixels wide, small letters 6, all 13 high.
const std::array<QSize, 6> SampleExtents
    = { QSize(8, 13), QSize(8, 13), QSize(8, 13), QSize(6, 13), QSize(6, 13), QSize(6, 13) };

using Corners = std::array<QPoint, 3>;

} // namespace

Q_DECLARE_METATYPE(SketchValues)
Q_DECLARE_METATYPE(Corners)

class TestTriangleSketch : public QObject
{
    Q_OBJECT

private slots:
    void corners_data()
    {
        QTest::addColumn<double>("sideC");
        QTest::addColumn<double>("sideB");
        QTest::addColumn<double>("angleA");
        QTest::addColumn<Corners>("corners");
        const SketchValues cleared = DefaultSketch();
        // Scaled by height; offX = round(32.5) goes to the even 32.
        QTest::newRow("cleared") << cleared.sideC << cleared.sideB << cleared.angleA
                                 << Corners { QPoint(32, 109), QPoint(135, 109), QPoint(84, 19) };
        // offX = round(50.5) goes to the even 50.
        QTest::newRow("right angle at A")
            << 3.0 << 4.0 << std::numbers::pi / 2
            << Corners { QPoint(50, 109), QPoint(117, 109), QPoint(50, 19) };
        // C left of A: the triangle is moved right; offY = round(33.5) goes to 34.
        QTest::newRow("obtuse at A")
            << 4.0 << 3.0 << 2.0 << Corners { QPoint(53, 94), QPoint(143, 94), QPoint(25, 33) };
        // C right of B: the width extent is C's.
        QTest::newRow("obtuse at B")
            << 5.0 << 10.0 << 0.5 << Corners { QPoint(25, 96), QPoint(92, 96), QPoint(143, 32) };
        // No height: the outline is a flat line.
        QTest::newRow("flat") << 10.0 << 1.0 << 0.0
                              << Corners { QPoint(25, 64), QPoint(143, 64), QPoint(37, 64) };
        // Side c 0: the width is C's alone. The flat triangle A = B = 90 degrees, a = 5 that the
        // solver stores is only cos(pi/2) * 5, about 3.06e-16, wide: an upright line, scaled
        // by its height to 17.92.
        QTest::newRow("side c 0, flat")
            << 0.0 << 5.0 << std::numbers::pi / 2
            << Corners { QPoint(84, 109), QPoint(84, 109), QPoint(84, 19) };
        QTest::newRow("side c 0") << 0.0 << 10.0 << 1.0
                                  << Corners { QPoint(55, 109), QPoint(55, 109), QPoint(113, 19) };
    }

    void corners()
    {
        QFETCH(double, sideC);
        QFETCH(double, sideB);
        QFETCH(double, angleA);
        QFETCH(Corners, corners);

        const auto layout = LayoutSketch({ sideC, sideB, angleA }, PaintBoxSize, SampleExtents);
        QVERIFY(layout);
        const auto [a, b, c] = corners;
        QCOMPARE(layout->outline, (std::array { a, b, c, a }));
    }

    void lettersOfClearedTriangle()
    {
        const auto layout = LayoutSketch(DefaultSketch(), PaintBoxSize, SampleExtents);
        QVERIFY(layout);
        const std::array expected = { QPoint(22, 106), QPoint(140, 106), QPoint(80, 5),
                                      QPoint(80, 110), QPoint(48, 53),   QPoint(115, 53) };
        QCOMPARE(layout->letters, expected);
    }

    // Values no calculation stores must not reach the pixel arithmetic: there they would
    // divide by zero or overflow the integer offsets.
    void noSketch_data()
    {
        QTest::addColumn<SketchValues>("values");
        QTest::addColumn<QSize>("clientSize");
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double denormal = std::numeric_limits<double>::denorm_min();
        QTest::newRow("c negative") << SketchValues { -1, 10, 1 } << PaintBoxSize;
        QTest::newRow("c negative, far") << SketchValues { -1e300, 1, 1 } << PaintBoxSize;
        QTest::newRow("c and b zero") << SketchValues { 0, 0, 1 } << PaintBoxSize;
        QTest::newRow("c NaN") << SketchValues { nan, 10, 1 } << PaintBoxSize;
        QTest::newRow("c infinite") << SketchValues { inf, 10, 1 } << PaintBoxSize;
        QTest::newRow("b NaN") << SketchValues { 10, nan, 1 } << PaintBoxSize;
        QTest::newRow("b infinite") << SketchValues { 10, inf, 0 } << PaintBoxSize;
        QTest::newRow("A infinite") << SketchValues { 10, 10, inf } << PaintBoxSize;
        QTest::newRow("C below the base") << SketchValues { 10, 1e-300, -1 } << PaintBoxSize;
        QTest::newRow("scale beyond double")
            << SketchValues { denormal, denormal, 1 } << PaintBoxSize;
        QTest::newRow("one pixel") << DefaultSketch() << QSize(1, 1);
    }

    void noSketch()
    {
        QFETCH(SketchValues, values);
        QFETCH(QSize, clientSize);
        QVERIFY(!LayoutSketch(values, clientSize, SampleExtents));
    }

    // The cleared triangle painted as the dialog paints it: a red outline through the corners,
    // each letter on an opaque cell of the button-face colour.
    void paintsClearedTriangle()
    {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(11);
        QPalette palette;
        palette.setColor(QPalette::Button, QColor(192, 192, 192));
        palette.setColor(QPalette::WindowText, Qt::black);
        const QRgb surround = qRgb(255, 255, 255);
        QImage image(PaintBoxSize, QImage::Format_RGB32);
        image.fill(surround);
        {
            QPainter painter(&image);
            PaintSketch(painter, DefaultSketch(), PaintBoxSize, font, palette);
        }

        const QRgb red = qRgb(255, 0, 0);
        for (QPoint corner : { QPoint(32, 109), QPoint(135, 109), QPoint(84, 19) })
            QCOMPARE(image.pixel(corner), red);
        QCOMPARE(image.pixel(83, 109), red); // on the base between A' and B'
        QCOMPARE(image.pixel(83, 108), surround); // the outline is one pixel wide

        const QFontMetrics metrics(font, &image);
        std::array<QSize, 6> extents;
        for (size_t i = 0; i < extents.size(); ++i)
            extents[i] = QSize(metrics.horizontalAdvance(SketchLetters[i]), metrics.height());
        const auto layout = LayoutSketch(DefaultSketch(), PaintBoxSize, extents);
        QVERIFY(layout);
        for (size_t i = 0; i < extents.size(); ++i) {
            const QRect cell(layout->letters[i], extents[i]);
            int face = 0;
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    face += pixel == palette.color(QPalette::Button).rgb();
                    ink += qGray(pixel) < 96;
                }
            }
            QVERIFY2(face > 0 && ink > 0, qPrintable(QString(SketchLetters[i])));
        }
    }
};

QTEST_MAIN(TestTriangleSketch)
#include "tst_trianglesketch.moc"
