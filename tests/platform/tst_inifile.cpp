/*
 * Tests the settings file classes. TIniFile reads its file anew on each call. TMemIniFile holds
 * content given once. TParsedIniFile holds values parsed once for the keys named to it. The checks
 * cover reading rules, integer and bool parsing, writes that keep every other byte, refusals for
 * unusual paths and owners, the size limit, and writes through symbolic links. Each test function
 * gets a fresh temporary directory from init. snapshot maps the paths under it to their bytes, and
 * the tests compare snapshots to show that a write touched only what it should.
 */
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "support/FileTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that exercises every reading rule: comments, blanks around names and values, letter
// case, duplicates, lines that hold nothing, keys outside the section, both line ends and an
// unterminated last line.
const QByteArray ReadingFixture
    = "; Planimar settings\r\n"
      "Orphan=before any section\r\n"
      "\r\n"
      "  [ reshTREUGOL ]  \r\n"
      "  MINTOCH =  0 \r\n"
      ";Hidden=1\r\n"
      "NoEquals\r\n"
      "RoundTo=3\r\n"
      "roundto=4\r\n"
      "Empty=\r\n"
      "Words = several words here\t\r\n"
      "Russian=\xd0\x9e\xd0\xba\xd1\x80\xd1\x83\xd0\xb3\xd0\xbb\xd1\x8f\xd1\x82\xd1\x8c\n"
      "Formula=a=b\n"
      "\n"
      "[Other]\n"
      "Key=other\n"
      "[ReshTreugol]\n"
      "Late=from the second copy\n"
      "[Last]\n"
      "Tail=no line end";

// No fixture holds this text, so a read that returns it found no key.
const QString Default = QStringLiteral("<default>");

// The message of the EWriteError a write raises; empty when it raises none.
QString writeError(TIniFile &ini)
{
    try {
        // Only EWriteError is caught; any other exception ends the test.
        ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), 1);
    } catch (const EWriteError &error) {
        return error.message();
    }
    return QString();
}

// What stands at the settings path when a write is refused.
enum class Refusal {
    PathIsDirectory,
    MissingDirectory,
    ReadOnlyDirectory,
    ReadOnlyFile,
    UnreadableFile,
    Fifo,
    Device,
    Socket,
    LinkToFifo,
    LinkToDirectory,
    DanglingLink,
    LinkLoop,
    OtherUsersLink,
    // The file is one byte longer than RegularFileSizeLimit.
    OversizedFile,
};

} // namespace

// Lets a QTest data column hold Refusal values.
Q_DECLARE_METATYPE(Refusal)

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // A fresh directory for each test, holding nothing until the test puts something there.
    std::unique_ptr<QTemporaryDir> dir_;
    // The settings file path inside the fresh directory; init does not create the file.
    QString path_;

