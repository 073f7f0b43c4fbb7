#include "area/VertexPaste.h"

#include "coord/NumberField.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using Pasted = Outcome<std::vector<VertexInput>>;

Pasted refusedAt(qsizetype line, QString cause)
{
    // The cause begins a sentence of its own; here it follows the line.
    cause[0] = cause[0].toLower();
    return Pasted::refused(QStringLiteral("Вставленный текст, строка %1: %2").arg(line).arg(cause));
}

bool blank(const QStringList &cells)
{
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString &cell) { return cell.isEmpty(); });
}

} // namespace

Pasted ReadPastedVertices(const QString &text)
{
    std::vector<VertexInput> rows;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList cells = lines[i].split(u'\t');
        for (QString &cell : cells)
            cell = cell.trimmed();
        if (blank(cells))
            continue;
        if (cells.size() == 2)
            cells.prepend(QString());
        if (cells.size() != 3)
            return refusedAt(i + 1, QStringLiteral("Ожидаются имя пункта, X и Y через табуляцию!"));
        for (int column : { 1, 2 }) {
            const Outcome<Extended> read = ReadNumber(
                NumberKind::Coordinate, column == 1 ? QStringLiteral("X") : QStringLiteral("Y"),
                cells[column]);
            if (!read)
                return refusedAt(i + 1, read.refusal());
        }
        rows.push_back({ cells[0], cells[1], cells[2] });
    }
    return rows;
}
