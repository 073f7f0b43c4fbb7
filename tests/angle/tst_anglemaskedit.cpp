#include "angle/AngleMaskEditUnit.h"
#include "platform/MessageBox.h"
#include "platform/Real.h"
#include "support/KeyScript.h"
#include "text/DmsText.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString Blank = QStringLiteral("___° __' __\"");

QString angleMessage(int maxAngle)
{
    return QStringLiteral("Значение угла более %1°!").arg(maxAngle);
}
const QString MinuteMessage = QStringLiteral("Значение минут более 59!");
const QString SecondMessage = QStringLiteral("Значение секунд более 60!");

// The angle in radians of degrees, minutes and seconds, summed in that order.
Extended radians(int degrees, int minutes = 0, int seconds = 0)
{
    return ((degrees + minutes / 60.0L) + seconds / 3600.0L) * Pi.value() / 180;
}

} // namespace

class TestAngleMaskEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void newField();
    void typing_data();
    void typing();
    void caretReturnsToTheRefusedGroup_data();
    void caretReturnsToTheRefusedGroup();
    void paste_data();
    void paste();
    void pasteCommandsShareTheRule_data();
    void pasteCommandsShareTheRule();
    void refusedWrites_data();
    void refusedWrites();
    void acceptedWrites_data();
    void acceptedWrites();
    void separatorKeys_data();
    void separatorKeys();
    void clearing();
    void escapeRestoresThenReachesTheDialog_data();
    void escapeRestoresThenReachesTheDialog();
    void escapeRestoresTheTextOfTheLastEntry();
    void randomInputKeepsTheFieldWhole_data();
    void randomInputKeepsTheFieldWhole();

private:
    QList<MessageBoxRequest> messages_;
    QStringList messageTexts() const;
};

void TestAngleMaskEdit::init()
{
    messages_.clear();
    SetMessagePresenter([this](const MessageBoxRequest &request) { messages_ << request; });
}

void TestAngleMaskEdit::cleanupTestCase()
{
    SetMessagePresenter({});
}

QStringList TestAngleMaskEdit::messageTexts() const
{
    QStringList texts;
    for (const MessageBoxRequest &request : messages_)
        texts << request.text;
    return texts;
}

void TestAngleMaskEdit::newField()
{
    TAngleMaskEdit field;
    QCOMPARE(field.editText(), Blank);
    QCOMPARE(field.Radian(), 0);
    QCOMPARE(field.property("Radian").value<Extended>(), 0);
    QCOMPARE(field.property("MaxAngle").toInt(), 360);

    // As a form sets it.
    QVERIFY(field.setProperty("MaxAngle", 180));
    QCOMPARE(field.maxAngle(), 180);
}

void TestAngleMaskEdit::typing_data()
{
    QTest::addColumn<int>("maxAngle");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<Extended>("radian");
    QTest::addColumn<QStringList>("messages");

    // A blank is left out of a group's number, never read as 0.
    QTest::newRow("4") << 360 << "4"
                       << "4__° __' __\"" << 1 << radians(4) << QStringList();
    QTest::newRow("4 then 5") << 360 << "45"
                              << "45_° __' __\"" << 2 << radians(45) << QStringList();
    QTest::newRow("degrees 1_5") << 360 << "1<Right>5"
                                 << "1_5° __' __\"" << 5 << radians(15) << QStringList();
    QTest::newRow("degrees _5_") << 360 << "<Right>5"
                                 << "_5_° __' __\"" << 2 << radians(5) << QStringList();
    QTest::newRow("degrees 5__") << 360 << "5"
                                 << "5__° __' __\"" << 1 << radians(5) << QStringList();
    QTest::newRow("minutes 5_") << 360 << ",5"
                                << "___° 5_' __\"" << 6 << radians(0, 5) << QStringList();
    QTest::newRow("leading zeros") << 360 << "007"
                                   << "007° __' __\"" << 5 << radians(7) << QStringList();
    QTest::newRow("60 seconds") << 360 << "0000060"
                                << "000° 00' 60\"" << 12 << radians(0, 0, 60) << QStringList();

    // At the limits.
    QTest::newRow("180 0 0 at 180") << 180 << "180"
                                    << "180° __' __\"" << 5 << Pi.value() << QStringList();
    QTest::newRow("179 59 60 at 180") << 180 << "1795960"
                                      << "179° 59' 60\"" << 12 << Pi.value() << QStringList();
    QTest::newRow("360 at 360") << 360 << "360"
                                << "360° __' __\"" << 5 << radians(360) << QStringList();

    // Refused as typed: the caret goes back to the group refused.
    QTest::newRow("181 at 180") << 180 << "181" << Blank << 0 << Extended(0)
                                << QStringList { angleMessage(180) };
    QTest::newRow("180 0 1 at 180")
        << 180 << "1800001" << Blank << 0 << Extended(0) << QStringList { angleMessage(180) };
    QTest::newRow("361 at 360") << 360 << "361" << Blank << 0 << Extended(0)
                                << QStringList { angleMessage(360) };
    QTest::newRow("60 minutes") << 360 << "12,60"
                                << "12_° __' __\"" << 5 << Extended(0)
                                << QStringList { MinuteMessage };
    QTest::newRow("61 seconds") << 360 << "0000061"
                                << "000° 00' __\"" << 9 << Extended(0)
                                << QStringList { SecondMessage };
}

