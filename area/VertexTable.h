#pragma once

#include "area/PolygonArea.h"

#include <QTableWidget>

#include <vector>

// The table of a polygon's vertices: a row a vertex with its point name, X and Y, from
// MinVertices up to MaxVertices rows. Typing into a cell edits it, the coordinates through the
// coordinate key filter. Enter goes on to the next cell, from the last row's Y to a new row
// when that row holds anything, else back to the first cell. Insert puts a blank row before
// the current one, Ctrl+Delete removes the selected rows, Delete empties the selected cells,
// and the clipboard's paste keys insert rows copied from a spreadsheet (VertexPaste). A refused
// change (beyond MaxVertices rows, a pasted line that is no vertex) shows its message in an
// error box and changes nothing.
class TVertexTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit TVertexTable(QWidget *parent = nullptr);

    // Keeps what is being typed into a cell, as leaving the cell would.
    void commitEditing();
    // Every row as typed, blank ones included: the computation leaves them out.
    std::vector<VertexInput> vertices() const;
    // Back to MinVertices blank rows, the first cell current.
    void clearRows();

    void addRow();
    void insertRow();
    void deleteRows();
    // Pasted rows fill the blank rows from the current row on and are inserted before the
    // rows that hold something, so nothing typed is lost.
    void pasteRows(const QString &text);

    // Goes on to the next cell and edits it.
    void enterNext();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool blankRow(int row) const;
    void setRow(int row, const VertexInput &vertex);
    // False, with the message shown, when rows more would pass MaxVertices.
    bool roomFor(int more);
    void refuse(const QString &message);
};
