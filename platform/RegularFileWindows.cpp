// Small regular files on Windows, where a settings file lives in a folder of the user's own
// and the system has no owner or mode bits for a rewrite to keep: a file marked read-only
// stays, everything else as on other systems.

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// One byte more than the limit is asked for, so a file that grew while it was looked at shows.
std::optional<QByteArray> ReadRegularFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(RegularFileSizeLimit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > RegularFileSizeLimit)
        return std::nullopt;
    return bytes;
}

namespace {

// The file a rewrite replaces: the path itself, or the final target of a link, which must
// then be an existing regular file.
std::optional<QString> targetOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && !info.isJunction())
        return path;
    const QFileInfo target(info.canonicalFilePath());
    if (!target.exists() || !target.isFile())
        return std::nullopt;
    return target.filePath();
}

} // namespace

bool RewriteRegularFile(const QString &path, const std::function<QByteArray(QByteArrayView)> &edit)
{
    const std::optional<QString> target = targetOf(path);
    if (!target)
        return false;
    const QFileInfo info(*target);
    QByteArray old;
    if (info.exists()) {
        if (!info.isFile() || !info.isWritable())
            return false;
        const std::optional<QByteArray> read = ReadRegularFile(*target);
        if (!read)
            return false;
        old = *read;
    }
    // A temporary file beside the old one, moved over it in one step on commit and removed
    // when anything fails; never written in place.
    QSaveFile file(*target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = edit(old);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
