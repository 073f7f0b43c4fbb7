#include "ModalScript.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/LastResort.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "text/RoundDlgUnit.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <new>

namespace {

const QString TriangleTitle = QStringLiteral("Решение произвольного треугольника");
const QString RoundTitle = QStringLiteral("Округление значений");

} // namespace

// An error that escapes an event handler of the running program: OK in the rounding options
// dialog, opened from the triangle dialog of the main window, when the settings file cannot
// be written because a folder of that name stands in the starting directory (a refusal that
// holds for the superuser too). The last-resort handler shows it, and the program goes on.
class TestLastResort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitApplication(); }

    void init()
    {
        startDir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(startDir_->path()));
        QVERIFY(QDir().mkdir(Settings::FileName));
        roundDlg_ = std::make_unique<TRoundDlg>();
        form_ = std::make_unique<TMainForm>(*roundDlg_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup()
    {
        SetMessagePresenter({});
        form_.reset();
        roundDlg_.reset();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        startDir_.reset();
    }

    // Titled with the application title, of the error kind, the message closed with a full
    // stop; the triangle dialog is still open afterwards and closes as usual.
    void errorGoesToTheLastResortBox()
    {
        QList<MessageBoxRequest> shown;
        SetMessagePresenter([&](const MessageBoxRequest &box) { shown << box; });

        ModalScript user;
        user.then(TriangleTitle, [](QWidget &dialog) { ModalScript::click(dialog, "bbRound"); })
            .then(RoundTitle, [](QWidget &dialog) { ModalScript::click(dialog, "btnOk"); })
            .then(TriangleTitle, [](QWidget &dialog) { ModalScript::click(dialog, "bbClose"); });
        form_->findChild<QAction *>("acReshTreugol")->trigger();

        QVERIFY(user.finished());
        QVERIFY(user.unexpected().isEmpty());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, "Planimar 1.00");
        QCOMPARE(shown[0].kind, MessageKind::Error);
        QCOMPARE(shown[0].text, "Unable to write to " + settingsPath() + ".");
        QVERIFY(form_->isVisible());
    }

    // Memory running out in a handler is said in words, not as the name of a C++ type.
    void outOfMemoryInAHandler()
    {
        QList<MessageBoxRequest> shown;
        SetMessagePresenter([&](const MessageBoxRequest &box) { shown << box; });
        RunEventHandler([] { throw std::bad_alloc(); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, "Planimar 1.00");
        QCOMPARE(shown[0].kind, MessageKind::Error);
        QCOMPARE(shown[0].text, "Out of memory.");
    }

    // On screen it is a real message box with the error icon and an OK button alone.
    void lastResortBoxOnScreen()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QMessageBox::StandardButtons buttons;

        ModalScript user;
        user.then(TriangleTitle, [](QWidget &dialog) { ModalScript::click(dialog, "bbRound"); })
            .then(RoundTitle, [](QWidget &dialog) { ModalScript::click(dialog, "btnOk"); })
            .then(ApplicationTitle,
                  [&](QWidget &window) {
                      auto &box = static_cast<QMessageBox &>(window);
                      icon = box.icon();
                      text = box.text();
                      buttons = box.standardButtons();
                      box.button(QMessageBox::Ok)->click();
                  })
            .then(TriangleTitle, [](QWidget &dialog) { ModalScript::click(dialog, "bbClose"); });
        form_->findChild<QAction *>("acReshTreugol")->trigger();

        QVERIFY(user.finished());
        QVERIFY(user.unexpected().isEmpty());
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(text, "Unable to write to " + settingsPath() + ".");
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

private:
    static QString settingsPath() { return QDir::current().filePath(Settings::FileName); }

    std::unique_ptr<QTemporaryDir> startDir_;
    std::unique_ptr<TRoundDlg> roundDlg_;
    std::unique_ptr<TMainForm> form_;
};

QTEST_MAIN(TestLastResort)
#include "tst_lastresort.moc"
