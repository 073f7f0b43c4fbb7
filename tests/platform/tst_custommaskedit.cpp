/*
 * Drives TCustomMaskEdit through scripted keys, text writes, paste, copy and cut, mouse clicks and
 * focus changes. Each case checks the edit text, the selection and how many `changed` signals the
 * steps raised. keyScript turns plain characters and <Name> tokens into key events sent to the
 * widget. In the mask each 9 is a digit position, everything else is a literal, and '_' stands in
 * unfilled positions. An unmoved caret shows as a one-character selection on its digit position.
 * Past the last digit position it is an empty selection at 12.
 */
#include "platform/CustomMaskEdit.h"
#include "support/KeyScript.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A field of the shape the angle field uses: three positions, two and two between literals.
const QString Mask = QStringLiteral("999° 99' 99\"");
// Positions 0, 1, 2, 5, 6, 9 and 10 are the digit positions of this 12-character text.
const QString Blank = QStringLiteral("___° __' __\"");
// 67 in the seconds shows that the mask accepts any digit in a position and checks no range.
const QString Full = QStringLiteral("123° 45' 67\"");

// A field whose change step writes the text back with every 9 blanked, and logs each change
// step it enters and leaves, to show how the steps nest.
class RewritingEdit : public TCustomMaskEdit
{
public:
    RewritingEdit()
        : TCustomMaskEdit(EditMask(Mask))
    {
    }
    QStringList log;

protected:
    // Writing the text from inside the step starts a nested step before this one leaves, as
    // changeStepWritingTheTextRunsNested logs.
    void change() override
    {
        const QString text = editText();
        log << "enter " + text;
        // With no 9 in the text the write leaves it equal, and no further step follows, so the
        // nesting stops after one level.
        setEditText(QString(text).replace(u'9', EditMask::Blank));
        log << "leave " + text;
        TCustomMaskEdit::change();
    }
};

} // namespace

class TestCustomMaskEdit : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void writes_data();
    void writes();
    void changeStepWritingTheTextRunsNested();
    void paste_data();
    void paste();
    void pasteOverASelection();
    void copyAndCut();
    void mousePlacesTheCaretOnADigitPosition();
    void focusEntry();
};

