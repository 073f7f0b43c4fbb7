// A write of the settings file killed at any moment leaves the old file or the new one,
// never a mix, a truncated file or none, and no temporary file beside it but in the instant
// between its link and its rename: a writer is killed at random moments two hundred times,
// and the directory is checked after each.

#include "IniFileWriterPath.h"
#include "support/FileTree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestIniFileKill : public QObject
{
    Q_OBJECT

private slots:
    void killedWriteLeavesOldOrNewFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Planimar.ini"));
        // A long comment makes each write long enough to be caught in the middle.
        const QByteArray comment = "; " + QByteArray(256 * 1024, 'x') + '\n';
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(comment + "[S]\nK=0\n") > 0);
        }
        const QRegularExpression whole(QStringLiteral("\\A\\[S\\]\\nK=\\d+\\n\\z"));
        const auto isWhole = [&](const QByteArray &content) {
            return content.startsWith(comment)
                && whole.match(QString::fromLatin1(content.sliced(comment.size()))).hasMatch();
        };
        const int kills = 200;
        int leftovers = 0;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess writer;
            writer.start(QStringLiteral(INIFILE_WRITER), { path });
            QVERIFY(writer.waitForReadyRead());
            QTest::qSleep(QRandomGenerator::global()->bounded(0, 20));
            writer.kill();
            QVERIFY(writer.waitForFinished());

            const QByteArray content = fileBytes(path);
            QVERIFY2(isWhole(content), content.left(40).constData());
            // A temporary with a name of its own used to stay behind from a kill at any moment
            // of the write, mostly unfinished. Now it has none until it is whole, just before
            // it takes the file's place: only a kill in that instant leaves it.
            QDir directory(dir.path());
            for (const QString &name : directory.entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                           | QDir::Hidden | QDir::System)) {
                if (name == QStringLiteral("Planimar.ini"))
                    continue;
                QVERIFY2(isWhole(fileBytes(directory.filePath(name))), qPrintable(name));
                QVERIFY(directory.remove(name));
                ++leftovers;
            }
        }
        QVERIFY2(leftovers < kills / 20, qPrintable(QString::number(leftovers)));
    }
};

QTEST_GUILESS_MAIN(TestIniFileKill)
#include "tst_inifilekill.moc"
