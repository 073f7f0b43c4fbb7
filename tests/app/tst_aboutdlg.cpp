#include "app/AboutUnit.h"
#include "app/Application.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestAboutDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitApplication(); }

    void textsAndPlaces_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << "Label1" << QPoint(93, 112) << "\" Planimar 1.00 \"";
        QTest::newRow("purpose")
            << "Label5" << QPoint(24, 184)
            << "Геодезический калькулятор, предназначен для решения элементарных "
               "геодезических задач.";
        // The makers: lines of the dialog's own, only required to be there.
        QTest::newRow("makers 1") << "Label3" << QPoint(162, 24) << QString();
        QTest::newRow("makers 2") << "Label4" << QPoint(162, 48) << QString();
        QTest::newRow("makers 3") << "Label2" << QPoint(162, 72) << QString();
    }

    void textsAndPlaces()
    {
        QFETCH(QString, label);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        TAboutDlg dialog;
        auto *shown = dialog.findChild<QLabel *>(label);
        QCOMPARE(shown->pos(), place);
        if (text.isEmpty())
            QVERIFY(!shown->text().trimmed().isEmpty());
        else
            QCOMPARE(shown->text(), text);
        // A one-line label shows its whole text; the purpose wraps within its fixed size.
        if (label == "Label5") {
            QVERIFY(shown->wordWrap());
            QCOMPARE(shown->size(), QSize(297, 57));
            QVERIFY(shown->heightForWidth(297) <= 57);
        } else {
            QVERIFY(shown->width() >= shown->sizeHint().width());
        }
    }

    void frameAndLook()
    {
        TAboutDlg dialog;
        QCOMPARE(dialog.windowTitle(), "О программе");
        QCOMPARE(dialog.size(), QSize(345, 321));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.font().pixelSize(), 11);

        auto *icon = dialog.findChild<QLabel *>("Image1");
        QCOMPARE(icon->geometry(), QRect(24, 24, 32, 32));
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        // Screen readers meet the icon by a name, as any picture that means something.
        QCOMPARE(QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name),
                 "Значок Planimar");

        const QLabel *name = dialog.findChild<QLabel *>("Label1");
        QCOMPARE(name->font().pixelSize(), 19);
        QVERIFY(name->font().bold());
        QVERIFY(name->font().italic());
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // Shown in the middle of the screen. OK is the only control that takes the focus; Enter
    // presses it and ends the dialog with the OK result.
    void okIsTheOnlyControl()
    {
        TAboutDlg dialog;
        auto *ok = dialog.findChild<QPushButton *>("Button1");
        QCOMPARE(ok->text(), "OK");
        QCOMPARE(ok->geometry(), QRect(135, 288, 75, 25));
        for (QWidget *control : dialog.findChildren<QWidget *>())
            QCOMPARE(control->focusPolicy() != Qt::NoFocus, control == ok);

        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.frameGeometry().center(), dialog.screen()->availableGeometry().center());
        QCOMPARE(dialog.focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
