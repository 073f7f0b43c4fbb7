#include "area/VertexTable.h"

#include "area/VertexPaste.h"
#include "platform/Edit.h"
#include "platform/MessageBox.h"
#include "platform/NumberEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <set>

namespace {

enum Column { Name, X, Y };

// The cells' editors: a plain edit field for the name and the signed number field for X and
// Y. Enter in an editor keeps what was typed and goes on to the next cell.
class VertexDelegate : public QStyledItemDelegate
{
public:
    explicit VertexDelegate(TVertexTable &table)
        : QStyledItemDelegate(&table)
        , table_(table)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        if (index.column() == Name)
            return new TEdit(parent);
        auto *coordinate = new TNumberEdit(parent);
        coordinate->setSigned(true);
        return coordinate;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                table_.enterNext();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TVertexTable &table_;
};

QString maxVerticesMessage()
{
    return QStringLiteral("Многоугольник должен иметь не более %1 вершин!").arg(MaxVertices);
}

} // namespace

TVertexTable::TVertexTable(QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(3);
    setHorizontalHeaderLabels(
        { QStringLiteral("Пункт"), QStringLiteral("X"), QStringLiteral("Y") });
    setItemDelegate(new VertexDelegate(*this));
    setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(19);
}

void TVertexTable::commitEditing()
{
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

std::vector<VertexInput> TVertexTable::vertices() const
{
    std::vector<VertexInput> rows;
    rows.reserve(size_t(rowCount()));
    const auto text = [this](int row, int column) {
        const QTableWidgetItem *cell = item(row, column);
        return cell ? cell->text() : QString();
    };
    for (int row = 0; row < rowCount(); ++row)
        rows.push_back({ text(row, Name), text(row, X), text(row, Y) });
    return rows;
}

void TVertexTable::clearRows()
{
    setRowCount(0);
    setRowCount(MinVertices);
    setCurrentCell(0, Name);
}

bool TVertexTable::blankRow(int row) const
{
    for (int column : { Name, X, Y }) {
        const QTableWidgetItem *cell = item(row, column);
        if (cell && !cell->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

void TVertexTable::setRow(int row, const VertexInput &vertex)
{
    setItem(row, Name, new QTableWidgetItem(vertex.name));
    setItem(row, X, new QTableWidgetItem(vertex.x));
    setItem(row, Y, new QTableWidgetItem(vertex.y));
}

void TVertexTable::refuse(const QString &message)
{
    ShowMessage(window(), MessageKind::Error, message);
}

bool TVertexTable::roomFor(int more)
{
    if (rowCount() + more <= MaxVertices)
        return true;
    refuse(maxVerticesMessage());
    return false;
}

void TVertexTable::addRow()
{
    if (!roomFor(1))
        return;
    QTableWidget::insertRow(rowCount());
    setCurrentCell(rowCount() - 1, Name);
}

void TVertexTable::insertRow()
{
    if (!roomFor(1))
        return;
    const int row = std::max(currentRow(), 0);
    QTableWidget::insertRow(row);
    setCurrentCell(row, Name);
}

void TVertexTable::deleteRows()
{
    std::set<int> rows;
    for (const QModelIndex &cell : selectedIndexes())
        rows.insert(cell.row());
    if (rows.empty() && currentRow() >= 0)
        rows.insert(currentRow());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        removeRow(*row);
    // A polygon's table keeps room for the least polygon.
    if (rowCount() < MinVertices)
        setRowCount(MinVertices);
}

void TVertexTable::pasteRows(const QString &text)
{
    const Outcome<std::vector<VertexInput>> pasted = ReadPastedVertices(text);
    if (!pasted) {
        refuse(pasted.refusal());
        return;
    }
    const int first = currentRow() >= 0 ? currentRow() : 0;
    // A pasted row takes a blank row where it meets one and is inserted before any other.
    int inserted = 0;
    for (int i = 0, row = first; i < int(pasted->size()); ++i, ++row) {
        if (row - inserted >= rowCount() || !blankRow(row - inserted))
            ++inserted;
    }
    if (!roomFor(inserted))
        return;
    int row = first;
    for (const VertexInput &vertex : *pasted) {
        if (row >= rowCount() || !blankRow(row))
            QTableWidget::insertRow(row);
        setRow(row++, vertex);
    }
    setCurrentCell(first, Name);
}

void TVertexTable::enterNext()
{
    const QModelIndex current = currentIndex();
    int row = std::max(current.row(), 0);
    int column = current.isValid() ? current.column() + 1 : Name;
    if (column > Y) {
        column = Name;
        ++row;
    }
    if (row == rowCount()) {
        // Typing a list of vertices goes on into a new row; a blank last row goes round.
        if (!blankRow(row - 1) && rowCount() < MaxVertices)
            QTableWidget::insertRow(row);
        else
            row = 0;
    }
    setCurrentCell(row, column);
    edit(currentIndex());
}

void TVertexTable::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteRows(QApplication::clipboard()->text());
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enterNext();
    } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        insertRow();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        deleteRows();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        for (QTableWidgetItem *cell : selectedItems())
            cell->setText(QString());
    } else {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
