#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

// Reading an INI text. The text is bytes, its values UTF-8. A line whose first non-blank
// character is "[" names a section (up to "]"); a line with "=" holds a key, its name before
// the first "=" and its value after it; a line whose first non-blank character is ";" is a
// comment. Section and key names match whatever their (ASCII) letter case; blanks around
// names and values are ignored; of duplicate sections, and of duplicate keys in a section,
// the first one counts; CRLF and LF line ends both read; a UTF-8 byte order mark at the
// start is no part of the first line.
class TCustomIniFile
{
public:
    virtual ~TCustomIniFile() = default;

    // The value text of the key, or the default when the file, the section or the key
    // is absent.
    virtual QString readString(const QString &section, const QString &key,
                               const QString &defaultValue) const = 0;

    // The value read as an integer: optional blanks, then an optional sign and decimal
    // digits in the 32-bit signed range, or a hexadecimal number introduced by "$", "x",
    // "X" or (at the very start) "0x" or "0X" that fits in 32 bits, taken as that bit
    // pattern, so $FFFFFFFF is -1. Nothing may follow the digits. Anything else, the empty
    // text included, gives the default.
    virtual std::int32_t readInteger(const QString &section, const QString &key,
                                     std::int32_t defaultValue) const;

    // True exactly when the value reads as an integer other than 0; the default counts as
    // 1 for true and 0 for false.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
};

// An INI file on disk. Nothing is cached: every read goes to the file at that moment, and
// creating the object touches no file. A file that is absent, cannot be read, is no regular
// file or is larger than the size limit of regular files reads as empty.
class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(QString path);
    // A file whose place is unknown: it reads as empty, and every write is refused with
    // the name alone in the message.
    static TIniFile unplaced(QString name);
    // A file in a directory of the program's own, which a write makes, with its missing
    // parents, for the user alone (MakePrivateDirectory) when it is not there yet; a write
    // is refused when no directory can be made there.
    static TIniFile inOwnDirectory(QString path);

    const QString &fileName() const { return path_; }
    // The file's bytes now, as a read finds them.
    QByteArray content() const;

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const override;

    // Adds or replaces one key, creating the file and the section when they are missing;
    // every other line of the file stays byte for byte, a byte order mark included. A
    // replaced key's line becomes "key=value"; a new key goes after the last non-blank
    // line of its section, a new section at the end of the file; added lines take the
    // file's line end (LF for a new file). The new file replaces the old one in one step
    // (RewriteRegularFile, which also says when a symbolic link is written through), so a
    // refused or interrupted write leaves the old file whole. A refused write, and a write
    // over a file that reads as empty without being absent, raise EWriteError
    // "Unable to write to <path>". Names and the value are single lines.
    void writeString(const QString &section, const QString &key, const QString &value);
    // The decimal text of the value.
    void writeInteger(const QString &section, const QString &key, std::int32_t value);
    // "1" for true, "0" for false.
    void writeBool(const QString &section, const QString &key, bool value);

private:
    QString path_;
    bool placed_ = true;
    bool makesDirectory_ = false;
};

// The content of an INI file read once (TIniFile::content), for a batch of reads that
// must all see the same settings without going to the disk each time.
class TMemIniFile : public TCustomIniFile
{
public:
    explicit TMemIniFile(QByteArray content);

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const override;

private:
    QByteArray content_;
};

// An INI text read once whose chosen keys are also looked up and parsed once as integers: an
// integer read (a boolean one too) that names one of them exactly as it was chosen is
// answered from those values, any other read goes to the text. Every answer is the one TMemIniFile gives, for a batch that reads the
// same keys at every row.
class TParsedIniFile : public TMemIniFile
{
public:
    struct Name
    {
        QString section;
        QString key;
    };

    TParsedIniFile(QByteArray content, std::initializer_list<Name> parsed);

    std::int32_t readInteger(const QString &section, const QString &key,
                             std::int32_t defaultValue) const override;

private:
    struct ParsedKey
    {
        Name name;
        // The value as an integer; nothing when absent or not one.
        std::optional<std::int32_t> integer;
    };

    const ParsedKey *parsed(const QString &section, const QString &key) const;

    std::vector<ParsedKey> parsed_;
};
