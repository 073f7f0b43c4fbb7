#include "platform/Errors.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The folder as the process sees it when it is the current one (symbolic links resolved).
QString asCurrent(const QTemporaryDir &dir)
{
    return QFileInfo(dir.path()).canonicalFilePath();
}

} // namespace

// Each test starts the program, as it were, from a folder of its own.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    QString originalDir_;
    std::unique_ptr<QTemporaryDir> start_;

private slots:
    void init()
    {
        originalDir_ = QDir::currentPath();
        start_ = std::make_unique<QTemporaryDir>();
        QVERIFY(start_->isValid());
        QVERIFY(QDir::setCurrent(start_->path()));
    }

    void cleanup() { QDir::setCurrent(originalDir_); }

    void fileIsInTheStartingDirectory()
    {
        QCOMPARE(Settings::StartDir(), asCurrent(*start_) + u'/');
        const std::unique_ptr<TIniFile> ini = Settings::Open();
        QCOMPARE(ini->fileName(), asCurrent(*start_) + QStringLiteral("/Planimar.ini"));
        // Opening the store touches no file, and neither do reads of its defaults.
        QCOMPARE(ini->readBool(Settings::Section, Settings::MinToch, true), true);
        QCOMPARE(ini->readInteger(Settings::Section, Settings::RoundTo, 0), 0);
        QVERIFY(
            QDir(start_->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    void startDirectoryUnknown_data()
    {
        QTest::addColumn<bool>("tooDeep");
        QTest::newRow("removed") << false;
        QTest::newRow("deeper than the path limit") << true;
    }

    // The path used to fall back on "/Planimar.ini". Now nothing is read and every write is
    // refused with the file name alone, and no file anywhere changes.
    void startDirectoryUnknown()
    {
        QFETCH(bool, tooDeep);
        const QString name(200, u'd');
        int depth = 0;
        // Steps back out of the folders made here, by relative paths that stay short.
        const auto unwind = qScopeGuard([&] {
            QFile::remove(Settings::FileName);
            for (; depth > 0; --depth)
                QVERIFY(QDir::setCurrent(QStringLiteral("..")) && QDir().rmdir(name));
        });
        for (const int levels = tooDeep ? 4096 / name.size() + 1 : 1; depth < levels; ++depth)
            QVERIFY(QDir().mkdir(name) && QDir::setCurrent(name));
        const QByteArray stored = "[ReshTreugol]\nMinToch=0\nRoundTo=3\n";
        if (tooDeep) {
            QFile file(Settings::FileName);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(stored) == stored.size());
        } else {
            QVERIFY(QDir(start_->path()).rmdir(name));
            --depth;
        }
        const bool rootFileBefore = QFile::exists(QStringLiteral("/Planimar.ini"));

        QCOMPARE(Settings::StartDir(), std::nullopt);
        const std::unique_ptr<TIniFile> ini = Settings::Open();
        QCOMPARE(ini->fileName(), QStringLiteral("Planimar.ini"));
        QCOMPARE(ini->readBool(Settings::Section, Settings::MinToch, true), true);
        QCOMPARE(ini->readInteger(Settings::Section, Settings::RoundTo, 0), 0);
        QString message;
        try {
            ini->writeBool(Settings::Section, Settings::MinToch, true);
        } catch (const EWriteError &error) {
            message = error.message();
        }
        QCOMPARE(message, QStringLiteral("Unable to write to Planimar.ini"));
        QCOMPARE(QFile::exists(QStringLiteral("/Planimar.ini")), rootFileBefore);
        if (tooDeep) {
            QFile file(Settings::FileName);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), stored);
        }
    }

    void rootGetsOneSeparator()
    {
        QVERIFY(QDir::setCurrent(QStringLiteral("/")));
        QCOMPARE(Settings::StartDir(), QStringLiteral("/"));
        QCOMPARE(Settings::Open()->fileName(), QStringLiteral("/Planimar.ini"));
    }

    // The path is fixed when the store opens; a later change of the current directory does
    // not move the file.
    void writesGoWhereTheProgramStarted()
    {
        const std::unique_ptr<TIniFile> ini = Settings::Open();
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        ini->writeBool(Settings::Section, Settings::MinToch, true);
        ini->writeInteger(Settings::Section, Settings::RoundTo, 3);

        QFile file(start_->filePath(QStringLiteral("Planimar.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[ReshTreugol]\nMinToch=1\nRoundTo=3\n"));
        QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("Planimar.ini"))));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