void TestCustomMaskEdit::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("changeSteps");

    // Typing.
    QTest::newRow("new field") << "" << Blank << 0 << 1 << 0;
    // One change step per typed digit that alters the text; the caret moves to the next digit
    // position.
    QTest::newRow("digit") << "4"
                           << "4__° __' __\"" << 1 << 1 << 1;
    // After the 3 at position 2 the caret skips "° " and lands on 5.
    QTest::newRow("literals skipped") << "123"
                                      << "123° __' __\"" << 5 << 1 << 3;
    QTest::newRow("caret past the last digit") << "1234567" << Full << 12 << 0 << 7;
    // The eighth digit finds no position and is dropped without a step.
    QTest::newRow("nothing typed past the end") << "12345678" << Full << 12 << 0 << 7;
    // Only 1 and 2 are taken; the space, '_' and '-' are refused as well, so a blank cannot be
    // typed.
    QTest::newRow("other characters refused") << "1a _-2"
                                              << "12_° __' __\"" << 2 << 1 << 2;
    QTest::newRow("digit overwrites") << "12<Home>9"
                                      << "92_° __' __\"" << 1 << 1 << 3;
    // Retyping the digit already there moves the caret but raises no step: two steps, not three.
    QTest::newRow("same digit changes nothing") << "12<Home>1"
                                                << "12_° __' __\"" << 1 << 1 << 2;

    // Erasing.
    QTest::newRow("Backspace") << "12<BS>"
                               << "1__° __' __\"" << 1 << 1 << 3;
    // After 1234 the caret is at 6, Left takes it to 5, and Backspace blanks the previous digit
    // position, 2, across the literals.
    QTest::newRow("Backspace over literals") << "1234<Left><BS>"
                                             << "12_° 4_' __\"" << 2 << 1 << 5;
    // Backspace from 12 blanks position 10 and leaves the caret there.
    QTest::newRow("Backspace at the end") << "1234567<BS>"
                                          << "123° 45' 6_\"" << 10 << 1 << 8;
    // Nothing to erase: text and caret stay and no step is raised.
    QTest::newRow("Backspace at the start") << "<BS>" << Blank << 0 << 1 << 0;
    QTest::newRow("Delete") << "12<Home><Del>"
                            << "_2_° __' __\"" << 0 << 1 << 3;
    // Delete on a position already blank leaves the text equal, so no step.
    QTest::newRow("Delete on a blank") << "<Del>" << Blank << 0 << 1 << 0;
    // Delete past the last digit position has nothing to blank.
    QTest::newRow("Delete at the end") << "1234567<Del>" << Full << 12 << 0 << 7;

    // Caret keys.
    QTest::newRow("Right over literals") << "<Right><Right><Right>" << Blank << 5 << 1 << 0;
    QTest::newRow("Left over literals") << "123<Left>"
                                        << "123° __' __\"" << 2 << 1 << 3;
    QTest::newRow("Left at the start") << "<Left>" << Blank << 0 << 1 << 0;
    QTest::newRow("End") << "12<End>"
                         << "12_° __' __\"" << 12 << 0 << 2;
    // Left from the end goes to the last digit position, 10.
    QTest::newRow("Left from the end") << "<End><Left>" << Blank << 10 << 1 << 0;
    QTest::newRow("Right at the end") << "<End><Right>" << Blank << 12 << 0 << 0;
    QTest::newRow("Home") << "12<Home>"
                          << "12_° __' __\"" << 0 << 1 << 2;

    // A range.
    QTest::newRow("select all") << "12<SelectAll>"
                                << "12_° __' __\"" << 0 << 12 << 2;
    // Seven steps for the digits and one for the 8, which blanks the whole range and writes its
    // digit as a single change.
    QTest::newRow("digit over all") << "1234567<SelectAll>8"
                                    << "8__° __' __\"" << 1 << 1 << 8;
    // Erasing a range blanks every digit position in it in one step and puts the caret on its
    // first digit position.
    QTest::newRow("Delete over all") << "1234567<SelectAll><Del>" << Blank << 0 << 1 << 8;
    QTest::newRow("Backspace over all") << "1234567<SelectAll><BS>" << Blank << 0 << 1 << 8;

    // Shift extends the selection from where it began; from the caret it keeps the caret's
    // digit.
    QTest::newRow("Shift+Right") << "<S-Right>" << Blank << 0 << 2 << 0;
    QTest::newRow("Shift+Right twice") << "<S-Right><S-Right>" << Blank << 0 << 3 << 0;
    QTest::newRow("Shift+Left") << "12<S-Left>"
                                << "12_° __' __\"" << 1 << 2 << 2;
    QTest::newRow("Shift+Home") << "12<S-Home>"
                                << "12_° __' __\"" << 0 << 3 << 2;
    QTest::newRow("Shift+End") << "12<S-End>"
                               << "12_° __' __\"" << 2 << 10 << 2;
    QTest::newRow("Shift+Left from the end")
        << "<End><S-Left><S-Left><S-Left>" << Blank << 9 << 3 << 0;
    QTest::newRow("back to the caret") << "<S-Right><S-Left>" << Blank << 0 << 1 << 0;
    QTest::newRow("turning at the caret") << "<S-Right><S-Left><S-Left>" << Blank << 0 << 1 << 0;
    // Right puts the caret on 1. Shift+Right spans 1–2, and Shift+Left returns to 1 alone. The
    // next Shift+Left spans 0–1, keeping the caret's digit.
    QTest::newRow("turning further") << "<Right><S-Right><S-Left><S-Left>" << Blank << 0 << 2 << 0;
    // Home with two Shift+Right selects 0–2; the 9 blanks that range in one step and fills
    // position 0.
    QTest::newRow("digit over a Shift selection") << "1234567<Home><S-Right><S-Right>9"
                                                  << "9__° 45' 67\"" << 1 << 1 << 8;
    // Only the seconds, positions 9 and 10, are blanked, so the range taken by four Shift+Left
    // reaches no further back than 9.
    QTest::newRow("Delete over a Shift selection")
        << "1234567<End><S-Left><S-Left><S-Left><S-Left><Del>"
        << "123° 45' __\"" << 9 << 1 << 8;
    QTest::newRow("Backspace over a Shift selection")
        << "1234567<Home><Right><S-Right><S-Right><S-Right><BS>"
        << "1__° 45' 67\"" << 1 << 1 << 8;
}

void TestCustomMaskEdit::keys()
{
    QFETCH(QString, keys);
    // A parentless field with no window shown; key events go to it directly.
    TCustomMaskEdit field { EditMask(Mask) };
    QSignalSpy changed(&field, &TCustomMaskEdit::changed);

    keyScript(keys).simulate(&field);

    QTEST(field.editText(), "editText");
    // The focus proxy is the line edit the user sees, and its text must mirror editText.
    QCOMPARE(qobject_cast<QLineEdit *>(field.focusProxy())->text(), field.editText());
    QTEST(int(field.selectionStart()), "selectionStart");
    QTEST(int(field.selectionLength()), "selectionLength");
    // Each `changed` signal counts as one change step.
    QTEST(int(changed.count()), "changeSteps");
}

