// Planimar.ini: any file content, then one write of a key as the rounding options dialog
// writes it.
//  - Reading the key back gives the value written, and the keys not written read as before;
//    only a file beyond the size limit refuses the write, and is then left as it was.
//  - The new file is the old one with at most the written key's line changed and at most
//    three line ends added (one closing an unterminated last line, a section, a key): every
//    other line is kept byte for byte and nothing is cut off.
//  - Nothing but the file is left in its directory.

#include "Property.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>

namespace {

const std::array<QString, 2> Sections = { QStringLiteral("ReshTreugol"), QStringLiteral("Other") };
const std::array<QString, 2> Keys = { QStringLiteral("MinToch"), QStringLiteral("RoundTo") };

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), "the written file can be read");
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
            "the harness writes its file");
}

// Whether the line of the text around the position holds the key, as a reader would take it.
bool isLineOfKey(const QByteArray &text, qsizetype position, const QString &key)
{
    const qsizetype start = text.lastIndexOf('\n', position) + 1;
    const qsizetype newline = text.indexOf('\n', position);
    const QByteArray line = text.mid(start, newline < 0 ? -1 : newline - start).trimmed();
    const qsizetype equals = line.indexOf('=');
    return equals >= 0
        && line.left(equals).trimmed().compare(key.toUtf8(), Qt::CaseInsensitive) == 0;
}

void checkKept(const QByteArray &old, const QByteArray &now, const QString &key)
{
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(old.size(), now.size());
    while (prefix < shorter && old[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (prefix + suffix < shorter
           && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const QByteArray removed = old.mid(prefix, old.size() - prefix - suffix);
    const QByteArray added = now.mid(prefix, now.size() - prefix - suffix);
    Require(!removed.contains('\n'), "a write changes no line but its key's");
    Require(removed.isEmpty() || isLineOfKey(old, prefix, key), "the changed line is the key's");
    Require(added.count('\n') <= 3, "a write adds at most a line end, a section and a key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    // Every write syncs the new file to its disk: in memory that costs nothing.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/planimar-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/planimar-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("Planimar.ini"));

    FuzzedDataProvider input(data, size);
    const QString &section = Sections[input.ConsumeIntegralInRange(0, 1)];
    const int keyIndex = input.ConsumeIntegralInRange(0, 1);
    const QString &key = Keys[keyIndex];
    const QString &otherKey = Keys[1 - keyIndex];
    const QString &otherSection = Sections[section == Sections[0] ? 1 : 0];
    const bool asBool = input.ConsumeBool();
    const std::int32_t value = input.ConsumeIntegral<std::int32_t>();
    const std::string content = input.ConsumeRemainingBytesAsString();
    const QByteArray old(content.data(), qsizetype(content.size()));
    writeBytes(path, old);

    TIniFile ini(path);
    const QString otherKeyBefore = ini.readString(section, otherKey, QStringLiteral("?"));
    const QString otherSectionBefore = ini.readString(otherSection, key, QStringLiteral("?"));
    try {
        if (asBool) {
            ini.writeBool(section, key, value != 0);
            Require(ini.readBool(section, key, value == 0) == (value != 0),
                    "a boolean reads back");
        } else {
            ini.writeInteger(section, key, value);
            Require(ini.readInteger(section, key, ~value) == value, "an integer reads back");
        }
    } catch (const EWriteError &) {
        Require(old.size() > RegularFileSizeLimit, "only a file beyond the limit is refused");
        Require(fileBytes(path) == old, "a refused write leaves the file as it was");
        return 0;
    }
    Require(ini.readString(section, otherKey, QStringLiteral("?")) == otherKeyBefore,
            "the other key reads as before");
    Require(ini.readString(otherSection, key, QStringLiteral("?")) == otherSectionBefore,
            "the other section reads as before");

    checkKept(old, fileBytes(path), key);
    Require(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                == QStringList { QStringLiteral("Planimar.ini") },
            "the write leaves no other file");
    return 0;
}
