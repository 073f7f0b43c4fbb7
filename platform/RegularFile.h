#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// Small regular files, such as a settings file, read and replaced safely where the directory
// may be shared with others (a program started in /tmp). Only a regular file is ever read
// from, opened without blocking, so a FIFO, a device or a directory at the path neither
// hangs the program nor feeds it without end; a file larger than SizeLimit is not read.

// The most bytes such a file may hold; a larger file counts as unreadable.
inline constexpr qsizetype RegularFileSizeLimit = qsizetype(1) << 20;

// The bytes of the file at the path (its final target when the path is a symbolic link);
// nothing when there is none, or when it is not a regular file, is larger than the limit
// or cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString &path);

// Replaces the content of the file at the path with what `edit` makes of its present
// content (the empty text when there is no file yet). The new content goes into a
// temporary file beside the old one, which takes the old file's owner and mode and then
// takes its place in one step, so the file is at every moment either the old or the new
// one. A symbolic link at the path is written through, and stays a link, only when it
// belongs to the user running the program and its final target is an existing regular
// file. Returns false, having changed nothing and left no temporary file, when the write
// is refused: the file is unreadable, read-only or not a regular file (a directory, FIFO, device or
// socket is never replaced), the link is another user's or leads nowhere, the owner cannot
// be kept, or the system refuses a step.
bool RewriteRegularFile(const QString &path, const std::function<QByteArray(QByteArrayView)> &edit);

// Makes the directory at the path, and each missing directory above it, with access for the
// user alone (mode 0700), as a program makes its folder in the user's configuration
// directory. Returns whether a directory is there now (an existing one, or a link to one, is
// taken as it is).
bool MakePrivateDirectory(const QString &path);
