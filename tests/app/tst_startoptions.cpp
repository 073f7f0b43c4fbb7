#include "app/StartOptions.h"

#include <QTest>

using Answer = StartOptions::Answer;
using Place = Settings::Place;

class TestStartOptions : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("refused");

        QTest::newRow("from a terminal") << QStringList() << Answer::None << Place::StartDir << "";
        QTest::newRow("from the desktop entry")
            << QStringList { "--desktop" } << Answer::None << Place::UserConfig << "";
        QTest::newRow("help, short form")
            << QStringList { "-h" } << Answer::Help << Place::StartDir << "";
        QTest::newRow("help wins over version and the unknown")
            << QStringList { "--version", "x", "--help" } << Answer::Help << Place::StartDir << "x";
        QTest::newRow("version") << QStringList { "--version", "--desktop" } << Answer::Version
                                 << Place::UserConfig << "";
        QTest::newRow("first unknown argument") << QStringList { "--desktop", "file.ini", "-x" }
                                                << Answer::None << Place::UserConfig << "file.ini";
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Answer, answer);
        QFETCH(Place, place);
        QFETCH(QString, refused);
        const StartOptions options = ReadStartOptions(arguments);
        QCOMPARE(options.answer, answer);
        QCOMPARE(options.settingsPlace, place);
        QCOMPARE(options.refused, refused);
    }

    // Each option the help names is one that is read, and the version carries the licence.
    void texts()
    {
        const QString help = StartUsageText();
        QVERIFY(help.startsWith(QStringLiteral("Usage: planimar [--desktop]\n")));
        for (const char *option : { "  --desktop ", "  -h, --help ", "  --version " })
            QVERIFY2(help.contains(QLatin1StringView(option)), option);
        QVERIFY(help.contains(QStringLiteral("LC_NUMERIC")));
        QVERIFY(StartVersionText().startsWith(QStringLiteral(
            "planimar 1.00\nCopyright (C) 2026 Planimar maintainers\nLicense GPLv3+")));
    }
};

QTEST_APPLESS_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
