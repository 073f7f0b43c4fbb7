#pragma once

// Files, FIFOs, devices and sockets of a test's own directory, and a snapshot of everything
// in it, to show that a refused write created, removed or changed nothing.

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// The user nobody, for files and links of another user.
inline constexpr uid_t Nobody = 65534;

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline void makeFifo(const QString &path)
{
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
}

// A character device like /dev/null, of the test's own; only the superuser makes one.
inline void makeDevice(const QString &path)
{
    QVERIFY(::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0);
}

// A Unix domain socket bound to the path, which stays when the socket is closed.
inline void makeSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(native.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    const bool bound
        = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    QVERIFY(bound);
}

// What an entry of a directory is: a regular file's bytes, a link's target, or its kind.
inline QByteArray entryState(const QFileInfo &entry)
{
    if (entry.isSymLink())
        return "<link to " + entry.symLinkTarget().toUtf8() + '>';
    if (entry.isDir())
        return "<dir>";
    // Anything else, a FIFO above all, is never opened.
    return entry.isFile() ? fileBytes(entry.filePath()) : "<special>";
}

// Every entry under the directory with its state.
inline QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        entries.insert(entry.filePath(), entryState(entry));
    }
    return entries;
}
