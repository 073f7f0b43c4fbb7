#include "platform/IniFile.h"
#include "platform/LastResort.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"
#include "settings/Settings.h"
#include "support/DecimalSeparator.h"
#include "text/RoundDlgUnit.h"
#include "text/ValueText.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

using namespace TestLocale;

namespace {

// What the open dialog shows.
struct Shown
{
    bool firstRadio = false;
    bool secondRadio = false;
    bool labelEnabled = false;
    bool trackBarEnabled = false;
    int position = -1;
    QString label;

    bool operator==(const Shown &) const = default;
};

enum class Closing { CancelButton, Escape, CloseBox };

// What stands at the settings path besides a regular file, or in place of its directory.
enum class Fault { Nothing, Directory, DanglingLink, Fifo, OversizedFile };

const QString LabelStart = QStringLiteral("Округлять до: 0");

// The label for a position under the separator: "0", then the separator and p zeros.
QString labelFor(int position, QChar separator)
{
    return position > 0 ? LabelStart + separator + QString(position, u'0') : LabelStart;
}

// The dialog with the stored choice: MinToch selects the first radio button and disables the
// label and the track bar.
Shown shownFor(bool minToch, int position, QChar separator)
{
    return { minToch, !minToch, !minToch, !minToch, position, labelFor(position, separator) };
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Fault)

class TestRoundDlg : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    std::unique_ptr<TRoundDlg> dialog_;
    QList<MessageBoxRequest> messages_;

    template<typename T> T *control(const char *name) const
    {
        return dialog_->findChild<T *>(QLatin1String(name));
    }

    Shown shown() const
    {
        const auto *trackBar = control<QSlider>("TrackBar1");
        const auto *label = control<QLabel>("Label1");
        return { control<QRadioButton>("RadioButton1")->isChecked(),
                 control<QRadioButton>("RadioButton2")->isChecked(),
                 label->isEnabled(),
                 trackBar->isEnabled(),
                 trackBar->value(),
                 label->text() };
    }

    void click(const char *name) const
    {
        auto *button = control<QAbstractButton>(name);
        // At the indicator of a radio button, which the text may not reach at the middle.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    }

    // Opens the dialog over the settings; once it is shown, `whileOpen` acts on it and
    // records what it needs, and must close it. Returns what the dialog showed on opening.
    Shown run(TIniFile &settings, const std::function<void()> &whileOpen)
    {
        Shown opened;
        QTimer::singleShot(0, dialog_.get(), [&] {
            // Keys go to the focus, which an inactive window does not have yet.
            if (QTest::qWaitForWindowActive(dialog_.get())) {
                opened = shown();
                whileOpen();
            }
            if (dialog_->isVisible()) {
                qWarning("The dialog was left open");
                dialog_->reject();
            }
        });
        RunRoundDialog(*dialog_, settings);
        return opened;
    }

    Shown runAndClick(TIniFile &settings, const char *button)
    {
        return run(settings, [&] { click(button); });
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        path_ = dir_->filePath(Settings::FileName);
        dialog_ = std::make_unique<TRoundDlg>();
        messages_.clear();
        SetMessagePresenter([this](const MessageBoxRequest &request) { messages_ << request; });
    }

    void cleanup()
    {
        dialog_.reset();
        dir_.reset();
        SetMessagePresenter({});
        // Only the refused write shows a message, and its test takes it.
        QCOMPARE(messages_.size(), 0);
    }

    void opensWithStoredChoiceAndWritesItBackOnOk_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("minToch");
        QTest::addColumn<int>("position");
        struct Row
        {
            const char *name;
            QByteArray file;
            bool minToch;
            int position;
        };
        const Row rows[] = {
            { "no file", {}, true, 0 },
            { "no section", "[Other]\nRoundTo=3\n", true, 0 },
            { "MinToch false, RoundTo 3", "[ReshTreugol]\nMinToch=0\nRoundTo=3\n", false, 3 },
            // The disabled label and track bar still show the stored position.
            { "MinToch true, RoundTo 4", "[ReshTreugol]\nMinToch=1\nRoundTo=4\n", true, 4 },
            { "RoundTo 9 clamped", "[ReshTreugol]\nMinToch=0\nRoundTo=9\n", false, 5 },
            { "RoundTo -2 clamped", "[ReshTreugol]\nMinToch=0\nRoundTo=-2\n", false, 0 },
            // As editors of other systems save it: the mark used to hide the section.
            { "byte order mark", "\xEF\xBB\xBF[ReshTreugol]\nMinToch=0\nRoundTo=3\n", false, 3 },
        };
        for (QChar separator : { QChar(u'.'), QChar(u',') }) {
            for (const Row &row : rows) {
                QTest::addRow("%s '%c'", row.name, char(separator.unicode()))
                    << separator << row.file << row.minToch << row.position;
            }
        }
    }

