// A write of the settings file killed at any moment leaves the old file or the new one,
// never a mix, a truncated file or none, and no temporary file beside it: a writer is killed
// at random moments two hundred times, and the directory is checked after each.

#include "IniFileWriterPath.h"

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
        for (int kill = 0; kill < 200; ++kill) {
            QProcess writer;
            writer.start(QStringLiteral(INIFILE_WRITER), { path });
            QVERIFY(writer.waitForReadyRead());
            QTest::qSleep(QRandomGenerator::global()->bounded(0, 20));
            writer.kill();
            QVERIFY(writer.waitForFinished());

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY2(content.startsWith(comment), qPrintable(QString::number(kill)));
            const QRegularExpressionMatch match
                = whole.match(QString::fromLatin1(content.sliced(comment.size())));
            QVERIFY2(match.hasMatch(), content.sliced(comment.size()).left(40).constData());
            // A temporary with a name of its own used to stay behind.
            QCOMPARE(QDir(dir.path())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                    | QDir::System),
                     QStringList { QStringLiteral("Planimar.ini") });
        }
    }
};

QTEST_GUILESS_MAIN(TestIniFileKill)
#include "tst_inifilekill.moc"