// raw picks setEditText, which takes text already in mask form, over setText, which lays free text
// onto the mask.
void TestCustomMaskEdit::writes_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("changeSteps");

    // Both empty text and the blank form give Blank, equal to what the field holds, so no step.
    QTest::newRow("clearing a blank field") << false << "" << Blank << 0;
    QTest::newRow("the form's stored blank text") << false << "   °   '   \"" << Blank << 0;
    // Spaces in digit positions become '_', digits stay.
    QTest::newRow("spaces become blanks") << false << " 45° 30' 15\""
                                          << "_45° 30' 15\"" << 1;
    // Text shorter than the mask fills from the start and leaves the rest blank.
    QTest::newRow("short text") << false << "12"
                                << "12_° __' __\"" << 1;
    // Characters map one to one by position. x, y and # fall on non-digits or literals: x at 0
    // blanks, '?' at 3 and '#' at 4 stand on literals and give way to them, and 1 and 2 land on
    // positions 1 and 5.
    QTest::newRow("literals kept, others blank") << false << "x1y?#2"
                                                 << "_1_° 2_' __\"" << 1;
    QTest::newRow("raw text") << true << Full << Full << 1;
    // An edit text equal to the field's raises no step.
    QTest::newRow("raw equal text") << true << Blank << Blank << 0;
}

void TestCustomMaskEdit::writes()
{
    QFETCH(bool, raw);
    QFETCH(QString, text);
    TCustomMaskEdit field { EditMask(Mask) };
    QSignalSpy changed(&field, &TCustomMaskEdit::changed);

    if (raw)
        field.setEditText(text);
    else
        field.setText(text);

    QTEST(field.editText(), "editText");
    QTEST(int(changed.count()), "changeSteps");
}

void TestCustomMaskEdit::changeStepWritingTheTextRunsNested()
{
    RewritingEdit field;
    // Typing 1 runs one step; typing 9 runs the second, whose rewrite runs the third inside it.
    keyScript("19").simulate(&field);

    // The write inside the second change step ran the third one, which finished first.
    const QStringList expected = {
        "enter 1__° __' __\"", "leave 1__° __' __\"", "enter 19_° __' __\"",
        "enter 1__° __' __\"", "leave 1__° __' __\"", "leave 19_° __' __\"",
    };
    QCOMPARE(field.log, expected);
    // The 9 stays blanked by the nested write.
    QCOMPARE(field.editText(), "1__° __' __\"");
    // The caret stays where typing the 9 put it; the nested write did not move it.
    QCOMPARE(field.selectionStart(), 2);
}

// caret is placed before the paste into a field holding Full; selectionStart is where it ends.
void TestCustomMaskEdit::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("changeSteps");

    // Digits alone are laid from the caret as keys would type them, in one change step.
    QTest::newRow("digits at the caret") << "89" << 5 << "123° 89' 67\"" << 9 << 1;
    // 4 goes to 2, then 5 and 6 to 5 and 6 across the literals, leaving the caret on 9.
    QTest::newRow("digits over literals") << "456" << 2 << "124° 56' 67\"" << 9 << 1;
    // The caret still moves past the digits even though the text, and so the step count, is
    // unchanged.
    QTest::newRow("digits the field holds") << "45" << 5 << Full << 9 << 0;
    QTest::newRow("digits to the last position") << "9" << 10 << "123° 45' 69\"" << 12 << 1;
    // One trailing CRLF, as a spreadsheet cell carries, is dropped before the digits are laid.
    QTest::newRow("spreadsheet cell") << "89\r\n" << 5 << "123° 89' 67\"" << 9 << 1;
    // A whole edit text of the mask replaces the field's text, as a write of it.
    QTest::newRow("edit text") << "_45° 30' 15\"" << 5 << "_45° 30' 15\"" << 12 << 1;
    QTest::newRow("blank edit text") << Blank << 0 << Blank << 12 << 1;
    // Anything else changes nothing.
    QTest::newRow("digits beyond the end") << "123" << 9 << Full << 9 << 0;
    QTest::newRow("forty digits") << QString(40, u'9') << 0 << Full << 0 << 0;
    QTest::newRow("no digit position left") << "1" << 12 << Full << 12 << 0;
    // Spaces instead of '_' make no edit text for paste, though setText maps them.
    QTest::newRow("blanks for blanks") << " 45° 30' 15\"" << 0 << Full << 0 << 0;
    QTest::newRow("literals between digits") << "1° 2" << 0 << Full << 0 << 0;
    QTest::newRow("decimal point") << "1.5" << 0 << Full << 0 << 0;
    QTest::newRow("letters") << "ab" << 0 << Full << 0 << 0;
    QTest::newRow("Cyrillic and control characters") << "я\t\n" << 0 << Full << 0 << 0;
    // Only one trailing line break is dropped; a second leaves text that is refused.
    QTest::newRow("two line breaks") << "89\n\n" << 5 << Full << 5 << 0;
    QTest::newRow("line break alone") << "\n" << 5 << Full << 5 << 0;
    QTest::newRow("empty clipboard") << "" << 5 << Full << 5 << 0;
}

