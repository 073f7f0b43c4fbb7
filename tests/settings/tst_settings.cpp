#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
