/*
 * Drives the triangle dialog TTreugolDlg the way a user would, with keys, clicks and its context
 * menu, and through the accessibility interfaces. Before every test, init builds a fresh settings
 * ini in the temporary folder, a rounding dialog and the triangle dialog over both. It also looks
 * up the controls by object name, then shows the dialog and waits until it is active. cleanup
 * destroys the dialogs and deletes the ini, so no stored choice carries into the next test. A
 * presenter installed once appends every message box request to messages, so tests check titles,
 * kinds and texts instead of seeing a box. The cases cover clearing, Enter, Tab and Escape, the
 * side key filter, calculation and its errors, rounding settings, layout, accessible names and the
 * drawn sketch.
 */
#include "angle/AngleMaskEditUnit.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/DecimalSeparator.h"
#include "support/KeyScript.h"
#include "text/RoundDlgUnit.h"
#include "triangle/TreugolUnit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace TestLocale;

namespace {

// The text an angle field shows with nothing typed: every digit place is an underscore.
const QString BlankAngle = QStringLiteral("___° __' __\"");

} // namespace

// A triangle dialog over settings in a temporary folder, shown, with every message box
// recorded instead of shown.
class TestTreugolDlg : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so every init can create its ini at the same path inside
    // it.
    QTemporaryDir folder;
    // The dialog is built over *settings and *roundDlg, so it must be destroyed before them, as
    // cleanup does.
    std::unique_ptr<TIniFile> settings;
    std::unique_ptr<TRoundDlg> roundDlg;
    std::unique_ptr<TTreugolDlg> dialog;
    // Filled by the presenter set in initTestCase and emptied at the end of init.
    QList<MessageBoxRequest> messages;

    // The dialog's controls, found by their names.
    struct Controls
    {
        TAngleMaskEdit *AngleMaskEdit1, *AngleMaskEdit2, *AngleMaskEdit3;
        QLineEdit *Edit1, *Edit2, *Edit3;
        QLabel *Label10, *Label11, *Label12;
        QPushButton *bbRun, *bbRound, *bbClear;
        QWidget *PaintBox1;
    };
    // Refilled by init for each new dialog, because the previous test's widgets are gone.
    Controls controls;

    const Controls &ui() const { return controls; }

    // Q_ASSERT only checks in debug builds. In a release build a missing name comes back as a null
    // pointer.
    template<typename T> T *control(const char *name) const
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }

    // Each key goes to the widget that has the focus when it is pressed.
    void type(const QString &script)
    {
        // keyScript turns a script into key events. Rows use tags such as <Home>, <BS>, <Esc> and
        // <Paste>, and \r for Return.
        const QTestEventList keys = keyScript(script);
        // Each event goes to whichever widget has the focus at that moment. In "3\r4\r5" the
        // Return moves focus, so 4 lands in the next side field.
        for (QTestEvent *key : keys)
            key->simulate(QApplication::focusWidget());
    }

    void focus(QWidget *field)
    {
        field->setFocus(Qt::OtherFocusReason);
        // A failed check returns only from this helper, not from the calling test.
        QVERIFY(field->hasFocus());
    }

    QStringList fields() const
    {
        // The order A, B, C, a, b, c matches the fields list used in the expected rows.
        return { ui().AngleMaskEdit1->editText(),
                 ui().AngleMaskEdit2->editText(),
                 ui().AngleMaskEdit3->editText(),
                 ui().Edit1->text(),
                 ui().Edit2->text(),
                 ui().Edit3->text() };
    }

    QStringList results() const
    {
        // The angle sum, area and perimeter labels, going by their accessible names below.
        return { ui().Label10->text(), ui().Label11->text(), ui().Label12->text() };
    }

