#include "angle/AngleMaskEditUnit.h"
#include "area/PloshchadPoKoordinatamUnit.h"
#include "area/VertexTable.h"
#include "direct/PryamayaZadachaUnit.h"
#include "inverse/ObratnayaZadachaUnit.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/KeyScript.h"
#include "text/RoundDlgUnit.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

enum class App { Inverse, Direct, Area };

// What each dialog is made of and the worked example typed into it, key by key.
struct Application
{
    QString section;
    // The input fields in their Enter ring; the area's table takes Enter itself.
    QStringList ring;
    // Each result label with its caption, which is also its accessible name.
    QList<std::pair<QString, QString>> results;
    // The example's keys, typed from the first field on, and the results they give.
    QString example;
    QStringList exampleResults;
};

// The inverse problem of a Russian geodesy course: from (1739.62, 2983.82) to
// (1201.51, 1036.53) α = 254° 33' 09", ЮЗ 74° 33' 09", S = 2020.27, ΔX = −538.11 and
// ΔY = −1947.29. The direct problem undoes it; its exact values (mpmath, 40 digits) are
// X2 = 1201.51040, Y2 = 1036.53242, ΔX = −538.10960, ΔY = −1947.28758. The area of a parcel in
// 7-digit coordinates: 2P by the shoelace in exact fractions is 24586.5465, so P = 12293.27325 m²
// = 1.229327325 ha; the perimeter is 445.88718 m (mpmath).
Application application(App app)
{
    switch (app) {
    case App::Inverse:
        return { QStringLiteral("ObratnayaZadacha"),
                 { "EditX1", "EditY1", "EditX2", "EditY2" },
                 { { "LabelAlpha", "Дирекционный угол:" },
                   { "LabelRumb", "Румб:" },
                   { "LabelS", "Расстояние S:" },
                   { "LabelDX", "Приращение ΔX:" },
                   { "LabelDY", "Приращение ΔY:" } },
                 QStringLiteral("1739.62\r2983.82\r1201.51\r1036.53"),
                 { "254° 33' 09\"", "ЮЗ 74° 33' 09\"", "2020.27", "-538.11", "-1947.29" } };
    case App::Direct:
        return { QStringLiteral("PryamayaZadacha"),
                 { "EditX1", "EditY1", "AngleMaskEditAlpha", "EditS" },
                 { { "LabelX2", "X2:" },
                   { "LabelY2", "Y2:" },
                   { "LabelDX", "Приращение ΔX:" },
                   { "LabelDY", "Приращение ΔY:" } },
                 QStringLiteral("1739.62\r2983.82\r2543309\r2020.27"),
                 { "1201.51", "1036.53", "-538.11", "-1947.29" } };
    case App::Area:
        return { QStringLiteral("PloshchadPoKoordinatam"),
                 { "TableVertices" },
                 { { "LabelArea", "Площадь, м²:" },
                   { "LabelHectares", "Площадь, га:" },
                   { "LabelPerimeter", "Периметр:" } },
                 QStringLiteral("1\r6065123.45\r4311234.56\r"
                                "2\r6065223.45\r4311284.06\r"
                                "3\r6065180.10\r4311390.70\r"
                                "4\r6065090.00\r4311350.25"),
                 { "12293.27", "1.229327", "445.89" } };
    }
    Q_UNREACHABLE();
}

const char *const Buttons[] = { "bbRun", "bbRound", "bbClear", "bbClose" };

} // namespace

