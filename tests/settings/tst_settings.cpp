#include "platform/Errors.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// The folder as the process sees it when it is the current one (symbolic links resolved).
QString asCurrent(const QTemporaryDir &dir)
{
    return QFileInfo(dir.path()).canonicalFilePath();
}

// Sets environment variables (an empty value unsets one) until the scope ends.
class EnvironmentScope
{
public:
    explicit EnvironmentScope(std::initializer_list<std::pair<const char *, QByteArray>> values)
    {
        for (const auto &[name, value] : values) {
            saved_.push_back({ name, qEnvironmentVariableIsSet(name), qgetenv(name) });
            set(name, value);
        }
    }
    ~EnvironmentScope()
    {
        for (const Saved &saved : saved_)
            set(saved.name, saved.set ? saved.value : QByteArray());
    }
    Q_DISABLE_COPY_MOVE(EnvironmentScope)

private:
    struct Saved
    {
        const char *name;
        bool set;
        QByteArray value;
    };
    static void set(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    std::vector<Saved> saved_;
};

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

    void userConfigDir_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("dir");
        QTest::newRow("XDG_CONFIG_HOME")
            << QByteArray("/x/conf/") << QByteArray("/h") << "/x/conf/planimar/";
        QTest::newRow("unset: under HOME")
            << QByteArray() << QByteArray("/h/") << "/h/.config/planimar/";
        // A relative path is to be ignored, not read from wherever the program started.
        QTest::newRow("relative: under HOME")
            << QByteArray("conf") << QByteArray("/h") << "/h/.config/planimar/";
        QTest::newRow("no absolute path at all") << QByteArray("conf") << QByteArray() << QString();
    }

    void userConfigDir()
    {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, home);
        QFETCH(QString, dir);
        const EnvironmentScope environment({ { "XDG_CONFIG_HOME", configHome }, { "HOME", home } });
        QCOMPARE(Settings::UserConfigDir(), dir.isEmpty() ? std::nullopt : std::optional(dir));
        QCOMPARE(Settings::Open(Settings::Place::UserConfig)->fileName(),
                 dir.isEmpty() ? QStringLiteral("Planimar.ini") : dir + "Planimar.ini");
    }

    // The program's folder of the configuration directory, and the configuration directory
    // itself when it is missing, come with the first write, for the user alone; opening the
    // store and reading its defaults make nothing.
    void userConfigMadeOnFirstWrite()
    {
        const QString config = start_->filePath(QStringLiteral("config"));
        const EnvironmentScope environment({ { "XDG_CONFIG_HOME", config.toLocal8Bit() } });
        const std::unique_ptr<TIniFile> ini = Settings::Open(Settings::Place::UserConfig);
        QCOMPARE(ini->readInteger(Settings::Section, Settings::RoundTo, 0), 0);
        QVERIFY(!QFileInfo::exists(config));

        ini->writeInteger(Settings::Section, Settings::RoundTo, 3);
        QFile file(config + QStringLiteral("/planimar/Planimar.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[ReshTreugol]\nRoundTo=3\n"));
        for (const QString &dir : { config, config + QStringLiteral("/planimar") }) {
            struct stat status;
            QVERIFY(::stat(QFile::encodeName(dir).constData(), &status) == 0);
            QCOMPARE(status.st_mode & 07777, 0700u);
        }
        QCOMPARE(ini->readInteger(Settings::Section, Settings::RoundTo, 0), 3);
        // Nothing in the directory the program started in.
        QVERIFY(!QFile::exists(start_->filePath(QStringLiteral("Planimar.ini"))));
    }

    // A file where the folder belongs is no folder to write in: the save is refused as any
    // other, and the file stays as it was.
    void userConfigFolderBlocked()
    {
        const EnvironmentScope environment({ { "XDG_CONFIG_HOME", start_->path().toLocal8Bit() } });
        QFile blocker(start_->filePath(QStringLiteral("planimar")));
        QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("x") == 1);
        blocker.close();
        const std::unique_ptr<TIniFile> ini = Settings::Open(Settings::Place::UserConfig);
        QString message;
        try {
            ini->writeBool(Settings::Section, Settings::MinToch, false);
        } catch (const EWriteError &error) {
            message = error.message();
        }
        QCOMPARE(message, "Unable to write to " + start_->path() + "/planimar/Planimar.ini");
        QVERIFY(blocker.open(QIODevice::ReadOnly));
        QCOMPARE(blocker.readAll(), QByteArray("x"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