void TestCustomMaskEdit::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(int, caret);
    TCustomMaskEdit field { EditMask(Mask) };
    // Starting from Full makes an untouched field read back as Full.
    field.setEditText(Full);
    field.placeCaret(caret);
    QGuiApplication::clipboard()->setText(clipboard);
    // The spy starts after setup so the setup write and caret placement are not counted.
    QSignalSpy changed(&field, &TCustomMaskEdit::changed);

    keyScript("<Paste>").simulate(&field);

    QTEST(field.editText(), "editText");
    QTEST(int(field.selectionStart()), "selectionStart");
    QTEST(int(changed.count()), "changeSteps");
}

void TestCustomMaskEdit::pasteOverASelection()
{
    TCustomMaskEdit field { EditMask(Mask) };
    field.setEditText(Full);
    QGuiApplication::clipboard()->setText(QStringLiteral("89"));

    // Typed over the range from the degrees into the minutes: the first digit blanks it.
    keyScript("<Right><S-Right><S-Right><S-Right><S-Right><S-Right><Paste>").simulate(&field);
    // Position 0 keeps its 1, 8 and 9 fill 1 and 2, and the minutes stay blank.
    QCOMPARE(field.editText(), "189° __' 67\"");
    QCOMPARE(field.selectionStart(), 5);
}

void TestCustomMaskEdit::copyAndCut()
{
    TCustomMaskEdit field { EditMask(Mask) };
    field.setEditText(Full);

    // Copy takes the selected text with its literals.
    keyScript("<SelectAll><Copy>").simulate(&field);
    QCOMPARE(QGuiApplication::clipboard()->text(), Full);

    // placeCaret selects the single digit at 5, which is what Cut takes.
    field.placeCaret(5);
    keyScript("<Cut>").simulate(&field);
    QCOMPARE(QGuiApplication::clipboard()->text(), "4");
    // Cut blanks the digit position and leaves the caret on it.
    QCOMPARE(field.editText(), "123° _5' 67\"");
    QCOMPARE(field.selectionStart(), 5);
}

void TestCustomMaskEdit::mousePlacesTheCaretOnADigitPosition()
{
    TCustomMaskEdit field { EditMask(Mask) };
    // A definite width gives the click at the right edge room beyond the text.
    field.resize(200, 24);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QWidget *line = field.focusProxy();

    // Beyond the last character: past the last digit position.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 4, line->height() / 2));
    // A click beyond the text gives the end position with an empty selection.
    QCOMPARE(field.selectionStart(), 12);
    QCOMPARE(field.selectionLength(), 0);

    // A click over the first character selects digit position 0.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
    QCOMPARE(field.selectionStart(), 0);
    QCOMPARE(field.selectionLength(), 1);
    // Keys sent to the line edit reach the field as typing.
    keyScript("7").simulate(line);
    QCOMPARE(field.editText(), "7__° __' __\"");
}

void TestCustomMaskEdit::focusEntry()
{
    QWidget window;
    auto *field = new TCustomMaskEdit(EditMask(Mask), &window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The first focus of a newly shown window enters the field.
    QVERIFY(field->hasFocus());
    // Entry by the first focus of a shown window selects all 12 characters.
    QCOMPARE(field->selectionLength(), 12);

    // Another window coming and going, as a message box does, leaves the caret alone.
    field->placeCaret(5);
    QWidget box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.close();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectionStart(), 5);
    QCOMPARE(field->selectionLength(), 1);
    // The field is blank, so the one selected character at 5 is '_'.
    QCOMPARE(qobject_cast<QLineEdit *>(field->focusProxy())->selectedText(), "_");

    // Tab away and back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Backtab);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectionStart(), 0);
    // Coming back by keyboard selects the whole text again, unlike the return of the window.
    QCOMPARE(field->selectionLength(), 12);
}

// QTEST_MAIN makes a QApplication, which the widgets, windows and clipboard need.
QTEST_MAIN(TestCustomMaskEdit)
#include "tst_custommaskedit.moc"
