#include "area/PolygonArea.h"
#include "platform/IniFile.h"
#include "platform/Real.h"
#include "support/DecimalSeparator.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace TestLocale;

namespace {

const TMemIniFile NoSettings { QByteArray() };

using Rows = QList<VertexInput>;

// Unnamed vertices from "X Y" pairs.
Rows vertices(const QStringList &pairs)
{
    Rows rows;
    for (const QString &pair : pairs) {
        const QStringList xy = pair.split(u' ');
        rows.append({ QString(), xy[0], xy[1] });
    }
    return rows;
}

const Rows Parcel = vertices({ "6062100.12 4311100.45", "6062180.37 4311150.91",
                               "6062150.02 4311230.66", "6062070.55 4311190.18" });

QStringList texts(const PolygonSolution &s)
{
    return { s.areaText, s.hectaresText, s.perimeterText };
}

// Heron's area of a triangle from its sides, which knows nothing of the coordinate formula.
Extended heron(const PlanePoint &p, const PlanePoint &q, const PlanePoint &r)
{
    const Extended a = std::hypot(q.x - p.x, q.y - p.y);
    const Extended b = std::hypot(r.x - q.x, r.y - q.y);
    const Extended c = std::hypot(p.x - r.x, p.y - r.y);
    const Extended s = (a + b + c) / 2;
    return std::sqrt(s * (s - a) * (s - b) * (s - c));
}

} // namespace

class TestPolygonArea : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts from exact fractions (area) and mpmath (perimeter), rounded half to even.
    void solves_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("texts"); // area, hectares, perimeter
        QTest::addColumn<bool>("clockwise");
        QTest::newRow("7-digit parcel")
            << Parcel << QStringList { "8129.62", "0.812962", "363.79" } << true;
        QTest::newRow("concave, whole metres, counterclockwise")
            << vertices({ "0 0", "0 100", "50 50", "100 100", "100 0" })
            << QStringList { "7500", "0.7500", "441" } << false;
        QTest::newRow("negative coordinates, one vertex on a side")
            << vertices({ "-10.0 -10.0", "-10.0 0.0", "-10.0 10.0", "10.0 10.0", "10.0 -10.0" })
            << QStringList { "400.0", "0.04000", "80.0" } << false;
    }
    void solves()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, texts);
        QFETCH(bool, clockwise);
        for (QChar separator : { u'.', u',' }) {
            SeparatorScope scope(separator);
            Rows local = rows;
            for (VertexInput &row : local) {
                row.x = withSeparator(row.x, separator);
                row.y = withSeparator(row.y, separator);
            }
            const Outcome<PolygonSolution> s = SolvePolygonArea(local, NoSettings);
            QVERIFY2(s, qPrintable(s.refusal()));
            QStringList expected;
            for (const QString &text : texts)
                expected << withSeparator(text, separator);
            QCOMPARE(::texts(*s), expected);
            QCOMPARE(s->clockwise, clockwise);
        }
    }

    // The area and the perimeter do not depend on the first vertex or the direction of travel.
    void independentOfStartAndDirection()
    {
        const QStringList expected = texts(*SolvePolygonArea(Parcel, NoSettings));
        for (bool reversed : { false, true }) {
            Rows rows = Parcel;
            if (reversed)
                std::reverse(rows.begin(), rows.end());
            for (qsizetype start = 0; start < rows.size(); ++start) {
                Rows turned = rows.mid(start) + rows.first(start);
                QCOMPARE(texts(*SolvePolygonArea(turned, NoSettings)), expected);
            }
        }
    }

    // The area is the sum of the triangles of a fan from the first vertex of a convex polygon,
    // each by Heron's formula: a regular 1000-gon, the most vertices the table holds.
    void sumOfTriangles()
    {
        Rows rows;
        for (int i = 0; i < MaxVertices; ++i) {
            const Extended angle = 2 * Pi.value() * i / MaxVertices;
            rows.append({ QString(),
                          QString::number(double(6062000 + 300 * std::cos(angle)), 'f', 3),
                          QString::number(double(4311000 + 300 * std::sin(angle)), 'f', 3) });
        }
        const Outcome<PolygonSolution> s = SolvePolygonArea(rows, NoSettings);
        QVERIFY2(s, qPrintable(s.refusal()));
        Extended fan = 0;
        const std::vector<PlanePoint> &p = s->vertices;
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            const PlanePoint origin { 0, 0 };
            const auto local = [&](const PlanePoint &q) {
                return PlanePoint { q.x - p[0].x, q.y - p[0].y };
            };
            fan += heron(origin, local(p[i]), local(p[i + 1]));
        }
        QVERIFY(std::fabs(s->area - fan) < 1e-6);

        rows.append({ QString(), "6062300", "4311000.5" });
        QCOMPARE(SolvePolygonArea(rows, NoSettings).refusal(),
                 QStringLiteral("Многоугольник должен иметь не более 1000 вершин!"));
    }

    void roundsByItsOwnSection()
    {
        const TMemIniFile own("[PloshchadPoKoordinatam]\nMinToch=0\nRoundTo=1\n");
        QCOMPARE(texts(*SolvePolygonArea(Parcel, own)),
                 (QStringList { "8129.6", "0.81296", "363.8" }));
    }

    void refuses_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("two vertices")
            << vertices({ "0 0", "10 10" }) << "Многоугольник должен иметь не менее 3 вершин!";
        QTest::newRow("blank rows do not count")
            << (vertices({ "0 0", "10 10" }) + Rows { { " ", "", "" } })
            << "Многоугольник должен иметь не менее 3 вершин!";
        QTest::newRow("bow tie") << vertices({ "0 0", "0 10", "10 0", "10 10" })
                                 << "Стороны 2–3 и 4–1 пересекаются!";
        QTest::newRow("named bow tie") << Rows {
            { "A", "0", "0" }, { "B", "10", "10" }, { "C", "0", "10" }, { "D", "10", "0" }
        } << "Стороны A–B и C–D пересекаются!";
        QTest::newRow("vertex on another side")
            << vertices({ "0 0", "0 100", "100 100", "0 50", "-50 0" })
            << "Стороны 1–2 и 3–4 пересекаются!";
        QTest::newRow("sides folding back")
            << vertices({ "0 0", "0 100", "0 50" }) << "Стороны 3–1 и 1–2 пересекаются!";
        QTest::newRow("sides folding back at the middle vertex")
            << vertices({ "0 50", "0 100", "0 0" }) << "Стороны 1–2 и 2–3 пересекаются!";
        QTest::newRow("coincident vertices") << Rows {
            { "П1", "0", "0" }, { "П2", "0", "10" }, { "П3", "10", "10" }, { "П4", "0.00", "10.0" }
        } << "Вершины П2 и П4 совпадают!";
        QTest::newRow("missing Y, numbered by its row")
            << Rows { { "A", "0", "0" }, {}, { "B", "0", "100" }, { "C", "100", "" } }
            << "Не задано значение Y4!";
        QTest::newRow("no number")
            << vertices({ "0 0", "0 1O0", "100 0" }) << "Значение Y2 «1O0» не является числом!";
    }
    void refuses()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, refusal);
        const Outcome<PolygonSolution> s = SolvePolygonArea(rows, NoSettings);
        QVERIFY(!s);
        QCOMPARE(s.refusal(), refusal);
    }
};

QTEST_GUILESS_MAIN(TestPolygonArea)
#include "tst_polygonarea.moc"