private slots:
    // Runs before each test function, so no file or permission left by one test reaches the next.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        path_ = dir_->filePath(QStringLiteral("Planimar.ini"));
    }

    // Decimal with an optional sign, and hexadecimal with a $, 0x or x prefix in either case, are
    // accepted. Anything else gives the default, 77.
    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        const int d = 77; // the default, so a row that gives it shows the text was refused
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("+3") << "+3" << 3;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("00") << "00" << 0;
        QTest::newRow("leading zeros") << "000000000000000000042" << 42;
        QTest::newRow("$0") << "$0" << 0;
        QTest::newRow("0x0") << "0x0" << 0;
        QTest::newRow("0x3") << "0x3" << 3;
        QTest::newRow("0X3") << "0X3" << 3;
        QTest::newRow("$3") << "$3" << 3;
        QTest::newRow("x1f") << "x1f" << 31;
        QTest::newRow("X1F") << "X1F" << 31;
        // Hexadecimal takes 32 bits and reads them as signed, so $FFFFFFFF is −1 and $80000000 is
        // INT32_MIN.
        QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << -1;
        QTest::newRow("0xffffffff") << "0xffffffff" << -1;
        QTest::newRow("$80000000") << "$80000000" << INT32_MIN;
        // Leading zeros do not count toward the 32 bits, but a ninth significant hex digit does.
        QTest::newRow("$000000000FF") << "$000000000FF" << 255;
        QTest::newRow("$100000000") << "$100000000" << d;
        QTest::newRow("2147483647") << "2147483647" << INT32_MAX;
        // Decimal text must fit in int32: one past either end gives the default.
        QTest::newRow("2147483648") << "2147483648" << d;
        QTest::newRow("-2147483648") << "-2147483648" << INT32_MIN;
        QTest::newRow("-2147483649") << "-2147483649" << d;
        QTest::newRow("20 digits") << "99999999999999999999" << d;
        // Reading trims the blanks around a value, so the parser sees 7.
        QTest::newRow("leading blank") << " 7" << 7;
        QTest::newRow("3.0") << "3.0" << d;
        QTest::newRow("empty") << "" << d;
        QTest::newRow("3 word") << "3 word" << d;
        QTest::newRow("1e3") << "1e3" << d;
        QTest::newRow("yes") << "yes" << d;
        QTest::newRow("true") << "true" << d;
        QTest::newRow("false") << "false" << d;
        QTest::newRow("0x alone") << "0x" << d;
        QTest::newRow("$ alone") << "$" << d;
        QTest::newRow("sign alone") << "-" << d;
        // A sign and a hex prefix never combine, in either order.
        QTest::newRow("signed hex") << "-$3" << d;
        QTest::newRow("hex sign") << "$-3" << d;
        QTest::newRow("bad hex digit") << "0x3g" << d;
        QTest::newRow("hex letters without $") << "ff" << d;
        QTest::newRow("double sign") << "--3" << d;
        // Only ASCII digits count; other Unicode digits give the default.
        QTest::newRow("arabic-indic digit") << "\u0663" << d;
        QTest::newRow("fullwidth digit") << "\uff13" << d;
    }

    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // The text becomes the value of Key in section S, in a file of that one key.
        const TMemIniFile ini("[S]\nKey=" + text.toUtf8() + "\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("Key"), 77), expected);
    }

    // Any integer the reader accepts is true unless it is zero, in whatever notation; text that is
    // no integer gives the default.
    void readBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("2") << "2" << false << true;
        QTest::newRow("-1") << "-1" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("00") << "00" << true << false;
        QTest::newRow("$0") << "$0" << true << false;
        QTest::newRow("0x0") << "0x0" << true << false;
        QTest::newRow("empty, default true") << "" << true << true;
        QTest::newRow("empty, default false") << "" << false << false;
        QTest::newRow("yes, default true") << "yes" << true << true;
        QTest::newRow("yes, default false") << "yes" << false << false;
        // The words false and true are not integers, so each gives the default.
        QTest::newRow("false is a word") << "false" << true << true;
        QTest::newRow("true is a word") << "true" << false << false;
    }

    void readBool()
    {
        QFETCH(QString, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        const TMemIniFile ini("[S]\nKey=" + text.toUtf8() + "\n");
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("Key"), defaultValue), expected);
    }

    // Section and key names match regardless of letter case and surrounding blanks.
    void readString_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("case and blanks") << "ReshTreugol"
                                         << "MinToch"
                                         << "0";
        // With RoundTo=3 and roundto=4 in one section, the first one wins.
        QTest::newRow("first of duplicate keys") << "reshtreugol"
                                                 << "ROUNDTO"
                                                 << "3";
        QTest::newRow("empty value") << "ReshTreugol"
                                     << "Empty"
                                     << "";
        QTest::newRow("inner blanks kept") << "ReshTreugol"
                                           << "Words"
                                           << "several words here";
        QTest::newRow("UTF-8 value") << "ReshTreugol"
                                     << "Russian"
                                     << "Округлять";
        // The value starts after the first '=' and keeps any later one.
        QTest::newRow("value holding =") << "ReshTreugol"
                                         << "Formula"
                                         << "a=b";
        QTest::newRow("comment is no key") << "ReshTreugol"
                                           << ";Hidden" << Default;
        QTest::newRow("line without =") << "ReshTreugol"
                                        << "NoEquals" << Default;
        // Orphan stands before any section header, so it belongs to no section.
        QTest::newRow("key before any section") << "ReshTreugol"
                                                << "Orphan" << Default;
        // Only the first copy of a section is read; Late sits in the second.
        QTest::newRow("second copy of section") << "ReshTreugol"
                                                << "Late" << Default;
        QTest::newRow("other section") << "Other"
                                       << "Key"
                                       << "other";
        QTest::newRow("key of another section") << "Other"
                                                << "MinToch" << Default;
        QTest::newRow("unterminated last line") << "Last"
                                                << "Tail"
                                                << "no line end";
        QTest::newRow("missing section") << "Missing"
                                         << "MinToch" << Default;
        QTest::newRow("missing key") << "ReshTreugol"
                                     << "Missing" << Default;
    }

    // The file on disk and its content in memory read alike.
    void readString()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The same bytes go to disk and into memory, and are read through three routes.
        writeBytes(path_, ReadingFixture);
        QCOMPARE(TMemIniFile(ReadingFixture).readString(section, key, Default), expected);
        QCOMPARE(TMemIniFile(TIniFile(path_).content()).readString(section, key, Default),
                 expected);
        QCOMPARE(TIniFile(path_).readString(section, key, Default), expected);
    }

    void readingAbsentFileCreatesNothing()
    {
        const TIniFile ini(path_);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), Default), Default);
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 5), 5);
        // An absent file gives empty content and no error.
        QCOMPARE(ini.content(), QByteArray());
        // Reading does not create the file.
        QVERIFY(snapshot(dir_->path()).isEmpty());
    }

    void iniFileReadsEachTimeMemIniFileOnce()
    {
        // The object is made before the file exists; each read still sees the file as it is then.
        const TIniFile ini(path_);
        writeBytes(path_, "[S]\nK=1\n");
        const TMemIniFile before(ini.content());
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 1);
        writeBytes(path_, "[S]\nK=2\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 2);
        // The copy taken from the first content keeps 1 after the file changes.
        QCOMPARE(before.readInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 1);
    }

    void parsedKeysAnswerAsTheText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("every reading rule") << ReadingFixture;
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("empty values") << QByteArray("[ReshTreugol]\nMinToch=\nRoundTo=\n");
        QTest::newRow("hex, blanks, words")
            << QByteArray("[reshtreugol]\nMinToch = $0\nRoundTo=  x5\nWords=yes\n");
        // MinToch overflows int32, so integer reads give the fallback. RoundTo lies in a second
        // copy of the section and reads as absent.
        QTest::newRow("out of range, only in a second copy")
            << QByteArray("[ReshTreugol]\nMinToch=2147483648\n[ReshTreugol]\nRoundTo=2\n");
    }

    // The values parsed once give every read, held or not, what the text gives: an absent key
    // is no empty value, and a default still counts where the value is no integer.
    void parsedKeysAnswerAsTheText()
    {
        QFETCH(QByteArray, content);
        const QString section = QStringLiteral("ReshTreugol");
        const TMemIniFile text(content);
        // Only three keys are held; Missing is held but absent from every content.
        const TParsedIniFile parsed(content,
                                    { { section, QStringLiteral("MinToch") },
                                      { section, QStringLiteral("RoundTo") },
                                      { section, QStringLiteral("Missing") } });
        const QStringList keys
            = { QStringLiteral("MinToch"), QStringLiteral("ROUNDTO"), QStringLiteral("RoundTo"),
                QStringLiteral("Missing"), QStringLiteral("Words"),   QStringLiteral("Empty") };
        // The section in another case and an unknown section S must answer as the text does.
        for (const QString &s : { section, QStringLiteral("reshtreugol"), QStringLiteral("S") }) {
            for (const QString &key : keys) {
                QCOMPARE(parsed.readString(s, key, Default), text.readString(s, key, Default));
                // Two fallbacks each show that the answer comes from the text, not the fallback.
                for (const int fallback : { 0, -7 })
                    QCOMPARE(parsed.readInteger(s, key, fallback),
                             text.readInteger(s, key, fallback));
                for (const bool fallback : { false, true })
                    QCOMPARE(parsed.readBool(s, key, fallback), text.readBool(s, key, fallback));
            }
        }
    }

    void writeIntegerRoundTrip_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("3") << 3 << "3";
        QTest::newRow("-1") << -1 << "-1";
        QTest::newRow("max") << INT32_MAX << "2147483647";
        QTest::newRow("min") << INT32_MIN << "-2147483648";
    }

    void writeIntegerRoundTrip()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        TIniFile ini(path_);
        ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), value);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), Default), text);
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 77), value);
    }

    void writeBoolAndStringRoundTrip()
    {
        TIniFile ini(path_);
        for (const bool value : { false, true }) {
            ini.writeBool(QStringLiteral("S"), QStringLiteral("B"), value);
            QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("B"), Default),
                     value ? QStringLiteral("1") : QStringLiteral("0"));
            // The default is the opposite of the value, so a match shows the value was read.
            QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("B"), !value), value);
        }
        ini.writeString(QStringLiteral("Раздел"), QStringLiteral("Ключ"),
                        QStringLiteral("Округлять"));
        QCOMPARE(ini.readString(QStringLiteral("Раздел"), QStringLiteral("Ключ"), Default),
                 QStringLiteral("Округлять"));
        // A new file takes LF line ends and UTF-8. B=0 was replaced in place by B=1, so one B line
        // remains.
        QCOMPARE(fileBytes(path_), QByteArray("[S]\nB=1\n[Раздел]\nКлюч=Округлять\n"));
    }

    void writeKeepsOtherLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // The matched line is rewritten as MinToch=1 in the caller's spelling, keeping its CRLF.
        // MinToch in [Other] and the unterminated last line stay as they were.
        QTest::newRow("replace in place")
            << QByteArray("; Planimar\r\n\r\n[Other]\r\nMinToch=7\r\n\r\n[reshtreugol]\r\n"
                          "  minTOCH = 0 \r\nRoundTo=3\r\n\r\n[Last]\r\nKey=v")
            << "ReshTreugol"
            << "MinToch"
            << QByteArray("; Planimar\r\n\r\n[Other]\r\nMinToch=7\r\n\r\n[reshtreugol]\r\n"
                          "MinToch=1\r\nRoundTo=3\r\n\r\n[Last]\r\nKey=v");
        // A new key goes after the section's last non-blank line, here the comment, ahead of the
        // blank lines.
        QTest::newRow("new key after last non-blank line")
            << QByteArray("[ReshTreugol]\r\nRoundTo=3\r\n; note\r\n\r\n\r\n[Other]\r\n")
            << "ReshTreugol"
            << "MinToch"
            << QByteArray("[ReshTreugol]\r\nRoundTo=3\r\n; note\r\nMinToch=1\r\n\r\n\r\n"
                          "[Other]\r\n");
        // The write goes into the first copy of S; K=2 in the second copy stays.
        QTest::newRow("first of duplicate sections")
            << QByteArray("[S]\nA=1\n\n[T]\n[s]\nK=2\n") << "S"
            << "K" << QByteArray("[S]\nA=1\nK=1\n\n[T]\n[s]\nK=2\n");
        // Only the first of the duplicate keys is replaced, taking the spelling K.
        QTest::newRow("first of duplicate keys") << QByteArray("[S]\nk=2\nK=3\n") << "S"
                                                 << "K" << QByteArray("[S]\nK=1\nK=3\n");
        // The K before any section is not S's, so S gets a line of its own.
        QTest::newRow("key before any section") << QByteArray("K=2\n[S]\n") << "S"
                                                << "K" << QByteArray("K=2\n[S]\nK=1\n");
        // A new section takes the line end of the file's first line.
        QTest::newRow("new section takes CRLF")
            << QByteArray("[Other]\r\nK=2\r\n") << "S"
            << "K" << QByteArray("[Other]\r\nK=2\r\n[S]\r\nK=1\r\n");
        // The unterminated last line gets a line end first, so the new header does not join it.
        QTest::newRow("new section after unterminated line")
            << QByteArray("[Other]\r\nK=2") << "S"
            << "K" << QByteArray("[Other]\r\nK=2\r\n[S]\r\nK=1\r\n");
        QTest::newRow("new key after unterminated line") << QByteArray("[S]\nA=2") << "S"
                                                         << "K" << QByteArray("[S]\nA=2\nK=1\n");
        // With no line end anywhere in the file, LF is used.
        QTest::newRow("section header alone") << QByteArray("[S]") << "S"
                                              << "K" << QByteArray("[S]\nK=1\n");
        // Replacing an unterminated last line leaves it unterminated.
        QTest::newRow("replace unterminated key") << QByteArray("[S]\r\nK=2") << "S"
                                                  << "K" << QByteArray("[S]\r\nK=1");
        // The first line end, CRLF, is used although LF appears later.
        QTest::newRow("mixed line ends, first one counts")
            << QByteArray("[S]\r\nA=1\nB=2\r\n") << "S"
            << "K" << QByteArray("[S]\r\nA=1\nB=2\r\nK=1\r\n");
        // Bytes that are not UTF-8 are kept as they were.
        QTest::newRow("other bytes than UTF-8")
            << QByteArray("; \xce\xea\xf0\r\n[S]\r\nK=2\r\nX=\xff\r\n") << "S"
            << "K" << QByteArray("; \xce\xea\xf0\r\n[S]\r\nK=1\r\nX=\xff\r\n");
        QTest::newRow("empty file") << QByteArray() << "S"
                                    << "K" << QByteArray("[S]\nK=1\n");
        // A leading byte order mark, as editors of other systems save a file, used to hide
        // the first section, so that a write added a second one.
        QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[S]\r\nK=2\r\n") << "S"
                                              << "K" << QByteArray("\xEF\xBB\xBF[S]\r\nK=1\r\n");
        QTest::newRow("byte order mark, new key") << QByteArray("\xEF\xBB\xBF[S]") << "S"
                                                  << "K" << QByteArray("\xEF\xBB\xBF[S]\nK=1\n");
        QTest::newRow("byte order mark alone") << QByteArray("\xEF\xBB\xBF") << "S"
                                               << "K" << QByteArray("\xEF\xBB\xBF[S]\nK=1\n");
        // A byte order mark after the first line makes that line no header of S, so K=2 is not
        // found and a new [S] is appended.
        QTest::newRow("byte order mark only at the start")
            << QByteArray("[T]\n\xEF\xBB\xBF[S]\nK=2\n") << "S"
            << "K" << QByteArray("[T]\n\xEF\xBB\xBF[S]\nK=2\n[S]\nK=1\n");
    }

    void writeKeepsOtherLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        writeBytes(path_, before);
        TIniFile ini(path_);
        ini.writeBool(section, key, true);
        // Every byte but the changed line must match.
        QCOMPARE(fileBytes(path_), after);
        // The same object reads the value back from the file it wrote.
        QCOMPARE(ini.readString(section, key, Default), QStringLiteral("1"));
        // The new file replaced the old one and left no temporary file behind.
        QCOMPARE(snapshot(dir_->path()).keys(), QStringList { path_ });
    }

    void refusedWrite_data()
    {
        QTest::addColumn<Refusal>("refusal");
        // Whether the key of the old content reads, or the file reads as empty.
        QTest::addColumn<bool>("readable");
        QTest::newRow("path is a directory") << Refusal::PathIsDirectory << false;
        QTest::newRow("missing directory") << Refusal::MissingDirectory << false;
        // The file reads, but the directory refuses the new file that would replace it.
        QTest::newRow("read-only directory") << Refusal::ReadOnlyDirectory << true;
        QTest::newRow("read-only file") << Refusal::ReadOnlyFile << true;
        // The owner may write the file but not read it, so reads give the default and the write is
        // refused.
        QTest::newRow("unreadable file") << Refusal::UnreadableFile << false;
        // Reading a FIFO used to hang, and writing replaced it with a file.
        QTest::newRow("FIFO") << Refusal::Fifo << false;
        QTest::newRow("device") << Refusal::Device << false;
        QTest::newRow("socket") << Refusal::Socket << false;
        QTest::newRow("link to a FIFO") << Refusal::LinkToFifo << false;
        QTest::newRow("link to a directory") << Refusal::LinkToDirectory << false;
        // A write used to create the link's target.
        QTest::newRow("dangling link") << Refusal::DanglingLink << false;
        QTest::newRow("link loop") << Refusal::LinkLoop << false;
        // In a directory others can write to, their link would choose what is written.
        QTest::newRow("another user's link") << Refusal::OtherUsersLink << true;
        // Binary garbage beyond the size limit, its start a valid section.
        QTest::newRow("file beyond the size limit") << Refusal::OversizedFile << false;
    }

    // A refused write raises the error with the full path and leaves everything as it was;
    // reads give what is readable, or the defaults, at once.
    void refusedWrite()
    {
        QFETCH(Refusal, refusal);
        QFETCH(bool, readable);
        // K=0 differs from the read default 77, so the read shows whether the old content was
        // readable.
        const QByteArray old = "; kept\r\n[S]\r\nK=0\r\n";
        const QString sub = dir_->filePath(QStringLiteral("sub"));
        const QString real = dir_->filePath(QStringLiteral("real.ini"));
        // Stays path_ except for the cases that move the file into another directory.
        QString path = path_;
        // A file or folder whose permissions are narrowed for the write only.
        struct Restriction
        {
            QString path;
            QFile::Permissions permissions;
        };
        // Holds the permissions to set just before the TIniFile calls and to restore before the
        // comparisons.
        std::optional<Restriction> restriction;
        switch (refusal) {
        case Refusal::PathIsDirectory:
            // The directory holds a file, so the snapshot shows its content untouched.
            QVERIFY(QDir().mkdir(path_));
            writeBytes(path_ + QStringLiteral("/inside"), old);
            break;
        case Refusal::MissingDirectory:
            path = dir_->filePath(QStringLiteral("missing/Planimar.ini"));
            break;
        case Refusal::ReadOnlyDirectory:
            QVERIFY(QDir().mkdir(sub));
            path = sub + QStringLiteral("/Planimar.ini");
            writeBytes(path, old);
            // The owner may list and enter the directory but not create, rename or remove anything
            // in it.
            restriction = Restriction { sub, QFile::ReadOwner | QFile::ExeOwner };
            break;
        case Refusal::ReadOnlyFile:
            writeBytes(path_, old);
            restriction = Restriction { path_, QFile::ReadOwner };
            break;
        case Refusal::UnreadableFile:
            writeBytes(path_, old);
            restriction = Restriction { path_, QFile::WriteOwner };
            break;
        case Refusal::Fifo:
            makeFifo(path_);
            break;
        case Refusal::Device:
            if (::geteuid() != 0)
                QSKIP("Only the superuser makes a device");
            makeDevice(path_);
            break;
        case Refusal::Socket:
            makeSocket(path_);
            break;
        case Refusal::LinkToFifo:
            makeFifo(sub);
            // Relative targets resolve against the link's directory, the temporary one.
            QVERIFY(QFile::link(QStringLiteral("sub"), path_));
            break;
        case Refusal::LinkToDirectory:
            QVERIFY(QDir().mkdir(sub));
            writeBytes(sub + QStringLiteral("/inside"), old);
            QVERIFY(QFile::link(QStringLiteral("sub"), path_));
            break;
        case Refusal::DanglingLink:
            QVERIFY(QFile::link(QStringLiteral("missing.ini"), path_));
            break;
        case Refusal::LinkLoop:
            // A link naming itself makes a loop.
            QVERIFY(QFile::link(QStringLiteral("Planimar.ini"), path_));
            break;
        case Refusal::OtherUsersLink:
            if (::geteuid() != 0)
                QSKIP("Only the superuser makes a link of another user");
            writeBytes(real, old);
            QVERIFY(QFile::link(QStringLiteral("real.ini"), path_));
            // lchown changes the link's own owner, not its target's.
            QVERIFY(::lchown(QFile::encodeName(path_).constData(), Nobody, Nobody) == 0);
            break;
        case Refusal::OversizedFile:
            // The old section comes first and readable is false, so the whole oversized file is
            // refused, not only the bytes past the limit.
            writeBytes(path_, old + QByteArray(RegularFileSizeLimit + 1 - old.size(), '\xff'));
            break;
        }
        // The superuser ignores permission bits, so a restriction could not refuse the write.
        if (restriction && ::geteuid() == 0)
            QSKIP("Permissions do not stop the superuser");
        // Taken before the permissions are narrowed, so every file can still be read.
        const QMap<QString, QByteArray> before = snapshot(dir_->path());
        const QFile::Permissions original
            = restriction ? QFile::permissions(restriction->path) : QFile::Permissions();
        if (restriction)
            QVERIFY(QFile::setPermissions(restriction->path, restriction->permissions));

        TIniFile ini(path);
        // The read comes before the write, so it shows the state the refused write found.
        const int read = ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 77);
        const QString message = writeError(ini);

        // Restored before the comparisons, so the later snapshot can read every file.
        if (restriction)
            QVERIFY(QFile::setPermissions(restriction->path, original));
        QCOMPARE(read, readable ? 0 : 77);
        QCOMPARE(message, QStringLiteral("Unable to write to ") + path);
        // Nothing under the directory changed: no new, removed or rewritten file.
        QCOMPARE(snapshot(dir_->path()), before);
    }

    // The limit itself is within it.
    void fileAtTheSizeLimit()
    {
        const QByteArray start = "[S]\nK=0\n";
        // The ';' filler makes the tail one comment line, and the file is exactly
        // RegularFileSizeLimit bytes.
        writeBytes(path_, start + QByteArray(RegularFileSizeLimit - start.size(), ';'));
        TIniFile ini(path_);
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 77), 0);
        ini.writeBool(QStringLiteral("S"), QStringLiteral("K"), true);
        // K=0 becomes K=1 at the same length, so only the start is compared.
        QCOMPARE(fileBytes(path_).first(start.size()), QByteArray("[S]\nK=1\n"));
    }

    // Each list is a chain of link targets, starting from the settings path.
    void writeThrough_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::newRow("regular file") << QStringList {};
        QTest::newRow("the user's own link") << QStringList { "data/real.ini" };
        // <absolute> stands for the absolute path of the target file.
        QTest::newRow("absolute link") << QStringList { "<absolute>" };
        QTest::newRow("chain of links") << QStringList { "second.ini", "data/real.ini" };
    }

    // A write through the user's own links replaces their final target, which keeps its
    // owner and mode; the links stay links, and no temporary file is left anywhere.
    void writeThrough()
    {
        QFETCH(QStringList, links);
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("data")));
        // With no links the settings path itself is the file written.
        const QString real
            = links.isEmpty() ? path_ : dir_->filePath(QStringLiteral("data/real.ini"));
        // A byte order mark and CRLF, which the write must keep.
        writeBytes(real, "\xEF\xBB\xBF[S]\r\nK=0\r\n");
        // Mode 0640, which the replacing file must carry over.
        QVERIFY(
            QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Only the superuser can make a file another user's, and must then keep it theirs.
        const bool otherOwner = ::geteuid() == 0;
        if (otherOwner)
            QVERIFY(::chown(QFile::encodeName(real).constData(), Nobody, Nobody) == 0);
        QString from = path_;
        // Each link is made where the previous one points, so a chain path → second.ini →
        // data/real.ini is built one link at a time.
        for (const QString &to : links) {
            QVERIFY(QFile::link(to == "<absolute>" ? real : to, from));
            from = dir_->filePath(to);
        }
        QMap<QString, QByteArray> expected = snapshot(dir_->path());
        // Only the final target's bytes change; links and everything else stay.
        expected[real] = "\xEF\xBB\xBF[S]\r\nK=1\r\n";

        TIniFile(path_).writeBool(QStringLiteral("S"), QStringLiteral("K"), true);

        QCOMPARE(snapshot(dir_->path()), expected);
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(real).constData(), &status) == 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits; 0640 is owner read and
        // write, group read.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        if (otherOwner) {
            // Run as the superuser, the replaced file must stay owned by Nobody.
            QCOMPARE(status.st_uid, Nobody);
            QCOMPARE(status.st_gid, gid_t(Nobody));
        }
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
