#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// Small regular files, such as a settings file or a picture, read and replaced safely where
// the directory may be shared with others (a program started in /tmp). Only a regular file is
// ever read from, opened without blocking, so a FIFO, a device or a directory at the path
// neither hangs the program nor feeds it without end; a file larger than SizeLimit is not
// read.

// The most bytes such a file may hold when it is read; a larger file counts as unreadable.
inline constexpr qsizetype RegularFileSizeLimit = qsizetype(1) << 20;

// The bytes of the file at the path (its final target when the path is a symbolic link);
// nothing when there is none, or when it is not a regular file, is larger than the limit
// or cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString &path);

// Why a file was left as it was, in a few words for a message that names the file (such as
// "it is a FIFO" or "Permission denied"); nothing when it was written.
using FileRefusal = std::optional<QString>;

// Replaces the content of the file at the path with what `edit` makes of its present
// content (the empty text when there is no file yet). The new content goes into a
// temporary file beside the old one, which takes the old file's owner and mode, reaches the
// disk and then takes its place in one step, so the file is at every moment either the old
// or the new one. The temporary has no name until just before that step where the file
// system allows it, so a program killed on the way leaves nothing behind. A symbolic link at
// the path is written through, and stays a link, only when it belongs to the user running
// the program and its final target is an existing regular file. The write is refused, having
// changed nothing and left no temporary file, when the file is unreadable, read-only or not
// a regular file (a directory, FIFO, device or socket is never replaced), the link is another
// user's or leads nowhere, the owner cannot be kept, or the system refuses a step.
FileRefusal RewriteRegularFile(const QString &path,
                               const std::function<QByteArray(QByteArrayView)> &edit);

// Replaces the file at the path with the bytes as RewriteRegularFile does, with the same
// refusals, except that an existing file need not be readable or within the size limit:
// its content is not read.
FileRefusal WriteRegularFile(const QString &path, QByteArrayView bytes);