void TestAngleMaskEdit::typing()
{
    QFETCH(int, maxAngle);
    QFETCH(QString, keys);
    TAngleMaskEdit field;
    field.setMaxAngle(maxAngle);

    keyScript(keys).simulate(&field);

    QTEST(field.editText(), "editText");
    QTEST(int(field.selectionStart()), "selectionStart");
    QTEST(field.Radian(), "radian");
    QTEST(messageTexts(), "messages");
}

void TestAngleMaskEdit::caretReturnsToTheRefusedGroup_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("thenTyped");

    // The next two digits re-enter the group refused, not the one after it.
    QTest::newRow("degrees") << ""
                             << "<Home>181" << Blank << 0 << "15_° __' __\"";
    QTest::newRow("minutes") << ""
                             << "<Home>03075"
                             << "030° __' __\"" << 5 << "030° 15' __\"";
    QTest::newRow("seconds") << ""
                             << "<Home>0000061"
                             << "000° 00' __\"" << 9 << "000° 00' 15\"";
    QTest::newRow("whole angle") << ""
                                 << "<Home>1800001" << Blank << 0 << "15_° __' __\"";
    // Each nested step blanks one more group; the first one refused takes the caret.
    QTest::newRow("three groups pasted") << "200 75 99"
                                         << "<Paste>" << Blank << 0 << "15_° __' __\"";
    QTest::newRow("minutes and seconds pasted") << "10 75 99"
                                                << "<Paste>"
                                                << "_10° __' __\"" << 5 << "_10° 15' __\"";
    // Digits pasted over a held angle: 095 with 19 laid from the start is 195, refused once.
    QTest::newRow("digits pasted") << "19"
                                   << "095<Home><Paste>" << Blank << 0 << "15_° __' __\"";
    QTest::newRow("digits pasted into the minutes") << "75"
                                                    << "030<Paste>"
                                                    << "030° __' __\"" << 5 << "030° 15' __\"";
}

void TestAngleMaskEdit::caretReturnsToTheRefusedGroup()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    TAngleMaskEdit field;
    field.setMaxAngle(180);
    QGuiApplication::clipboard()->setText(clipboard);

    keyScript(keys).simulate(&field);
    QVERIFY(!messages_.isEmpty());
    QTEST(field.editText(), "editText");
    QTEST(int(field.selectionStart()), "caret");
    QCOMPARE(field.selectionLength(), 1);

    keyScript("15").simulate(&field);
    QTEST(field.editText(), "thenTyped");
}

