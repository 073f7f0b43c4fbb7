#include "area/VertexTable.h"
#include "platform/MessageBox.h"
#include "support/KeyScript.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using Rows = QList<QStringList>;

// The vertex table alone, shown, with its message boxes recorded; keys go where the focus is,
// into the table or the editor of its current cell.
class TestVertexTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TVertexTable> table;
    QList<MessageBoxRequest> messages;

    static void type(const QString &script)
    {
        const QTestEventList keys = keyScript(script);
        for (QTestEvent *key : keys)
            key->simulate(QApplication::focusWidget());
    }

    Rows rows() const
    {
        Rows texts;
        for (const VertexInput &row : table->vertices())
            texts << QStringList { row.name, row.x, row.y };
        return texts;
    }

    // Rows written straight into the cells.
    void fill(const Rows &texts)
    {
        table->setRowCount(int(texts.size()));
        for (int row = 0; row < texts.size(); ++row) {
            for (int column = 0; column < 3; ++column)
                table->setItem(row, column, new QTableWidgetItem(texts[row][column]));
        }
    }

    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(table.get(), Qt::Key_V, Qt::ControlModifier);
    }

    static Rows blanks(int count) { return Rows(count, QStringList { "", "", "" }); }

private slots:
    void initTestCase()
    {
        SetMessagePresenter([this](const MessageBoxRequest &request) { messages << request; });
    }

    void init()
    {
        table = std::make_unique<TVertexTable>();
        table->clearRows();
        table->show();
        QVERIFY(QTest::qWaitForWindowActive(table.get()));
        table->setFocus();
        messages.clear();
    }

    void cleanup()
    {
        table.reset();
        QCOMPARE(messages.size(), 0);
    }

    // Enter goes from cell to cell and on from a last row that holds something to a new one.
    void typingGoesOnIntoNewRows()
    {
        QCOMPARE(rows(), blanks(3));
        type(QStringLiteral("A\r1\r2\rB\r3\r4\rC\r5\r6\rD\r7\r8\r"));
        QCOMPARE(rows(),
                 Rows({ { "A", "1", "2" },
                        { "B", "3", "4" },
                        { "C", "5", "6" },
                        { "D", "7", "8" },
                        { "", "", "" } }));
        QCOMPARE(table->currentRow(), 4);
    }

    // From the last cell of a blank last row, Enter goes round to the first cell.
    void enterGoesRoundFromABlankLastRow()
    {
        table->setCurrentCell(2, 2);
        type(QStringLiteral("\r"));
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(table->currentColumn(), 0);
        QCOMPARE(table->rowCount(), 3);
    }

    // The coordinates take the coordinate filter's keys; a name takes any text.
    void cellsFilterTheirKeys()
    {
        type(QStringLiteral("P-7\rx-1a2.5.-\r-3\r"));
        QCOMPARE(rows().first(), QStringList({ "P-7", "-12.5", "-3" }));
    }

    void insertAndDeleteRows()
    {
        fill({ { "A", "1", "1" }, { "B", "2", "2" }, { "C", "3", "3" } });
        table->setCurrentCell(1, 0);
        QTest::keyClick(table.get(), Qt::Key_Insert);
        QCOMPARE(rows(),
                 Rows({ { "A", "1", "1" }, { "", "", "" }, { "B", "2", "2" }, { "C", "3", "3" } }));
        QTest::keyClick(table.get(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(rows(), Rows({ { "A", "1", "1" }, { "B", "2", "2" }, { "C", "3", "3" } }));
        table->addRow();
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->currentRow(), 3);
        // Two rows selected go; the table keeps three rows.
        table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
        table->deleteRows();
        QCOMPARE(rows(), Rows({ { "C", "3", "3" }, { "", "", "" }, { "", "", "" } }));
        // Delete alone empties the selected cells.
        table->clearSelection();
        table->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 2), true);
        QTest::keyClick(table.get(), Qt::Key_Delete);
        QCOMPARE(rows().first(), QStringList({ "C", "", "" }));
    }

    // Pasted rows take the blank rows from the current one on and are inserted before rows
    // that hold something.
    void pasteFillsBlanksAndInserts_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<Rows>("after");
        const QString pq = QStringLiteral("P\t1\t1\nQ\t2\t2\n");
        QTest::newRow("blank table")
            << blanks(3) << 0 << pq
            << Rows({ { "P", "1", "1" }, { "Q", "2", "2" }, { "", "", "" } });
        QTest::newRow("beyond the end")
            << Rows({ { "A", "0", "0" }, { "", "", "" }, { "", "", "" } }) << 2 << pq + "R\t3\t3"
            << Rows({ { "A", "0", "0" },
                      { "", "", "" },
                      { "P", "1", "1" },
                      { "Q", "2", "2" },
                      { "R", "3", "3" } });
        QTest::newRow("among typed rows")
            << Rows({ { "A", "0", "0" }, { "B", "5", "5" }, { "", "", "" } }) << 1 << pq
            << Rows({ { "A", "0", "0" },
                      { "P", "1", "1" },
                      { "Q", "2", "2" },
                      { "B", "5", "5" },
                      { "", "", "" } });
    }

    void pasteFillsBlanksAndInserts()
    {
        QFETCH(Rows, before);
        QFETCH(int, current);
        QFETCH(QString, clipboard);
        fill(before);
        table->setCurrentCell(current, 0);
        paste(clipboard);
        QTEST(rows(), "after");
        QCOMPARE(table->currentRow(), current);
    }

    // A bad pasted line, or rows beyond the cap, are answered with a message; the table keeps
    // what it held.
    void refusedChangesLoseNothing()
    {
        const Rows typed = { { "A", "1", "1" }, { "B", "2", "2" }, { "C", "3", "3" } };
        fill(typed);
        table->setCurrentCell(1, 0);
        paste(QStringLiteral("P\t1\t1\nQ\tq\t2\n"));
        QCOMPARE(rows(), typed);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.takeFirst().text,
                 QStringLiteral("Вставленный текст, строка 2: значение X «q» не является числом!"));

        table->setRowCount(MaxVertices - 1);
        paste(QStringLiteral("P\t1\t1\nQ\t2\t2\n"));
        QCOMPARE(table->rowCount(), MaxVertices - 1);
        table->addRow();
        QCOMPARE(table->rowCount(), MaxVertices);
        table->addRow();
        QTest::keyClick(table.get(), Qt::Key_Insert);
        QCOMPARE(table->rowCount(), MaxVertices);
        QCOMPARE(rows().mid(0, 3), typed);
        QCOMPARE(messages.size(), 3);
        for (const MessageBoxRequest &message : std::exchange(messages, {})) {
            QCOMPARE(message.kind, MessageKind::Error);
            QCOMPARE(message.text,
                     QStringLiteral("Многоугольник должен иметь не более 1000 вершин!"));
        }
    }
};

QTEST_MAIN(TestVertexTable)
#include "tst_vertextable.moc"