private slots:
    void initTestCase()
    {
        // conversionErrorGoesToTheLastResort expects this display name as the title of the error
        // message.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Planimar 1.00"));
        SetMessagePresenter([this](const MessageBoxRequest &request) { messages << request; });
    }

    void init()
    {
        // Every test starts with '.' as the decimal separator, which the typed sides below are
        // written with.
        QLocale::setDefault(QLocale::c());
        // The ini file at this path was deleted by the previous cleanup, so nothing read from it
        // is left over.
        settings = std::make_unique<TIniFile>(folder.filePath(QStringLiteral("Planimar.ini")));
        roundDlg = std::make_unique<TRoundDlg>();
        dialog = std::make_unique<TTreugolDlg>(*settings, *roundDlg);
        controls = { control<TAngleMaskEdit>("AngleMaskEdit1"),
                     control<TAngleMaskEdit>("AngleMaskEdit2"),
                     control<TAngleMaskEdit>("AngleMaskEdit3"),
                     control<QLineEdit>("Edit1"),
                     control<QLineEdit>("Edit2"),
                     control<QLineEdit>("Edit3"),
                     control<QLabel>("Label10"),
                     control<QLabel>("Label11"),
                     control<QLabel>("Label12"),
                     control<QPushButton>("bbRun"),
                     control<QPushButton>("bbRound"),
                     control<QPushButton>("bbClear"),
                     control<QWidget>("PaintBox1") };
        dialog->show();
        // Key clicks are sent to QApplication::focusWidget, which is set only once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Anything reported while the dialog was being shown is dropped, so each test counts only
        // its own messages.
        messages.clear();
    }

    void cleanup()
    {
        // The dialog goes first because it refers to roundDlg and settings. settings itself is
        // replaced by the next init.
        dialog.reset();
        roundDlg.reset();
        // Deleting the file stops a stored rounding choice from reaching the next test.
        QFile::remove(settings->fileName());
    }

    void clearsOnShowAndOnClear()
    {
        QCOMPARE(fields(), QStringList({ BlankAngle, BlankAngle, BlankAngle, "", "", "" }));
        QCOMPARE(results(), QStringList({ "", "", "" }));
        dialog->setSideText(a, QStringLiteral("3"));
        dialog->setSideText(b, QStringLiteral("4"));
        dialog->setSideText(c, QStringLiteral("5"));
        ui().bbRun->click();
        // For sides 3, 4 and 5 the area is 3·4/2 = 6.
        QCOMPARE(ui().Label11->text(), QStringLiteral("6"));
        QCOMPARE(dialog->sketch().sideC, 5.0);

        ui().bbClear->click();
        QCOMPARE(fields(), QStringList({ BlankAngle, BlankAngle, BlankAngle, "", "", "" }));
        QCOMPARE(results(), QStringList({ "", "", "" }));
        // Clear puts the sketch back to the default, with sides b and c of 10.
        QCOMPARE(dialog->sketch().sideC, 10.0);
        QCOMPARE(dialog->sketch().sideB, 10.0);
        // The default angle is compared bit for bit, so it must be exactly the stored value and
        // not just close to it.
        QCOMPARE(std::bit_cast<quint64>(dialog->sketch().angleA), 0x3FF0C152382D7366ULL);

        dialog->setSideText(a, QStringLiteral("7"));
        // Hiding and showing the dialog again clears a side typed in between, as the first show
        // did.
        dialog->hide();
        dialog->show();
        QCOMPARE(ui().Edit1->text(), QString());
    }

    void enterMovesRoundTheFields_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void enterMovesRoundTheFields()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // The six fields in the order Enter must visit them.
        const QList<QWidget *> ring
            = { ui().AngleMaskEdit1, ui().AngleMaskEdit2, ui().AngleMaskEdit3,
                ui().Edit1,          ui().Edit2,          ui().Edit3 };
        // No button is a default button that Enter in a field would press.
        QSignalSpy run(ui().bbRun, &QPushButton::clicked);
        focus(ring.first());
        // i runs up to ring.size(), so the last Return must wrap from side c back to angle A (i %
        // 6 == 0).
        for (qsizetype i = 1; i <= ring.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
            QVERIFY2(ring[i % ring.size()]->hasFocus(), qPrintable(QString::number(i)));
        }
        QVERIFY(messages.isEmpty());
        // Return only moves the focus. Run is never clicked and the dialog stays open.
        QCOMPARE(run.count(), 0);
        QVERIFY(dialog->isVisible());
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<Qt::Key>("key");
        // Tab from side c reaches the buttons in their tab order.
        QTest::newRow("Рассчитать") << "bbRun" << 1 << Qt::Key_Return;
        QTest::newRow("Округлять до...") << "bbRound" << 2 << Qt::Key_Return;
        QTest::newRow("Очистить") << "bbClear" << 3 << Qt::Key_Return;
        QTest::newRow("Закрыть") << "bbClose" << 4 << Qt::Key_Return;
        QTest::newRow("Рассчитать, keypad Enter") << "bbRun" << 1 << Qt::Key_Enter;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, tabs);
        QFETCH(Qt::Key, key);
        auto *pressed = control<QPushButton>(qPrintable(button));
        QSignalSpy clicked(pressed, &QPushButton::clicked);
        focus(ui().Edit1);
        type(QStringLiteral("3\r4\r5"));
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(pressed->hasFocus());
        // Counts only a visible round dialog, so it ends at 1 for the round button and at 0 for
        // the others.
        int roundDlgShown = 0;
        // For the round button, the zero timer fires inside the round dialog's modal loop. It
        // counts it as visible and rejects it, so the key press returns.
        QTimer::singleShot(0, this, [&] {
            roundDlgShown += roundDlg->isVisible();
            roundDlg->reject();
        });

        QTest::keyClick(QApplication::focusWidget(), key);

        QCOMPARE(clicked.count(), 1);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        // Only Run fills the results: angle sum 180°, area 6 and perimeter 3 + 4 + 5 = 12.
        if (button == u"bbRun")
            QCOMPARE(results(), QStringList({ "180° 00' 00\"", "6", "12" }));
        else
            QCOMPARE(results(), QStringList({ "", "", "" }));
        QCOMPARE(roundDlgShown, int(button == u"bbRound"));
        // The typed side survives every button except Clear.
        QCOMPARE(ui().Edit1->text(), button == u"bbClear" ? "" : "3");
        QCOMPARE(dialog->isVisible(), button != u"bbClose");
        // Close rejects the dialog, as Escape does.
        if (button == u"bbClose")
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void sideKeyFilter_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Every row is added twice, once with '.' and once with ',' as the decimal separator.
        for (QChar separator : { QChar(u'.'), QChar(u',') }) {
            const QChar other = separator == u'.' ? u',' : u'.';
            // s passes a row's text through withSeparator with this round's separator.
            const auto s = [separator](const char *text) { return withSeparator(text, separator); };
            // Adds a row tagged with the separator, streams the separator first, and returns a
            // reference so the remaining columns can be streamed onto the same row.
            const auto row = [separator](const char *tag) {
                return std::ref(QTest::addRow("%s %c", tag, char(separator.unicode()))
                                << separator);
            };
            row("digits and a separator") << "" << false << s("1.5") << s("1.5");
            // A second separator would make a text that does not convert, so the key is dropped.
            row("second separator dropped") << "" << false << s("1.5.") << s("1.5");
            row("second separator at the start") << s("1.5") << false << s("<Home>.") << s("1.5");
            row("separator alone") << "" << false << s(".") << s(".");
            // The separator of the other round is dropped, so "1", other and "5" leave "15".
            row("other separator dropped") << "" << false << "1" + QString(other) + "5"
                                           << "15";
            // Only the digit survives from "a-1 e". Letters, the minus sign, the blank and e are
            // all dropped.
            row("letters, minus, blank, e") << "" << false << "a-1 e"
                                            << "1";
            row("backspace") << s("12.5") << false << "<BS><BS>"
                             << "12";
            // Delete removes the "1" at the caret and is never filtered.
            row("delete is no character") << "125" << false << "<Home><Del>"
                                          << "25";
            // The whole text is selected: the trial text is still the whole text plus the key.
            row("digit replaces a selection") << s("2.5") << true << "7"
                                              << "7";
            row("separator over a selection dropped") << s("2.5") << true << s(".") << s("2.5");
            // "abc1" does not convert, so the digit is dropped. Backspace still edits, giving
            // "ab", and the "1" after it is dropped again for the same reason.
            row("text that does not convert") << "abc" << false << "1"
                                              << "abc";
            row("text that does not convert, backspace") << "abc" << false << "<BS>1"
                                                         << "ab";
            // With the text selected and "999" on the clipboard, any copy, cut or paste that got
            // through would change the field.
            row("clipboard keys") << "12" << true << "<Copy><Cut><Paste>"
                                  << "12";
        }
    }

    void sideKeyFilter()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, start);
        QFETCH(bool, selected);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        SeparatorScope scope(separator);
        // A clipboard text that would show in the field if a paste got past the filter.
        QApplication::clipboard()->setText(QStringLiteral("999"));
        ui().Edit2->setText(start);
        focus(ui().Edit2);
        if (selected)
            ui().Edit2->selectAll();
        else
            ui().Edit2->end(false);
        type(keys);
        QCOMPARE(ui().Edit2->text(), text);
    }

    // The clipboard and undo keys of an edit field work in a side field; Ctrl+C, Ctrl+V and
    // Ctrl+X, typed as control characters, are dropped (above).
    void sideFieldClipboardKeys()
    {
        QLineEdit *field = ui().Edit2;
        field->setText(QStringLiteral("12.5"));
        focus(field);
        field->selectAll();
        // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes, each as a key and not as
        // a character.
        QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.5"));
        QApplication::clipboard()->clear();
        QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(field->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.5"));
        QApplication::clipboard()->setText(QStringLiteral("3.75"));
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(field->text(), QStringLiteral("3.75"));
        // The first undo takes back the paste, leaving the field empty. The second takes back the
        // cut and brings back "12.5".
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("12.5"));
    }

    void calculatesThroughTheButtons()
    {
        focus(ui().Edit1);
        type(QStringLiteral("3\r4\r5"));
        QTest::mouseClick(ui().bbRun, Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        QCOMPARE(fields(),
                 QStringList({ "_36° 52' 12\"", "_53° 07' 48\"", "_90° 00' 00\"", "3", "4", "5" }));
        QCOMPARE(results(), QStringList({ "180° 00' 00\"", "6", "12" }));
        // The angle sum label must be laid out wide enough to show its text.
        QVERIFY(!ui().Label10->text().isEmpty() && ui().Label10->width() > 0);

        // After the first run all six fields are filled, so a second run has more data than it
        // needs and reports one error.
        QTest::mouseClick(ui().bbRun, Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].kind, MessageKind::Error);
        QCOMPARE(messages[0].text, QStringLiteral("Избыточные данные!"));
    }

    void conversionErrorGoesToTheLastResort()
    {
        // "12,5" has a comma under the C locale set in init, so the side does not convert.
        dialog->setSideText(a, QStringLiteral("12,5"));
        dialog->setSideText(b, QStringLiteral("3"));
        dialog->setSideText(c, QStringLiteral("4"));
        ui().bbRun->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("Planimar 1.00"));
        QCOMPARE(messages[0].kind, MessageKind::Error);
        // No result is written when a side fails to convert.
        QCOMPARE(messages[0].text, QStringLiteral("'12,5' is not a valid floating point value."));
        QCOMPARE(results(), QStringList({ "", "", "" }));
    }

    void escapeClosesTheDialog()
    {
        focus(ui().Edit1);
        // Escape in a side field closes the dialog at once.
        type(QStringLiteral("5<Esc>"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void escapeInATypedAngleFieldRestoresFirst()
    {
        focus(ui().AngleMaskEdit2);
        // The first Escape only clears the typed angle back to blank and zero radians. Only a
        // second Escape closes the dialog.
        type(QStringLiteral("45<Esc>"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(ui().AngleMaskEdit2->editText(), BlankAngle);
        QVERIFY(ui().AngleMaskEdit2->Radian() == 0);
        type(QStringLiteral("<Esc>"));
        QVERIFY(!dialog->isVisible());
    }

    void roundingOptionsStoreTheChoice()
    {
        // Runs inside the round dialog's modal loop: it picks RadioButton2 and confirms with OK.
        QTimer::singleShot(0, this, [this] {
            roundDlg->findChild<QAbstractButton *>(QStringLiteral("RadioButton2"))->click();
            roundDlg->findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
        });
        ui().bbRound->click();
        QVERIFY(messages.isEmpty());
        // The default given here is true, so reading false proves the dialog stored the choice.
        QCOMPARE(settings->readBool(QStringLiteral("ReshTreugol"), QStringLiteral("MinToch"), true),
                 false);
        for (Element side : { a, b, c })
            dialog->setSideText(side, QStringLiteral("5.25"));
        ui().bbRun->click();
        // With that choice stored, a side of 5.25 is written back as 5.
        QCOMPARE(ui().Edit1->text(), QStringLiteral("5"));
    }

    // A side text wider than its field, written by Calculate, shows from its first digit.
    void writtenSidesShowTheirFirstDigits()
    {
        settings->writeBool(QStringLiteral("ReshTreugol"), QStringLiteral("MinToch"), false);
        // Rounding to 5 decimal places makes the written sides longer than their fields, as
        // "300000.50000" shows.
        settings->writeInteger(QStringLiteral("ReshTreugol"), QStringLiteral("RoundTo"), 5);
        focus(ui().Edit1);
        type(QStringLiteral("123456.789\r234567.891\r300000.5"));
        ui().bbRun->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        // Grabbing forces layout and painting, so the cursor rectangles below are current.
        dialog->grab();
        for (QLineEdit *side : { ui().Edit1, ui().Edit2, ui().Edit3 }) {
            QVERIFY(side->fontMetrics().horizontalAdvance(side->text())
                    > side->contentsRect().width());
            QCOMPARE(side->cursorPosition(), 0);
            // The view is not scrolled: the caret at the first digit is at the field's left.
            const QRect caret = side->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // A caret near the left edge, within 8 pixels, means the view did not scroll to the
            // end of the text.
            QVERIFY2(caret.left() < 8, qPrintable(side->text()));
        }
        QCOMPARE(ui().Edit3->text(), QStringLiteral("300000.50000"));
    }

    void sideFieldMenuShowsNoShortcut()
    {
        ui().Edit1->setText(QStringLiteral("12"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                                ui().Edit1->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(ui().Edit1, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        menu->close();
        // The bare translated action names, with empty strings for the two separators. An action
        // text with a shortcut added after it would not match.
        const QStringList expected = { QLineEdit::tr("&Undo"),
                                       QLineEdit::tr("&Redo"),
                                       QString(),
                                       QLineEdit::tr("Cu&t"),
                                       QLineEdit::tr("&Copy"),
                                       QLineEdit::tr("&Paste"),
                                       QLineEdit::tr("Delete"),
                                       QString(),
                                       QLineEdit::tr("Select All") };
        QCOMPARE(texts, expected);
    }

    // Screen readers, and tests through them, find the fields and labels by their captions.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("AngleMaskEdit1") << "AngleMaskEdit1"
                                        << "Угол \"A\"";
        QTest::newRow("AngleMaskEdit2") << "AngleMaskEdit2"
                                        << "Угол \"B\"";
        QTest::newRow("AngleMaskEdit3") << "AngleMaskEdit3"
                                        << "Угол \"C\"";
        QTest::newRow("Edit1") << "Edit1"
                               << "Сторона \"a\"";
        QTest::newRow("Edit2") << "Edit2"
                               << "Сторона \"b\"";
        QTest::newRow("Edit3") << "Edit3"
                               << "Сторона \"c\"";
        QTest::newRow("Label10") << "Label10"
                                 << "Сумма углов треугольника:";
        QTest::newRow("Label11") << "Label11"
                                 << "Площадь треугольника:";
        QTest::newRow("Label12") << "Label12"
                                 << "Периметр треугольника:";
        QTest::newRow("PaintBox1") << "PaintBox1"
                                   << "Эскиз треугольника";
    }

    void accessibleNames()
    {
        QFETCH(QString, control);
        // The control is looked up by its object name from the row.
        QWidget *widget = dialog->findChild<QWidget *>(control);
        // An angle field is met where the focus goes, in the line edit that shows it.
        if (widget->focusProxy())
            widget = widget->focusProxy();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        // QTEST compares the name with the row's "name" column.
        QTEST(accessible->text(QAccessible::Name), "name");
    }

    // What a screen reader reads as a control's text, as it reads an edit field's.
    static QString readText(QWidget *widget)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
        // "(no text)" tells a control without a text interface apart from one whose text is empty.
        return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
    }

    // A result label is read by its caption as its name and its value as its text.
    void resultsReadAsTheirText()
    {
        dialog->setSideText(a, QStringLiteral("3"));
        dialog->setSideText(b, QStringLiteral("4"));
        dialog->setSideText(c, QStringLiteral("5"));
        ui().bbRun->click();
        QStringList read;
        for (QLabel *label : { ui().Label10, ui().Label11, ui().Label12 })
            read << readText(label);
        QCOMPARE(read, QStringList({ "180° 00' 00\"", "6", "12" }));
        QAccessibleInterface *area = QAccessible::queryAccessibleInterface(ui().Label11);
        // The caption is the label's name, and its description stays empty, so the caption is not
        // read twice.
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Площадь треугольника:"));
        QCOMPARE(area->text(QAccessible::Description), QString());
        ui().bbClear->click();
        // After Clear, the area label reads as empty.
        QCOMPARE(readText(ui().Label11), QString());
    }

    // An angle is read without the blanks of its mask, group by group.
    void angleTextsReadWithoutBlanks_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("whole angle") << " 45° 30' 15\"" << "45° 30' 15\"";
        // A bare degree count reads as "30°", with no minutes or seconds.
        QTest::newRow("degrees alone") << "30" << "30°";
        // Blanks inside a group are dropped, and a group left wholly blank, such as the minutes
        // here, is left out of the reading.
        QTest::newRow("degrees and seconds") << "1_5° __' 7_\"" << "15° 7\"";
        QTest::newRow("blank") << "" << "";
    }

    void angleTextsReadWithoutBlanks()
    {
        QFETCH(QString, written);
        // The angle text is set on B, and its reading is taken from the line edit that B's field
        // hands the focus to.
        dialog->setAngleText(B, written);
        QWidget *shown = ui().AngleMaskEdit2->focusProxy();
        QTEST(readText(shown), "read");
        QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name),
                 QStringLiteral("Угол \"B\""));
    }

    // The line between the fields and the results is a separator without a name, not one
    // named after the group box.
    void separatorHasNoName()
    {
        QAccessibleInterface *line
            = QAccessible::queryAccessibleInterface(control<QWidget>("Bevel1"));
        // The separator must have no name at all.
        QCOMPARE(line->role(), QAccessible::Separator);
        QCOMPARE(line->text(QAccessible::Name), QString());
    }

    // The widest angle shows whole, without the field scrolling it: its first character keeps
    // the line edit's margin from the frame, with the caret at the end as after typing.
    void angleTextsFitTheirFields()
    {
        focus(ui().AngleMaskEdit1);
        // The digits fill the degree, minute and second places in turn, giving 179° 59' 60".
        type(QStringLiteral("1795960"));
        QCOMPARE(ui().AngleMaskEdit1->editText(), QStringLiteral("179° 59' 60\""));
        auto *shown = ui().AngleMaskEdit1->findChild<QLineEdit *>();
        shown->end(false);
        const QImage image = shown->grab().toImage();
        // The frame and the margin of 2 pixels inside it hold no dark pixel of the text.
        int firstInk = image.width();
        // Columns are scanned from the left. Rows within 5 pixels of the top and bottom edges are
        // skipped, and the first column holding a pixel darker than lightness 96 marks where the
        // text starts.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 5; y < image.height() - 5 && firstInk == image.width(); ++y) {
                if (image.pixelColor(x, y).lightness() < 96)
                    firstInk = x;
            }
        }
        // At least 4 pixels must lie before the first dark pixel: the frame plus a 2-pixel margin.
        QVERIFY2(firstInk >= 4, qPrintable(QString::number(firstInk)));
        // The field itself keeps its designed place and size while the text fits inside it.
        QCOMPARE(ui().AngleMaskEdit1->geometry(), QRect(72, 56, 70, 21));
    }

    // Every caption within its designed width, where it was placed: "Сторона \"a\"" is 69
    // pixels wide in the stand-in face and 61 in the design.
    void captionsKeepTheirDesignedWidth_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRect>("designed");
        QTest::newRow("Label1") << "Label1" << QRect(16, 64, 45, 13);
        QTest::newRow("Label4") << "Label4" << QRect(192, 64, 61, 13);
        QTest::newRow("Label5") << "Label5" << QRect(192, 96, 61, 13);
        QTest::newRow("Label6") << "Label6" << QRect(192, 128, 61, 13);
        QTest::newRow("Label7") << "Label7" << QRect(16, 192, 166, 13);
        QTest::newRow("Label8") << "Label8" << QRect(16, 224, 144, 13);
        QTest::newRow("Label9") << "Label9" << QRect(16, 256, 149, 13);
        QTest::newRow("Label13") << "Label13" << QRect(16, 28, 253, 13);
    }

    void captionsKeepTheirDesignedWidth()
    {
        QFETCH(QString, label);
        QFETCH(QRect, designed);
        const QLabel *caption = dialog->findChild<QLabel *>(label);
        // Each caption stays at its designed position.
        QCOMPARE(caption->pos(), designed.topLeft());
        QVERIFY2(caption->width() <= designed.width(), qPrintable(QString::number(caption->width())));
        // The caption's text must also fit inside its width, so nothing is cut off.
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    }

    // A result shows whole within the group box however long it is; a short one keeps the
    // font of its caption.
    void longResultsStayWithinTheGroupBox()
    {
        const QWidget *group = dialog->findChild<QWidget *>("GroupBox1");
        QLabel *area = ui().Label11;
        dialog->setResultText(Result::Area, QStringLiteral("123456789012345678000.000"));
        // A long result keeps its left edge and ends at least 16 pixels inside the group box.
        QCOMPARE(area->pos(), QPoint(208, 224));
        QVERIFY2(area->geometry().right() < group->width() - 16,
                 qPrintable(QString::number(area->geometry().right())));
        QVERIFY(area->fontMetrics().horizontalAdvance(area->text()) <= area->width());
        dialog->setResultText(Result::Area, QStringLiteral("6"));
        // Setting the short text after the long one must bring back the bold, unstretched font.
        QVERIFY(area->font().bold());
        QVERIFY(area->font().stretch() == QFont::AnyStretch
                || area->font().stretch() == QFont::Unstretched);
    }

    // The cleared dialog shows the equilateral default triangle, outlined in red.
    void drawsTheDefaultSketch()
    {
        const QImage image = dialog->grab().toImage();
        const QPoint box = ui().PaintBox1->pos();
        // The red corners are the same ones the export test expects for the default sketch,
        // shifted by the paint box's position.
        for (const QPoint corner : { QPoint(32, 109), QPoint(135, 109), QPoint(84, 19) })
            QCOMPARE(image.pixelColor(box + corner), QColor(Qt::red));
        // A point inside the triangle is not red, so only the outline is drawn in red and the
        // inside is not filled.
        QVERIFY(image.pixelColor(box + QPoint(84, 80)) != QColor(Qt::red));
    }

    // A = B = 90 degrees and a = 5 solve to a flat triangle with side c 0, which used to leave
    // the sketch empty: it is an upright line from (84, 109) to (84, 19).
    void drawsFlatTriangleUpright()
    {
        dialog->setAngleText(A, QStringLiteral(" 90° 00' 00\""));
        dialog->setAngleText(B, QStringLiteral(" 90° 00' 00\""));
        dialog->setSideText(a, QStringLiteral("5"));
        ui().bbRun->click();
        QVERIFY(messages.isEmpty());
        // A = B = 90° leaves C = 0, and c = a·sin C / sin A = 0.
        QCOMPARE(dialog->sketch().sideC, 0.0);
        const QImage image = dialog->grab().toImage();
        const QPoint box = ui().PaintBox1->pos();
        // Both ends of the vertical line and its middle point must be red.
        for (const QPoint point : { QPoint(84, 109), QPoint(84, 19), QPoint(84, 64) })
            QCOMPARE(image.pixelColor(box + point), QColor(Qt::red));
    }
};

QTEST_MAIN(TestTreugolDlg)
#include "tst_treugoldlg.moc"