void TestAngleMaskEdit::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<Extended>("radian");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("changeSteps");

    const QString held = QStringLiteral("010° 20' 30\"");
    const Extended heldRadian = radians(10, 20, 30);

    // A whole angle in any form that the command line reads replaces the text, as a write.
    const QString angle = QStringLiteral("_45° 30' 15\"");
    QTest::newRow("signs and blanks")
        << "45° 30' 15\"" << angle << radians(45, 30, 15) << QStringList() << 1;
    QTest::newRow("three numbers")
        << "45 30 15" << angle << radians(45, 30, 15) << QStringList() << 1;
    QTest::newRow("signs, no blanks")
        << "45°30'15\"" << angle << radians(45, 30, 15) << QStringList() << 1;
    QTest::newRow("field text") << angle << angle << radians(45, 30, 15) << QStringList() << 1;
    QTest::newRow("field text with blanks")
        << " 45° 30' 15\"" << angle << radians(45, 30, 15) << QStringList() << 1;
    QTest::newRow("two numbers") << "30 15"
                                 << "_30° 15' __\"" << radians(30, 15) << QStringList() << 1;
    QTest::newRow("spreadsheet cell") << "30 15\r\n"
                                      << "_30° 15' __\"" << radians(30, 15) << QStringList() << 1;
    QTest::newRow("blank field text")
        << "___° __' __\"" << Blank << Extended(0) << QStringList() << 1;
    // Its limits apply as to typing: the change step refuses and blanks.
    QTest::newRow("degrees above the limit")
        << "181 30"
        << "___° 30' __\"" << Extended(0) << QStringList { angleMessage(180) } << 2;
    QTest::newRow("every group above its limit")
        << "200 75 99" << Blank << Extended(0)
        << QStringList { angleMessage(180), MinuteMessage, SecondMessage } << 4;
    // Digits alone are laid from the caret, here over the whole text selected, and judged
    // once: one change step, and a refused text blanked in a nested one.
    QTest::newRow("digits") << "45"
                            << "45_° __' __\"" << radians(45) << QStringList() << 1;
    QTest::newRow("digits above the limit")
        << "181" << Blank << Extended(0) << QStringList { angleMessage(180) } << 2;
    // Anything else is refused whole: no change step, no message.
    for (const char *refused : { "12.5", "12,5", "45.5 30", "30d", "-30", "+30", "30 15 20 10",
                                 "30 100", "30'", "   ", "\n", "", "°", "45 30 15 x" }) {
        QTest::addRow("refused \"%s\"", refused)
            << QString::fromUtf8(refused) << held << heldRadian << QStringList() << 0;
    }
    QTest::newRow("refused, forty characters")
        << QStringLiteral("1 ").repeated(20) << held << heldRadian << QStringList() << 0;
    QTest::newRow("refused, forty digits")
        << QString(40, u'1') << held << heldRadian << QStringList() << 0;
}

void TestAngleMaskEdit::paste()
{
    QFETCH(QString, clipboard);
    TAngleMaskEdit field;
    field.setMaxAngle(180);
    field.setText(QStringLiteral("010° 20' 30\""));
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy changed(&field, &TCustomMaskEdit::changed);

    keyScript("<SelectAll><Paste>").simulate(&field);

    QTEST(field.editText(), "editText");
    QTEST(field.Radian(), "radian");
    QTEST(messageTexts(), "messages");
    QTEST(int(changed.count()), "changeSteps");
}

void TestAngleMaskEdit::pasteCommandsShareTheRule_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+V") << "<Paste>";
    QTest::newRow("Shift+Insert") << "<S-Ins>";
    QTest::newRow("context menu") << "menu";
}

void TestAngleMaskEdit::pasteCommandsShareTheRule()
{
    QFETCH(QString, command);
    TAngleMaskEdit field;
    const auto paste = [&](const QString &clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        if (command != u"menu") {
            keyScript(command).simulate(&field);
            return;
        }
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(field.focusProxy(), &event);
        QMenu *menu = field.findChild<QMenu *>();
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QStringList texts;
        for (const QAction *action : actions)
            texts << action->text();
        // The line edit's own captions: Copy, Paste, Select all.
        QCOMPARE(texts,
                 QStringList({ QLineEdit::tr("&Copy"), QLineEdit::tr("&Paste"), QString(),
                               QLineEdit::tr("Select All") }));
        actions[1]->trigger();
        menu->close();
        delete menu;
    };

    paste(QStringLiteral("12.5"));
    QCOMPARE(field.editText(), Blank);
    paste(QStringLiteral("30 15"));
    QCOMPARE(field.editText(), "_30° 15' __\"");
    QCOMPARE(field.Radian(), radians(30, 15));

    // Digits over digits are judged with all of them in place: 095 never passes through 195
    // on its way to 170.
    field.setMaxAngle(180);
    field.setText(QStringLiteral("095"));
    field.placeCaret(0);
    paste(QStringLiteral("170"));
    QCOMPARE(field.editText(), "170° __' __\"");
    QCOMPARE(field.Radian(), radians(170));
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(field.selectionStart(), 5);
}