// Each coordinate dialog over settings in a temporary folder, shown, with every message box
// recorded instead of shown. The habits all three share with the triangle dialog run for each.
class TestCoordDlgs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;
    std::unique_ptr<TIniFile> settings;
    std::unique_ptr<TRoundDlg> roundDlg;
    std::unique_ptr<TCoordDlg> dialog;
    Application app;
    QList<MessageBoxRequest> messages;

    template<typename T = QWidget> T *control(const QString &name) const
    {
        T *found = dialog->findChild<T *>(name);
        Q_ASSERT_X(found, "control", qPrintable(name));
        return found;
    }

    void open(App which)
    {
        app = application(which);
        switch (which) {
        case App::Inverse:
            dialog = std::make_unique<TObratnayaZadachaDlg>(*settings, *roundDlg);
            break;
        case App::Direct:
            dialog = std::make_unique<TPryamayaZadachaDlg>(*settings, *roundDlg);
            break;
        case App::Area:
            dialog = std::make_unique<TPloshchadPoKoordinatamDlg>(*settings, *roundDlg);
            break;
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        messages.clear();
    }

    // Each key goes to the widget that has the focus when it is pressed.
    static void type(const QString &script)
    {
        const QTestEventList keys = keyScript(script);
        for (QTestEvent *key : keys)
            key->simulate(QApplication::focusWidget());
    }

    void focus(const QString &name)
    {
        QWidget *field = control(name);
        field->setFocus(Qt::OtherFocusReason);
        QVERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    }

    void typeExample()
    {
        focus(app.ring.first());
        type(app.example);
    }

    QStringList results() const
    {
        QStringList texts;
        for (const auto &[label, caption] : app.results)
            texts << control<QLabel>(label)->text();
        return texts;
    }

    QStringList emptyResults() const { return QStringList(app.results.size(), QString()); }

    // What the input fields hold: the line edits' and angle fields' texts, the table's cells.
    QStringList inputs() const
    {
        QStringList texts;
        for (const QString &name : app.ring) {
            if (auto *table = dialog->findChild<TVertexTable *>(name)) {
                for (const VertexInput &row : table->vertices())
                    texts << row.name << row.x << row.y;
            } else if (auto *angle = dialog->findChild<TAngleMaskEdit *>(name)) {
                texts << angle->editText();
            } else {
                texts << control<QLineEdit>(name)->text();
            }
        }
        return texts;
    }

    static void addApps()
    {
        QTest::addColumn<App>("which");
        QTest::newRow("inverse") << App::Inverse;
        QTest::newRow("direct") << App::Direct;
        QTest::newRow("area") << App::Area;
    }

private slots:
    void initTestCase()
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Planimar 1.00"));
        SetMessagePresenter([this](const MessageBoxRequest &request) { messages << request; });
    }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        settings = std::make_unique<TIniFile>(folder.filePath(QStringLiteral("Planimar.ini")));
        roundDlg = std::make_unique<TRoundDlg>();
    }

    void cleanup()
    {
        dialog.reset();
        roundDlg.reset();
        QFile::remove(settings->fileName());
    }

    void workedExampleTypedThroughTheKeys_data() { addApps(); }

    // Only the results are rounded: what was typed stays as typed.
    void workedExampleTypedThroughTheKeys()
    {
        QFETCH(App, which);
        open(which);
        typeExample();
        // Leaving the last field keeps what was typed into a table cell.
        control("bbRun")->setFocus();
        const QStringList typed = inputs();
        QTest::mouseClick(control<QPushButton>("bbRun"), Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        QCOMPARE(results(), app.exampleResults);
        QCOMPARE(inputs(), typed);
        QVERIFY(!dialog->sketch().points.empty());
        // Calculate again gives the same.
        control<QPushButton>("bbRun")->click();
        QCOMPARE(results(), app.exampleResults);
    }

    void clearsOnShowAndOnClear_data() { addApps(); }

    void clearsOnShowAndOnClear()
    {
        QFETCH(App, which);
        open(which);
        QCOMPARE(results(), emptyResults());
        const QStringList cleared = inputs();
        QVERIFY(dialog->sketch().points.empty());
        typeExample();
        control<QPushButton>("bbRun")->click();
        QCOMPARE(results(), app.exampleResults);

        control<QPushButton>("bbClear")->click();
        QCOMPARE(inputs(), cleared);
        QCOMPARE(results(), emptyResults());
        QVERIFY(dialog->sketch().points.empty());

        typeExample();
        control<QPushButton>("bbRun")->click();
        dialog->hide();
        dialog->show();
        QCOMPARE(inputs(), cleared);
        QCOMPARE(results(), emptyResults());
    }

    void enterMovesRoundTheFields_data()
    {
        QTest::addColumn<App>("which");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("inverse") << App::Inverse << Qt::KeyboardModifiers();
        QTest::newRow("direct") << App::Direct << Qt::KeyboardModifiers();
        QTest::newRow("direct, Shift+Enter")
            << App::Direct << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void enterMovesRoundTheFields()
    {
        QFETCH(App, which);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        open(which);
        QSignalSpy run(control<QPushButton>("bbRun"), &QPushButton::clicked);
        focus(app.ring.first());
        for (qsizetype i = 1; i <= app.ring.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
            QWidget *expected = control(app.ring[i % app.ring.size()]);
            QVERIFY2(expected->hasFocus() || expected->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(app.ring[i % app.ring.size()]));
        }
        QVERIFY(messages.isEmpty());
        QCOMPARE(run.count(), 0);
        QVERIFY(dialog->isVisible());
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<App>("which");
        QTest::addColumn<QString>("button");
        for (App which : { App::Inverse, App::Direct, App::Area }) {
            for (const char *button : Buttons) {
                QTest::addRow("%s %s",
                              which == App::Inverse      ? "inverse"
                                  : which == App::Direct ? "direct"
                                                         : "area",
                              button)
                    << which << QString::fromLatin1(button);
            }
        }
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(App, which);
        QFETCH(QString, button);
        open(which);
        typeExample();
        auto *pressed = control<QPushButton>(button);
        QSignalSpy clicked(pressed, &QPushButton::clicked);
        pressed->setFocus(Qt::TabFocusReason);
        int roundDlgShown = 0;
        QTimer::singleShot(0, this, [&] {
            roundDlgShown += roundDlg->isVisible();
            roundDlg->reject();
        });
        QTest::keyClick(pressed, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        QCOMPARE(results(), button == u"bbRun" ? app.exampleResults : emptyResults());
        QCOMPARE(roundDlgShown, int(button == u"bbRound"));
        QCOMPARE(dialog->isVisible(), button != u"bbClose");
    }

    void escapeClosesTheDialog_data() { addApps(); }

    void escapeClosesTheDialog()
    {
        QFETCH(App, which);
        open(which);
        focus(app.ring.last());
        type(QStringLiteral("<Esc>"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // Each application keeps its rounding choice in its own section: three decimals there
    // round its results so, and the triangle's section is not touched.
    void roundingOptionsUseTheApplicationsSection_data() { addApps(); }

    void roundingOptionsUseTheApplicationsSection()
    {
        QFETCH(App, which);
        open(which);
        settings->writeBool(app.section, QStringLiteral("MinToch"), false);
        settings->writeInteger(app.section, QStringLiteral("RoundTo"), 3);
        bool secondChosen = false;
        QTimer::singleShot(0, this, [&] {
            secondChosen = roundDlg->findChild<QRadioButton *>("RadioButton2")->isChecked();
            roundDlg->findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
        });
        control<QPushButton>("bbRound")->click();
        QVERIFY(secondChosen);
        // Once the modal box is closed, no window is active until the dialog is again.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(settings->readString(QStringLiteral("ReshTreugol"), QStringLiteral("MinToch"),
                                      QStringLiteral("absent")),
                 QStringLiteral("absent"));
        typeExample();
        control<QPushButton>("bbRun")->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        const QString decimals = control<QLabel>(app.results.last().first)->text().section(u'.', 1);
        QCOMPARE(decimals.size(), 3);
    }

    // Refused input is answered by an error box naming the cause; the results stay empty.
    void refusalsShownInABox_data()
    {
        QTest::addColumn<App>("which");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::newRow("inverse, coincident points") << App::Inverse << "10\r20\r10\r20"
                                                    << "совпадают";
        QTest::newRow("inverse, field empty") << App::Inverse << "10\r20\r10"
                                              << "Y2";
        QTest::newRow("direct, no angle") << App::Direct << "10\r20\r\r5"
                                          << "угол";
        QTest::newRow("area, two vertices") << App::Area << "1\r0\r0\r2\r10\r0"
                                            << "не менее 3";
        QTest::newRow("area, sides cross") << App::Area << "\r0\r0\r\r10\r10\r\r0\r10\r\r10\r0"
                                           << "пересекаются";
    }

    void refusalsShownInABox()
    {
        QFETCH(App, which);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        open(which);
        focus(app.ring.first());
        type(keys);
        control<QPushButton>("bbRun")->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].kind, MessageKind::Error);
        QVERIFY2(messages[0].text.contains(message), qPrintable(messages[0].text));
        QCOMPARE(results(), emptyResults());
        QVERIFY(dialog->sketch().points.empty());
    }

    // Screen readers, and tests through them, find the fields and results by their captions.
    void accessibleNames_data() { addApps(); }

    void accessibleNames()
    {
        QFETCH(App, which);
        open(which);
        QList<std::pair<QWidget *, QString>> named;
        for (const auto &[label, caption] : app.results)
            named.append({ control(label), caption });
        for (const QString &field : app.ring) {
            // A field's caption is the label named after it, "CaptionX1" for "EditX1".
            QString caption = field;
            caption.replace(QStringLiteral("AngleMaskEdit"), QString())
                .replace(QStringLiteral("Edit"), QString())
                .replace(QStringLiteral("Table"), QString());
            const QLabel *label = dialog->findChild<QLabel *>(QStringLiteral("Caption") + caption);
            named.append({ control(field),
                           label ? label->text() : QStringLiteral("Вершины многоугольника") });
        }
        named.append({ control("PaintBox1"), QString() });
        for (const auto &[widget, name] : named) {
            QWidget *shown = widget->focusProxy() ? widget->focusProxy() : widget;
            const QString read
                = QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name);
            if (name.isEmpty())
                QVERIFY2(read.startsWith(u"Эскиз"), qPrintable(read));
            else
                QCOMPARE(read, name);
        }
    }

    // The sketch of the inverse example: the two points in red, the direction between them
    // in dark blue; places worked out in the sketch's own test.
    void drawsTheSketch()
    {
        open(App::Inverse);
        typeExample();
        control<QPushButton>("bbRun")->click();
        const QImage image = dialog->grab().toImage();
        const QPoint box = control("PaintBox1")->pos();
        // The rings are antialiased: mostly red.
        for (const QPoint place : { QPoint(143, 48), QPoint(25, 80) }) {
            const QColor ring = image.pixelColor(box + place + QPoint(0, 2));
            QVERIFY2(ring.red() > 200 && ring.green() < 100, qPrintable(ring.name()));
        }
        const QColor middle = image.pixelColor(box + QPoint(84, 64));
        QVERIFY2(middle.blue() > 2 * middle.red(), qPrintable(middle.name()));
    }
};

QTEST_MAIN(TestCoordDlgs)
#include "tst_coorddlgs.moc"
