#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor, closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Q_DISABLE_COPY_MOVE(Descriptor)

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes it now, for a caller that must know whether the last write reached the disk.
    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Opening for reading never blocks (a FIFO without a writer) and never makes a terminal
// the controlling one.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What an opened regular file holds, with its status; nothing when it is no regular file,
// exceeds the size limit or fails to read. The status tells the size only as a hint: the
// file may grow while it is read.
std::optional<QByteArray> readOpened(int fd, struct stat &status)
{
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > RegularFileSizeLimit)
        return std::nullopt;
    // One byte more than the file claims, so the end shows at once; more only if it grows.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > RegularFileSizeLimit)
                return std::nullopt;
            bytes.resize(std::min(2 * size, RegularFileSizeLimit + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        size += got;
    }
    bytes.truncate(size);
    return bytes;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// The file a rewrite replaces: the path itself, or the final target of the user's own
// symbolic link, which must then exist.
struct Target
{
    QString path;
    bool throughLink = false;
};

std::optional<Target> targetOf(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return errno == ENOENT ? std::optional(Target { path }) : std::nullopt;
    if (!S_ISLNK(status.st_mode))
        return Target { path };
    // Another user's link could make this program write wherever that user chose.
    if (status.st_uid != ::geteuid())
        return std::nullopt;
    char *const resolved = ::realpath(native.constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    Target target { QFile::decodeName(resolved), true };
    std::free(resolved);
    return target;
}

// A temporary file of its own in the directory, created for writing and readable by the
// user alone until it takes the old file's mode.
struct Temporary
{
    int fd;
    QByteArray name;
};

std::optional<Temporary> createTemporary(int dir, const QByteArray &name, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate
            = name + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::openat(dir, candidate.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return Temporary { fd, candidate };
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// The temporary file takes the old one's owner and mode; the owner first, since changing
// it clears the set-user-ID and set-group-ID bits.
bool takeOwnerAndMode(int fd, const struct stat &old)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    const bool sameOwner = status.st_uid == old.st_uid && status.st_gid == old.st_gid;
    return (sameOwner || ::fchown(fd, old.st_uid, old.st_gid) == 0)
        && ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes the bytes into a temporary file beside `name` in the directory and renames it over
// `name`; `old` is the status of the file replaced, absent for a new one.
bool replace(int dir, const QByteArray &name, QByteArrayView bytes,
             const std::optional<struct stat> &old)
{
    // A new file gets the mode any new file of the user gets; an old one keeps its own,
    // and until it has it the content is the user's alone.
    const std::optional<Temporary> temporary = createTemporary(dir, name, old ? 0600 : 0666);
    if (!temporary)
        return false;
    Descriptor fd(temporary->fd);
    const bool replaced = writeAll(fd.get(), bytes) && (!old || takeOwnerAndMode(fd.get(), *old))
        && ::fsync(fd.get()) == 0 && fd.close()
        && ::renameat(dir, temporary->name.constData(), dir, name.constData()) == 0;
    if (!replaced) {
        ::unlinkat(dir, temporary->name.constData(), 0);
        return false;
    }
    // The rename itself reaches the disk with the directory; a failure here loses nothing.
    ::fsync(dir);
    return true;
}

} // namespace

std::optional<QByteArray> ReadRegularFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    // Checked before opening, so that no device is ever opened.
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const Descriptor fd(::open(native.constData(), ReadFlags));
    if (!fd)
        return std::nullopt;
    return readOpened(fd.get(), status);
}

bool RewriteRegularFile(const QString &path, const std::function<QByteArray(QByteArrayView)> &edit)
{
    const std::optional<Target> target = targetOf(path);
    if (!target)
        return false;
    // Every later step works in the directory opened here, so that no renamed directory
    // or swapped link on the way can send the write elsewhere.
    const QFileInfo info(target->path);
    const Descriptor dir(::open(QFile::encodeName(info.absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return false;
    const QByteArray name = QFile::encodeName(info.fileName());

    struct stat status;
    if (::fstatat(dir.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || target->throughLink)
            return false;
        return replace(dir.get(), name, edit(QByteArrayView()), std::nullopt);
    }
    // The rename could replace a file the user may not write to; a read-only file stays.
    if (!S_ISREG(status.st_mode) || ::faccessat(dir.get(), name.constData(), W_OK, AT_EACCESS) != 0)
        return false;
    const Descriptor input(::openat(dir.get(), name.constData(), ReadFlags | O_NOFOLLOW));
    if (!input)
        return false;
    const std::optional<QByteArray> old = readOpened(input.get(), status);
    return old && replace(dir.get(), name, edit(*old), status);
}

bool MakePrivateDirectory(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Each directory from the top down; one that is there already is no failure.
    for (qsizetype end = 1; end <= name.size(); ++end) {
        if (end < name.size() && name[end] != '/')
            continue;
        if (::mkdir(name.first(end).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat status;
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}
