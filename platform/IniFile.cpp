#include "platform/IniFile.h"

#include "platform/Errors.h"
#include "platform/RegularFile.h"

#include <QByteArrayView>

#include <optional>

namespace {

// One line of an INI text as byte offsets: its content runs from start to end, and the
// next line starts behind the line end ("\n" or "\r\n"; none after an unterminated last
// line, where next equals end).
struct Line
{
    qsizetype start;
    qsizetype end;
    qsizetype next;
};

Line lineAt(QByteArrayView text, qsizetype start)
{
    const qsizetype newline = text.indexOf('\n', start);
    if (newline < 0)
        return { start, text.size(), text.size() };
    const qsizetype end = newline > start && text[newline - 1] == '\r' ? newline - 1 : newline;
    return { start, end, newline + 1 };
}

// What one line holds, names and value without their surrounding blanks. Blank lines,
// comments and lines that are neither a section nor a key hold nothing.
struct Entry
{
    enum Kind { Nothing, Section, Key } kind = Nothing;
    QByteArrayView name;
    QByteArrayView value;
};

Entry entryOf(QByteArrayView line)
{
    const QByteArrayView text = line.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        const qsizetype nameEnd = close < 0 ? text.size() : close;
        return { Entry::Section, text.sliced(1, nameEnd - 1).trimmed(), {} };
    }
    const qsizetype equals = text.indexOf('=');
    if (text.startsWith(';') || equals < 0)
        return {};
    return { Entry::Key, text.first(equals).trimmed(), text.sliced(equals + 1).trimmed() };
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key lies in an INI text: in the first section of that name, the first line of
// that key. Without the key, the section's last non-blank line (its header when it has no
// other) is where a new key goes.
struct KeyPlace
{
    std::optional<Line> sectionLastLine;
    std::optional<Line> keyLine;
    QByteArrayView value;
};

// Where the lines begin: behind a UTF-8 byte order mark, which editors put at the start
// of a file and which a rewrite keeps.
qsizetype bodyStart(QByteArrayView text)
{
    return text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

KeyPlace findKey(QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    KeyPlace place;
    for (Line line = lineAt(text, bodyStart(text)); line.start < text.size();
         line = lineAt(text, line.next)) {
        const QByteArrayView content = text.sliced(line.start, line.end - line.start);
        const Entry entry = entryOf(content);
        if (entry.kind == Entry::Section) {
            if (place.sectionLastLine)
                break;
            if (sameName(entry.name, section))
                place.sectionLastLine = line;
        } else if (place.sectionLastLine) {
            if (entry.kind == Entry::Key && sameName(entry.name, key)) {
                place.keyLine = line;
                place.value = entry.value;
                break;
            }
            if (!content.trimmed().isEmpty())
                place.sectionLastLine = line;
        }
    }
    return place;
}

std::optional<QString> valueOf(QByteArrayView text, const QString &section, const QString &key)
{
    const KeyPlace place = findKey(text, section.toUtf8(), key.toUtf8());
    if (!place.keyLine)
        return std::nullopt;
    return QString::fromUtf8(place.value);
}

QString valueIn(QByteArrayView text, const QString &section, const QString &key,
                const QString &defaultValue)
{
    return valueOf(text, section, key).value_or(defaultValue);
}

// The line end the text already uses; "\n" for a text that has none.
QByteArray lineEndOf(QByteArrayView text)
{
    const qsizetype newline = text.indexOf('\n');
    return newline > 0 && text[newline - 1] == '\r' ? QByteArrayLiteral("\r\n")
                                                    : QByteArrayLiteral("\n");
}

// The text with the key set to the value and every other line left as it was.
QByteArray withValue(QByteArray text, const QByteArray &section, const QByteArray &key,
                     const QByteArray &value)
{
    const QByteArray keyLine = key + '=' + value;
    const QByteArray lineEnd = lineEndOf(text);
    const KeyPlace place = findKey(text, section, key);
    if (place.keyLine)
        return text.replace(place.keyLine->start, place.keyLine->end - place.keyLine->start,
                            keyLine);
    QByteArray added = place.sectionLastLine ? keyLine + lineEnd
                                             : '[' + section + ']' + lineEnd + keyLine + lineEnd;
    const qsizetype at = place.sectionLastLine ? place.sectionLastLine->next : text.size();
    // Added lines end in a line end, and so must the line before them.
    if (at > bodyStart(text) && text[at - 1] != '\n')
        added.prepend(lineEnd);
    return text.insert(at, added);
}

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The value of a run of digits in the base, or nothing when the run is empty, holds
// anything but such digits, or exceeds the limit.
std::optional<std::int64_t> digitsValue(QStringView digits, int base, std::int64_t limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> hexValue(QStringView digits)
{
    const std::optional<std::int64_t> bits = digitsValue(digits, 16, UINT32_MAX);
    if (!bits)
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
}

// The integer a value text stands for, or nothing when it stands for none:
//   text    = blank* (decimal | hex)
//   decimal = ["+" | "-"] digit+           within -2147483648 .. 2147483647
//   hex     = ("$" | "x" | "X") hexdigit+   within 32 bits, read as that bit pattern
// with nothing after the digits. A text longer than two characters that starts with "0x"
// or "0X" has "$" in their place first. So "3", "+3", " 3", "$3", "x3" and "0x3" give 3,
// "$FFFFFFFF" gives -1; "3.0", "3 word", "0x", " 0x3", "-$3", "true" and "" give nothing.
std::optional<std::int32_t> integerOf(QStringView text)
{
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X")))
        return hexValue(text.sliced(2));
    while (text.startsWith(u' '))
        text = text.sliced(1);
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        return hexValue(text.sliced(1));
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    const std::int64_t limit = negative ? -std::int64_t { INT32_MIN } : INT32_MAX;
    const std::optional<std::int64_t> magnitude = digitsValue(text, 10, limit);
    if (!magnitude)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

} // namespace

std::int32_t TCustomIniFile::readInteger(const QString &section, const QString &key,
                                         std::int32_t defaultValue) const
{
    return integerOf(readString(section, key, QString())).value_or(defaultValue);
}

bool TCustomIniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TIniFile::TIniFile(QString path)
    : path_(std::move(path))
{
}

TIniFile TIniFile::unplaced(QString name)
{
    TIniFile file(std::move(name));
    file.placed_ = false;
    return file;
}

QByteArray TIniFile::content() const
{
    return placed_ ? ReadRegularFile(path_).value_or(QByteArray()) : QByteArray();
}

QString TIniFile::readString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    return valueIn(content(), section, key, defaultValue);
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Q_ASSERT(!(section + key + value).contains(u'\n'));
    const auto edit = [&](QByteArrayView old) {
        return withValue(old.toByteArray(), section.toUtf8(), key.toUtf8(), value.toUtf8());
    };
    if (!placed_ || RewriteRegularFile(path_, edit).has_value())
        throw EWriteError(path_);
}

void TIniFile::writeInteger(const QString &section, const QString &key, std::int32_t value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

TMemIniFile::TMemIniFile(QByteArray content)
    : content_(std::move(content))
{
}

QString TMemIniFile::readString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    return valueIn(content_, section, key, defaultValue);
}

TParsedIniFile::TParsedIniFile(QByteArray content, std::initializer_list<Name> parsed)
    : TMemIniFile(content)
{
    for (const Name &name : parsed) {
        const std::optional<QString> value = valueOf(content, name.section, name.key);
        parsed_.push_back({ name, integerOf(value.value_or(QString())) });
    }
}

std::int32_t TParsedIniFile::readInteger(const QString &section, const QString &key,
                                         std::int32_t defaultValue) const
{
    if (const ParsedKey *held = parsed(section, key))
        return held->integer.value_or(defaultValue);
    return TMemIniFile::readInteger(section, key, defaultValue);
}

const TParsedIniFile::ParsedKey *TParsedIniFile::parsed(const QString &section,
                                                        const QString &key) const
{
    const auto found = std::ranges::find_if(parsed_, [&](const ParsedKey &held) {
        return held.name.key == key && held.name.section == section;
    });
    return found == parsed_.end() ? nullptr : &*found;
}