void TestAngleMaskEdit::refusedWrites_data()
{
    QTest::addColumn<int>("maxAngle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("changeSteps");

    // Each refusal blanks a group and parses the rest again, nested: one more change step
    // and perhaps one more message, in the order degrees, minutes, seconds, whole angle.
    QTest::newRow("181/30/blank") << 180 << "181° 30'   \"" << QStringList { angleMessage(180) }
                                  << "___° 30' __\"" << 2;
    QTest::newRow("000/60/00") << 360 << "000° 60' 00\"" << QStringList { MinuteMessage }
                               << "000° __' 00\"" << 2;
    QTest::newRow("000/00/61") << 360 << "000° 00' 61\"" << QStringList { SecondMessage }
                               << "000° 00' __\"" << 2;
    QTest::newRow("200/75/99") << 180 << "200° 75' 99\""
                               << QStringList { angleMessage(180), MinuteMessage, SecondMessage }
                               << Blank << 4;
    QTest::newRow("180/00/01 sum")
        << 180 << "180° 00' 01\"" << QStringList { angleMessage(180) } << Blank << 2;
    QTest::newRow("361") << 360 << "361° 00' 00\"" << QStringList { angleMessage(360) }
                         << "___° 00' 00\"" << 2;
}

void TestAngleMaskEdit::refusedWrites()
{
    QFETCH(int, maxAngle);
    QFETCH(QString, text);
    TAngleMaskEdit field;
    field.setMaxAngle(maxAngle);
    QSignalSpy changed(&field, &TCustomMaskEdit::changed);

    field.setText(text);

    QTEST(messageTexts(), "messages");
    for (const MessageBoxRequest &request : std::as_const(messages_)) {
        QCOMPARE(request.kind, MessageKind::Error);
        QCOMPARE(request.parent, &field);
    }
    QTEST(field.editText(), "editText");
    // 0 even where the text left behind is a valid angle.
    QCOMPARE(field.Radian(), 0);
    QTEST(int(changed.count()), "changeSteps");
}

void TestAngleMaskEdit::acceptedWrites_data()
{
    QTest::addColumn<int>("maxAngle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<Extended>("radian");

    QTest::newRow("180 at 180") << 180 << "180° 00' 00\""
                                << "180° 00' 00\"" << Pi.value();
    QTest::newRow("179 59 60 at 180") << 180 << "179° 59' 60\""
                                      << "179° 59' 60\"" << Pi.value();
    QTest::newRow("59 59 60 is 60") << 360 << "059° 59' 60\""
                                    << "059° 59' 60\"" << radians(60);
    QTest::newRow("360 at 360") << 360 << "360° 00' 00\""
                                << "360° 00' 00\"" << radians(360);

    // The solver writes its angles as RadToDMS makes them, degrees padded with blanks.
    const Extended angle = radians(45, 30, 15);
    QTest::newRow("RadToDMS text") << 180 << RadToDMS(angle) << "_45° 30' 15\"" << angle;
}

void TestAngleMaskEdit::acceptedWrites()
{
    QFETCH(int, maxAngle);
    QFETCH(QString, text);
    TAngleMaskEdit field;
    field.setMaxAngle(maxAngle);

    field.setText(text);

    QTEST(field.editText(), "editText");
    QTEST(field.Radian(), "radian");
    QCOMPARE(messageTexts(), QStringList());
}

void TestAngleMaskEdit::separatorKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("selectionStart");

    QTest::newRow(", in the degrees") << "," << Blank << 5;
    QTest::newRow(". in the degrees") << "." << Blank << 5;
    QTest::newRow(", after two degrees") << "12,"
                                         << "12_° __' __\"" << 5;
    QTest::newRow(", in the minutes") << "123,"
                                      << "123° __' __\"" << 9;
    QTest::newRow(", , ") << ",," << Blank << 9;
    QTest::newRow(", in the seconds") << ",,," << Blank << 9;
    QTest::newRow(". at the end") << "<End>." << Blank << 9;
    QTest::newRow(", then minutes and seconds") << "1,5,3"
                                                << "1__° 5_' 3_\"" << 10;
}

void TestAngleMaskEdit::separatorKeys()
{
    QFETCH(QString, keys);
    TAngleMaskEdit field;

    keyScript(keys).simulate(&field);

    QTEST(field.editText(), "editText");
    QTEST(int(field.selectionStart()), "selectionStart");
    QCOMPARE(field.selectionLength(), 1);
}

void TestAngleMaskEdit::clearing()
{
    TAngleMaskEdit field;
    QSignalSpy changed(&field, &TCustomMaskEdit::changed);

    field.setText(QString());
    QCOMPARE(changed.count(), 0);

    keyScript("4").simulate(&field);
    field.setText(QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(field.editText(), Blank);
    QCOMPARE(field.Radian(), 0);
}

void TestAngleMaskEdit::escapeRestoresThenReachesTheDialog_data()
{
    QTest::addColumn<bool>("escapeShortcut");

    QTest::newRow("dialog's own Escape") << false;
    QTest::newRow("dialog shortcut on Escape") << true;
}

void TestAngleMaskEdit::escapeRestoresThenReachesTheDialog()
{
    QFETCH(bool, escapeShortcut);
    QDialog dialog;
    auto *field = new TAngleMaskEdit(&dialog);
    new QVBoxLayout(&dialog);
    dialog.layout()->addWidget(field);
    if (escapeShortcut)
        new QShortcut(Qt::Key_Escape, &dialog, &dialog, &QDialog::reject);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    field->setText("010° 00' 00\"");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(field->hasFocus());

    keyScript("45").simulate(QApplication::focusWidget());
    QCOMPARE(field->editText(), "45_° __' __\"");

    QSignalSpy changed(field, &TCustomMaskEdit::changed);
    keyScript("<Esc>").simulate(QApplication::focusWidget());
    QCOMPARE(field->editText(), "010° 00' 00\"");
    QCOMPARE(field->Radian(), radians(10));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rejected.count(), 0);

    keyScript("<Esc>").simulate(QApplication::focusWidget());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(field->editText(), "010° 00' 00\"");

    // Shown again, the dialog gives the field the focus anew: a new entry.
    field->setText("020° 00' 00\"");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    keyScript("5<Esc>").simulate(QApplication::focusWidget());
    QCOMPARE(field->editText(), "020° 00' 00\"");
    QCOMPARE(rejected.count(), 1);
}

void TestAngleMaskEdit::escapeRestoresTheTextOfTheLastEntry()
{
    QWidget window;
    auto *field = new TAngleMaskEdit(&window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    keyScript("12").simulate(QApplication::focusWidget());
    other->setFocus(Qt::TabFocusReason);
    field->setFocus(Qt::TabFocusReason);
    keyScript("3").simulate(QApplication::focusWidget());
    QCOMPARE(field->editText(), "3__° __' __\"");

    // A message box coming and going gives the focus back: no new entry into the field.
    QWidget box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.close();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    keyScript("<Esc>").simulate(QApplication::focusWidget());
    QCOMPARE(field->editText(), "12_° __' __\"");
    QCOMPARE(field->Radian(), radians(12));
}

void TestAngleMaskEdit::randomInputKeepsTheFieldWhole_data()
{
    QTest::addColumn<int>("maxAngle");

    QTest::newRow("180") << 180;
    QTest::newRow("360") << 360;
}

void TestAngleMaskEdit::randomInputKeepsTheFieldWhole()
{
    QFETCH(int, maxAngle);
    TAngleMaskEdit field;
    field.setMaxAngle(maxAngle);
    const auto *line = qobject_cast<const QLineEdit *>(field.focusProxy());
    QVERIFY(line);
    const QStringList knownMessages = { angleMessage(maxAngle), MinuteMessage, SecondMessage };
    const Extended largest = radians(maxAngle);

    const QString pool = QStringLiteral("0123456789012345678901234567890,. _°'\"-aZяЖ\t\r\n\x01");
    QRandomGenerator random(20240229);
    const auto randomText = [&](int longest) {
        QString text;
        for (int n = random.bounded(longest + 1); n > 0; --n)
            text += pool[random.bounded(pool.size())];
        return text;
    };
    const QList<QKeyCombination> commands = {
        Qt::Key_Backspace,
        Qt::Key_Delete,
        Qt::Key_Left,
        Qt::Key_Right,
        Qt::Key_Home,
        Qt::Key_End,
        Qt::Key_Escape,
        Qt::ControlModifier | Qt::Key_A,
        Qt::ControlModifier | Qt::Key_X,
        Qt::ControlModifier | Qt::Key_V,
    };

    for (int step = 0; step < 3000; ++step) {
        const int action = random.bounded(10);
        if (action < 6) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, randomText(1));
            QApplication::sendEvent(&field, &key);
        } else if (action < 8) {
            const QKeyCombination command = commands[random.bounded(commands.size())];
            QKeyEvent key(QEvent::KeyPress, command.key(), command.keyboardModifiers());
            QApplication::sendEvent(&field, &key);
        } else if (action < 9) {
            QGuiApplication::clipboard()->setText(randomText(40));
        } else {
            field.setText(randomText(14));
        }

        const QString text = field.editText();
        QCOMPARE(text.size(), 12);
        QCOMPARE(AngleEditMask().layText(text), text);
        QCOMPARE(line->text(), text);
        QVERIFY2(field.Radian() >= 0 && field.Radian() <= largest, qPrintable(text));
        QVERIFY(field.selectionStart() + field.selectionLength() <= 12);
    }
    for (const QString &message : messageTexts())
        QVERIFY2(knownMessages.contains(message), qPrintable(message));
}

QTEST_MAIN(TestAngleMaskEdit)
#include "tst_anglemaskedit.moc"
