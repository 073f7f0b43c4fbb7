#include "area/PolygonArea.h"

#include "coord/Direction.h"
#include "coord/NumberField.h"
#include "platform/Errors.h"
#include "text/OutputPrecision.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Refused = Outcome<PolygonSolution>;

// Twice the signed area of the triangle p, q, r; 0 when the three lie on one line.
Extended orientation(const PlanePoint &p, const PlanePoint &q, const PlanePoint &r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

int signOf(Extended value)
{
    return (value > 0) - (value < 0);
}

// Whether r, on the line through p and q, lies within the segment p, q.
bool withinBox(const PlanePoint &p, const PlanePoint &q, const PlanePoint &r)
{
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y
        && r.y <= std::max(p.y, q.y);
}

// Whether the segments a-b and c-d have a point in common.
bool segmentsMeet(const PlanePoint &a, const PlanePoint &b, const PlanePoint &c,
                  const PlanePoint &d)
{
    const int d1 = signOf(orientation(c, d, a));
    const int d2 = signOf(orientation(c, d, b));
    const int d3 = signOf(orientation(a, b, c));
    const int d4 = signOf(orientation(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && withinBox(c, d, a)) || (d2 == 0 && withinBox(c, d, b))
        || (d3 == 0 && withinBox(a, b, c)) || (d4 == 0 && withinBox(a, b, d));
}

// Whether the sides u-v and v-w, meeting at v, run on along each other beyond v.
bool foldBack(const PlanePoint &u, const PlanePoint &v, const PlanePoint &w)
{
    const Extended dot = (u.x - v.x) * (w.x - v.x) + (u.y - v.y) * (w.y - v.y);
    return orientation(v, u, w) == 0 && dot > 0;
}

// Two sides that have a point in common beyond the vertex that adjacent sides share, as
// indexes of their first vertices; nothing for a simple polygon.
std::optional<std::pair<size_t, size_t>> crossingSides(const std::vector<PlanePoint> &p)
{
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Side i against every later side but its neighbours.
        for (size_t j = i + 2; j < n - (i == 0 ? 1 : 0); ++j) {
            if (segmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % n]))
                return std::pair { i, j };
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t previous = (i + n - 1) % n;
        if (foldBack(p[previous], p[i], p[(i + 1) % n]))
            return std::pair { previous, i };
    }
    return std::nullopt;
}

// Precision with more decimals, as far as a precision goes.
Precision finer(Precision precision, int more)
{
    return Precision(std::min<int>(precision + more, std::numeric_limits<Precision>::max()));
}

} // namespace

Outcome<PolygonSolution> SolvePolygonArea(std::span<const VertexInput> rows,
                                          const TCustomIniFile &settings)
{
    PolygonSolution s;
    std::vector<QString> texts;
    for (size_t row = 0; row < rows.size(); ++row) {
        const VertexInput &vertex = rows[row];
        if (vertex.name.trimmed().isEmpty() && vertex.x.trimmed().isEmpty()
            && vertex.y.trimmed().isEmpty())
            continue;
        const QString number = QString::number(row + 1);
        const Outcome<Extended> x = ReadNumber(NumberKind::Coordinate, u'X' + number, vertex.x);
        if (!x)
            return Refused::refused(x.refusal());
        const Outcome<Extended> y = ReadNumber(NumberKind::Coordinate, u'Y' + number, vertex.y);
        if (!y)
            return Refused::refused(y.refusal());
        s.vertices.push_back({ *x, *y });
        const QString name = vertex.name.trimmed();
        s.labels.push_back(name.isEmpty() ? number : name);
        texts.push_back(vertex.x);
        texts.push_back(vertex.y);
    }
    const size_t n = s.vertices.size();
    if (n < MinVertices)
        return Refused::refused(
            QStringLiteral("Многоугольник должен иметь не менее %1 вершин!").arg(MinVertices));
    if (n > MaxVertices)
        return Refused::refused(
            QStringLiteral("Многоугольник должен иметь не более %1 вершин!").arg(MaxVertices));

    // Everything from here on the differences from the first vertex, so that 7-digit
    // coordinates keep their millimetres in the products.
    std::vector<PlanePoint> local(n);
    for (size_t i = 0; i < n; ++i) {
        local[i] = { s.vertices[i].x - s.vertices[0].x, s.vertices[i].y - s.vertices[0].y };
        if (!std::isfinite(local[i].x) || !std::isfinite(local[i].y))
            return Refused::refused(OutOfRangeMessage());
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (local[i] == local[j])
                return Refused::refused(
                    QStringLiteral("Вершины %1 и %2 совпадают!").arg(s.labels[i], s.labels[j]));
        }
    }
    if (const auto sides = crossingSides(local)) {
        const auto side = [&](size_t i) { return s.labels[i] + u'–' + s.labels[(i + 1) % n]; };
        return Refused::refused(QStringLiteral("Стороны %1 и %2 пересекаются!")
                                    .arg(side(sides->first), side(sides->second)));
    }

    Extended doubled = 0;
    s.perimeter = 0;
    for (size_t i = 0; i < n; ++i) {
        const PlanePoint &next = local[(i + 1) % n];
        const PlanePoint &previous = local[(i + n - 1) % n];
        doubled += local[i].x * (next.y - previous.y);
        s.perimeter += LineLength(next.x - local[i].x, next.y - local[i].y);
    }
    if (!std::isfinite(doubled) || !std::isfinite(s.perimeter))
        return Refused::refused(OutOfRangeMessage());
    s.clockwise = doubled > 0;
    s.area = std::fabs(doubled) / 2;
    s.precision = OutputPrecision(settings, AreaSection, texts);
    try {
        s.areaText = RoundedText(s.precision, s.area);
        s.hectaresText = RoundedText(finer(s.precision, 4), s.area / 10000);
        s.perimeterText = RoundedText(s.precision, s.perimeter);
    } catch (const Exception &) {
        return Refused::refused(OutOfRangeMessage());
    }
    return s;
}
