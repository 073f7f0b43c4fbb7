#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    // Holds the descriptor in place of the one it held, which is closed.
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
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

// Why the system refused the step just taken.
QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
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

// What a file that is no regular one is, for the reason a write over it is refused.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

// The file a rewrite replaces: the path itself, or the final target of the user's own
// symbolic link, which must then exist.
struct Target
{
    QString path;
    bool throughLink = false;
};

FileRefusal findTarget(const QString &path, Target &target)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    target = { path };
    if (::lstat(native.constData(), &status) != 0)
        return errno == ENOENT ? FileRefusal() : systemReason();
    if (!S_ISLNK(status.st_mode))
        return std::nullopt;
    // Another user's link could make this program write wherever that user chose.
    if (status.st_uid != ::geteuid())
        return QStringLiteral("it is another user's symbolic link");
    char *const resolved = ::realpath(native.constData(), nullptr);
    if (!resolved) {
        return errno == ENOENT ? QStringLiteral("it is a symbolic link that leads to no file")
                               : systemReason();
    }
    target = { QFile::decodeName(resolved), true };
    std::free(resolved);
    return std::nullopt;
}

// Whether the system can give a file without a name one later: linking an open file in
// goes through its entry in /proc.
bool canNameAnonymousFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// The new file that takes the place of `name` in the directory, open for writing. Where the
// file system allows it, it has no name until it is put in place, so that a program killed
// before then leaves nothing behind; elsewhere it has a temporary name of its own beside
// `name`, removed again unless the file takes its place.
class Temporary
{
public:
    Temporary(int dir, QByteArray target)
        : dir_(dir)
        , target_(std::move(target))
    {
    }
    ~Temporary()
    {
        if (!name_.isEmpty())
            ::unlinkat(dir_, name_.constData(), 0);
    }
    Q_DISABLE_COPY_MOVE(Temporary)

    // Creates it with the mode, readable by the user alone while it stands for an old file
    // whose mode it takes later.
    FileRefusal create(mode_t mode)
    {
        if (canNameAnonymousFiles()) {
            fd_.reset(::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (fd_)
                return std::nullopt;
            // Refused by the file system (or the kernel), not by the directory's rights.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return systemReason();
        }
        return withName([&](const QByteArray &candidate) {
            fd_.reset(::openat(dir_, candidate.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            return bool(fd_);
        });
    }

    int fd() const { return fd_.get(); }

    // Puts it where `name` is: in the old file's place in one step when `replacing`, else
    // only while nothing has taken the name.
    FileRefusal putInPlace(bool replacing)
    {
        if (name_.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_.get());
            const auto linkAs = [&](const QByteArray &name) {
                return ::linkat(AT_FDCWD, self.constData(), dir_, name.constData(),
                                AT_SYMLINK_FOLLOW)
                    == 0;
            };
            if (!replacing)
                return linkAs(target_) ? FileRefusal() : systemReason();
            // The name the file holds between here and the rename is its only trace left
            // behind by a program killed in that moment.
            if (const FileRefusal refusal = withName(linkAs))
                return refusal;
        }
        if (::renameat(dir_, name_.constData(), dir_, target_.constData()) != 0)
            return systemReason();
        name_.clear();
        return std::nullopt;
    }

private:
    // Gives the file a temporary name with `make` (false when the name is taken or the
    // system refuses), trying new names while one is taken.
    template<typename Make> FileRefusal withName(Make make)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate
                = target_ + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            if (make(candidate)) {
                name_ = candidate;
                return std::nullopt;
            }
            if (errno != EEXIST)
                return systemReason();
        }
        return QStringLiteral("no temporary name is free beside it");
    }

    int dir_;
    QByteArray target_;
    Descriptor fd_ { -1 };
    // The temporary name, empty while it has none or once it has taken the target's place.
    QByteArray name_;
};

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

// Writes the bytes into a new file and puts it in place of `name` in the directory; `old` is
// the status of the file replaced, absent for a new one.
FileRefusal replace(int dir, const QByteArray &name, QByteArrayView bytes,
                    const std::optional<struct stat> &old)
{
    Temporary temporary(dir, name);
    // A new file gets the mode any new file of the user gets; an old one keeps its own,
    // and until it has it the content is the user's alone.
    if (const FileRefusal refusal = temporary.create(old ? 0600 : 0666))
        return refusal;
    if (!writeAll(temporary.fd(), bytes))
        return systemReason();
    if (old && !takeOwnerAndMode(temporary.fd(), *old))
        return QStringLiteral("its owner and mode cannot be kept");
    // Any fault of the writes shows here, before the old file is given up.
    if (::fsync(temporary.fd()) != 0)
        return systemReason();
    if (const FileRefusal refusal = temporary.putInPlace(old.has_value()))
        return refusal;
    // The new name itself reaches the disk with the directory; a failure here loses nothing.
    ::fsync(dir);
    return std::nullopt;
}

// Whether the write reads the old content, which must then be readable, for an edit.
enum class OldContent { Edited, Ignored };

FileRefusal rewrite(const QString &path, OldContent oldContent,
                    const std::function<QByteArray(QByteArrayView)> &edit)
{
    Target target;
    if (const FileRefusal refusal = findTarget(path, target))
        return refusal;
    // Every later step works in the directory opened here, so that no renamed directory
    // or swapped link on the way can send the write elsewhere.
    const QFileInfo info(target.path);
    const Descriptor dir(::open(QFile::encodeName(info.absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return systemReason();
    const QByteArray name = QFile::encodeName(info.fileName());

    struct stat status;
    if (::fstatat(dir.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return systemReason();
        if (target.throughLink)
            return QStringLiteral("it is a symbolic link that leads to no file");
        return replace(dir.get(), name, edit(QByteArrayView()), std::nullopt);
    }
    if (!S_ISREG(status.st_mode)) {
        return (target.throughLink ? QStringLiteral("it is a symbolic link to ")
                                   : QStringLiteral("it is "))
            + kindOf(status.st_mode);
    }
    // The rename could replace a file the user may not write to; a read-only file stays.
    if (::faccessat(dir.get(), name.constData(), W_OK, AT_EACCESS) != 0)
        return systemReason();
    if (oldContent == OldContent::Ignored)
        return replace(dir.get(), name, edit(QByteArrayView()), status);
    const Descriptor input(::openat(dir.get(), name.constData(), ReadFlags | O_NOFOLLOW));
    if (!input)
        return systemReason();
    const std::optional<QByteArray> old = readOpened(input.get(), status);
    if (!old)
        return QStringLiteral("it cannot be read as a file of at most 1 MB");
    return replace(dir.get(), name, edit(*old), status);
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

FileRefusal RewriteRegularFile(const QString &path,
                               const std::function<QByteArray(QByteArrayView)> &edit)
{
    return rewrite(path, OldContent::Edited, edit);
}

FileRefusal WriteRegularFile(const QString &path, QByteArrayView bytes)
{
    return rewrite(path, OldContent::Ignored, [&](QByteArrayView) { return bytes.toByteArray(); });
}