    void opensWithStoredChoiceAndWritesItBackOnOk()
    {
        QFETCH(QChar, separator);
        QFETCH(QByteArray, file);
        QFETCH(bool, minToch);
        QFETCH(int, position);
        SeparatorScope scope(separator);
        if (!file.isNull())
            writeAll(path_, file);
        TIniFile settings(path_);

        QCOMPARE(runAndClick(settings, "btnOk"), shownFor(minToch, position, separator));
        QCOMPARE(settings.readString(Settings::Section, Settings::MinToch, {}),
                 minToch ? "1" : "0");
        QCOMPARE(settings.readString(Settings::Section, Settings::RoundTo, {}),
                 QString::number(position));
    }

    // A changed choice closed without OK leaves the file as it was, and the next opening
    // shows the stored choice again.
    void closingWithoutOkWritesNothing_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("Cancel") << Closing::CancelButton;
        QTest::newRow("Escape") << Closing::Escape;
        QTest::newRow("close box") << Closing::CloseBox;
    }

    void closingWithoutOkWritesNothing()
    {
        QFETCH(Closing, closing);
        const QByteArray file = "[ReshTreugol]\r\nMinToch=0\r\nRoundTo=3\r\n";
        writeAll(path_, file);
        TIniFile settings(path_);
        const Shown stored = shownFor(false, 3, DecimalChar());

        const Shown opened = run(settings, [&] {
            QTest::keyClick(control<QSlider>("TrackBar1"), Qt::Key_PageUp);
            click("RadioButton1");
            switch (closing) {
            case Closing::CancelButton:
                click("btnCancel");
                break;
            case Closing::Escape:
                QTest::keyClick(control<QRadioButton>("RadioButton1"), Qt::Key_Escape);
                break;
            case Closing::CloseBox:
                dialog_->close();
                break;
            }
        });
        QCOMPARE(opened, stored);
        QCOMPARE(readAll(path_), file);
        QCOMPARE(runAndClick(settings, "btnCancel"), stored);
    }

    // Either radio button applies the same rule; neither touches the position or the label.
    void radioButtonsEnableTheTrackBar()
    {
        TIniFile settings(path_);
        Shown afterSecond;
        Shown afterFirst;
        run(settings, [&] {
            click("RadioButton2");
            afterSecond = shown();
            click("RadioButton1");
            afterFirst = shown();
            click("btnCancel");
        });
        QCOMPARE(afterSecond, shownFor(false, 0, DecimalChar()));
        QCOMPARE(afterFirst, shownFor(true, 0, DecimalChar()));
        QVERIFY(!QFile::exists(path_));
    }

    // Arrow keys move the track bar by 1, page keys by 2, within 0..5; the label follows.
    void trackBarKeysChangeTheLabel()
    {
        SeparatorScope scope(u',');
        TIniFile settings(path_);
        QStringList labels;
        run(settings, [&] {
            click("RadioButton2");
            auto *trackBar = control<QSlider>("TrackBar1");
            for (Qt::Key key : { Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageDown,
                                 Qt::Key_PageDown, Qt::Key_PageUp }) {
                QTest::keyClick(trackBar, key);
                labels << control<QLabel>("Label1")->text();
            }
            click("btnOk");
        });
        QCOMPARE(labels,
                 QStringList({ LabelStart + ",0", LabelStart, LabelStart + ",00",
                               LabelStart + ",0000", LabelStart + ",00000", LabelStart + ",000" }));
        QCOMPARE(settings.readString(Settings::Section, Settings::RoundTo, {}), "3");
    }

    // Up and PageUp are the "line up" and "page up" commands: towards the minimum.
    void trackBarKeysMoveAsOnThePlatform_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("Up") << Qt::Key_Up << 1;
        QTest::newRow("PageUp") << Qt::Key_PageUp << 0;
        QTest::newRow("Down") << Qt::Key_Down << 3;
        QTest::newRow("PageDown") << Qt::Key_PageDown << 4;
        QTest::newRow("Left") << Qt::Key_Left << 1;
        QTest::newRow("Right") << Qt::Key_Right << 3;
        QTest::newRow("Home") << Qt::Key_Home << 0;
        QTest::newRow("End") << Qt::Key_End << 5;
    }

    void trackBarKeysMoveAsOnThePlatform()
    {
        QFETCH(Qt::Key, key);
        writeAll(path_, "[ReshTreugol]\nMinToch=0\nRoundTo=2\n");
        dialog_->readChoice(TIniFile(path_));
        auto *trackBar = control<QSlider>("TrackBar1");
        QVERIFY(trackBar->isEnabled());
        QTest::keyClick(trackBar, key);
        QTEST(trackBar->value(), "position");
    }

    // Disabled, the track bar shows nothing dark and nothing in colour.
    void disabledTrackBarIsGrey()
    {
        const auto trackBarImage = [this](bool minToch) {
            writeAll(path_,
                     minToch ? "[ReshTreugol]\nMinToch=1\nRoundTo=3\n"
                             : "[ReshTreugol]\nMinToch=0\nRoundTo=3\n");
            dialog_->readChoice(TIniFile(path_));
            const QWidget *trackBar = control<QSlider>("TrackBar1");
            const QRect place(trackBar->mapTo(dialog_.get(), QPoint()), trackBar->size());
            return dialog_->grab().toImage().copy(place);
        };
        const auto darkestAndMostColoured = [](const QImage &image) {
            int darkest = 255, mostColoured = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor colour = image.pixelColor(x, y);
                    darkest = std::min(darkest, colour.lightness());
                    mostColoured = std::max(mostColoured, colour.hslSaturation());
                }
            }
            return std::pair { darkest, mostColoured };
        };
        const auto [enabledDarkest, enabledColour] = darkestAndMostColoured(trackBarImage(false));
        const auto [disabledDarkest, disabledColour] = darkestAndMostColoured(trackBarImage(true));
        // The enabled one shows its outline dark; the greyed one keeps every stroke light.
        QVERIFY2(enabledDarkest < 140, qPrintable(QString::number(enabledDarkest)));
        QVERIFY2(disabledDarkest > 150, qPrintable(QString::number(disabledDarkest)));
        QVERIFY2(disabledColour < 40, qPrintable(QString::number(disabledColour)));
        QVERIFY(enabledColour > disabledColour);
    }

    // The dialog opens with the focus on OK, unmarked; from the first key on, its focus frame
    // shows which button Enter or Space presses.
    void focusFrameShowsAfterTheFirstKey()
    {
        TIniFile settings(path_);
        QImage before, after;
        QString focused;
        run(settings, [&] {
            auto *ok = control<QPushButton>("btnOk");
            focused = dialog_->focusWidget()->objectName();
            before = ok->grab().toImage();
            QTest::keyClick(ok, Qt::Key_Shift);
            after = ok->grab().toImage();
            click("btnCancel");
        });
        QCOMPARE(focused, "btnOk");
        QVERIFY(before != after);
    }

    // No default button: Enter presses only a button that has the focus.
    void enterPressesOnlyTheFocusedButton()
    {
        TIniFile settings(path_);
        bool openAfterEnterOnRadio = false;
        bool anyDefault = true;
        run(settings, [&] {
            anyDefault = control<QPushButton>("btnOk")->isDefault()
                || control<QPushButton>("btnCancel")->isDefault();
            auto *radio = control<QRadioButton>("RadioButton1");
            radio->setFocus();
            QTest::keyClick(radio, Qt::Key_Return);
            openAfterEnterOnRadio = dialog_->isVisible();
            auto *ok = control<QPushButton>("btnOk");
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Return);
        });
        QVERIFY(!anyDefault);
        QVERIFY(openAfterEnterOnRadio);
        QCOMPARE(settings.readString(Settings::Section, Settings::MinToch, {}), "1");
    }

    // The focus starts on OK; Tab visits the buttons, the radio buttons as one stop, then
    // the track bar, and comes round to OK.
    void tabOrder()
    {
        writeAll(path_, "[ReshTreugol]\nMinToch=0\n");
        TIniFile settings(path_);
        QStringList visited;
        run(settings, [&] {
            for (int i = 0; i < 5; ++i) {
                visited << dialog_->focusWidget()->objectName();
                QTest::keyClick(dialog_->focusWidget(), Qt::Key_Tab);
            }
            click("btnCancel");
        });
        QCOMPARE(visited.size(), 5);
        visited[2].replace(QRegularExpression("RadioButton[12]"), "radio");
        QCOMPARE(visited, QStringList({ "btnOk", "btnCancel", "radio", "TrackBar1", "btnOk" }));
    }

    // Screen readers name the track bar after the caption beside it, not after its group box.
    void trackBarIsNamedAfterItsCaption()
    {
        QAccessibleInterface *trackBar
            = QAccessible::queryAccessibleInterface(control<QSlider>("TrackBar1"));
        QCOMPARE(trackBar->text(QAccessible::Name), control<QLabel>("Label1")->text());
    }

    // The write is refused after the dialog has closed: the last-resort handler shows the
    // error, and nothing on disk changes. The dialog opened with the defaults.
    void refusedWriteIsReportedAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        QTest::newRow("path is a directory") << Settings::FileName << Fault::Directory;
        QTest::newRow("missing directory") << "missing/" + Settings::FileName << Fault::Nothing;
        QTest::newRow("dangling link") << Settings::FileName << Fault::DanglingLink;
        QTest::newRow("FIFO") << Settings::FileName << Fault::Fifo;
        QTest::newRow("binary garbage beyond the size limit")
            << Settings::FileName << Fault::OversizedFile;
    }

    void refusedWriteIsReportedAndLeavesNothing()
    {
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        const QString fullPath = dir_->filePath(path);
        switch (fault) {
        case Fault::Nothing:
            break;
        case Fault::Directory:
            QVERIFY(QDir().mkdir(fullPath));
            break;
        case Fault::DanglingLink:
            QVERIFY(QFile::link(QStringLiteral("missing.ini"), fullPath));
            break;
        case Fault::Fifo:
            QVERIFY(::mkfifo(QFile::encodeName(fullPath).constData(), 0600) == 0);
            break;
        case Fault::OversizedFile:
            writeAll(fullPath,
                     "[ReshTreugol]\nMinToch=0\nRoundTo=3\n"
                         + QByteArray(RegularFileSizeLimit, '\xff'));
            break;
        }
        const auto everything
            = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        const QStringList before = QDir(dir_->path()).entryList(everything);
        // Only a regular file is read here: a FIFO would block.
        const QByteArray content = QFileInfo(fullPath).isFile() ? readAll(fullPath) : QByteArray();
        TIniFile settings(fullPath);
        QApplication::setApplicationDisplayName(QStringLiteral("Planimar 1.00"));

        Shown opened;
        // Taken while it is open: the refused write ends the run.
        RunEventHandler([&] {
            run(settings, [&] {
                opened = shown();
                click("btnOk");
            });
        });

        QCOMPARE(opened, shownFor(true, 0, DecimalChar()));
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_.front().kind, MessageKind::Error);
        QCOMPARE(messages_.front().title, "Planimar 1.00");
        QCOMPARE(messages_.front().text, "Unable to write to " + fullPath + ".");
        messages_.clear();
        QCOMPARE(QDir(dir_->path()).entryList(everything), before);
        if (fault == Fault::Directory)
            QVERIFY(QDir(fullPath).isEmpty(everything));
        if (fault == Fault::OversizedFile)
            QCOMPARE(readAll(fullPath), content);
    }
};

QTEST_MAIN(TestRoundDlg)
#include "tst_rounddlg.moc"
