// The sketch file of `--sketch FILE`: whatever stands at its path (nothing, a regular file of
// any mode, a FIFO, a directory, a socket, or a symbolic link of the user or of another user
// to any of these, to nothing or to itself), any sketch values, then one write.
//  - A path never replaces a non-regular file: a write that stands on a FIFO, a directory or
//    a socket, or on a link that is another user's or leads to no regular file, is refused.
//  - A refused write leaves every entry of the directory as it was.
//  - A write replaces only the final target, with the picture, keeps its mode, and leaves
//    every other entry as it was and nothing else behind.

#include "Property.h"
#include "triangle/SketchExport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What stands at a path.
enum class Kind {
    Nothing,
    Regular,
    Fifo,
    Directory,
    Socket,
    Link,
    LinkOfOther,
    kMaxValue = LinkOfOther
};

// The user nobody, owner of another user's link.
constexpr uid_t Nobody = 65534;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

void makeSocket(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    Require(size_t(name.size()) < sizeof address.sun_path, "the socket's path fits");
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound
        = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    Require(bound, "the harness makes its socket");
}

// Makes the entry `name` of the directory of that kind; a link leads to `next`.
void make(const QString &dir, const QString &name, Kind kind, mode_t mode, const QString &next)
{
    const QString path = dir + u'/' + name;
    switch (kind) {
    case Kind::Nothing:
        return;
    case Kind::Regular: {
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly) && file.write("old") == 3,
                "the harness writes its file");
        file.close();
        Require(::chmod(native(path).constData(), mode) == 0, "the harness sets the mode");
        return;
    }
    case Kind::Fifo:
        Require(::mkfifo(native(path).constData(), 0600) == 0, "the harness makes its FIFO");
        return;
    case Kind::Directory:
        Require(QDir(dir).mkdir(name), "the harness makes its directory");
        return;
    case Kind::Socket:
        makeSocket(path);
        return;
    case Kind::Link:
    case Kind::LinkOfOther:
        Require(::symlink(native(next).constData(), native(path).constData()) == 0,
                "the harness makes its link");
        if (kind == Kind::LinkOfOther)
            Require(::lchown(native(path).constData(), Nobody, Nobody) == 0,
                    "the harness gives its link to another user");
        return;
    }
}

// Every entry with its kind, mode and, for a regular file, its bytes; a link with its target.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status;
        Require(::lstat(native(path).constData(), &status) == 0, "an entry can be looked at");
        QByteArray state = QByteArray::number(status.st_mode, 8) + ' ';
        if (S_ISLNK(status.st_mode)) {
            state += QFile::symLinkTarget(path).toUtf8();
        } else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            // A file of mode 0 is read by the superuser alone; its bytes then go unchecked.
            if (file.open(QIODevice::ReadOnly))
                state += file.readAll();
        }
        entries.insert(path, state);
    }
    return entries;
}

// The regular file a write may replace: the path itself, or the final target of the user's
// own chain of links; nothing when the path stands on anything else.
std::optional<QString> writableTarget(const QString &path)
{
    struct stat status;
    if (::lstat(native(path).constData(), &status) != 0)
        return path;
    if (S_ISREG(status.st_mode))
        return path;
    if (!S_ISLNK(status.st_mode) || status.st_uid != ::geteuid())
        return std::nullopt;
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || ::stat(native(target).constData(), &status) != 0
        || !S_ISREG(status.st_mode))
        return std::nullopt;
    return target;
}

} // namespace

// The font library keeps a few blocks of its own that it frees only with the application,
// which lives to the end here.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the toolkit's own globals may already be gone.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    // Every write syncs the new file to its disk: in memory that costs nothing.
    static QTemporaryDir base(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/planimar-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/planimar-fuzz-XXXXXX"));
    const QString dir = base.filePath(QStringLiteral("d"));
    QDir(dir).removeRecursively();
    Require(QDir().mkdir(dir), "the harness makes its directory");

    FuzzedDataProvider input(data, size);
    const QString name
        = input.ConsumeBool() ? QStringLiteral("sketch.svg") : QStringLiteral("sketch.PNG");
    const Kind atPath = input.ConsumeEnum<Kind>();
    const mode_t mode = input.ConsumeIntegralInRange<mode_t>(0, 07777);
    // A link leads to the second entry, which may be a link to the third, which may be a
    // link back to the path.
    const Kind second = input.ConsumeEnum<Kind>();
    const Kind third = input.ConsumeEnum<Kind>();
    const SketchValues values { input.ConsumeFloatingPoint<double>(),
                                input.ConsumeFloatingPoint<double>(),
                                input.ConsumeFloatingPoint<double>() };
    if (::geteuid() != 0 && (atPath == Kind::LinkOfOther || second == Kind::LinkOfOther))
        return -1;
    make(dir, QStringLiteral("third"), third == Kind::LinkOfOther ? Kind::Link : third, mode, name);
    make(dir, QStringLiteral("second"), second, mode, QStringLiteral("third"));
    make(dir, name, atPath, mode, QStringLiteral("second"));
    const QString path = dir + u'/' + name;

    const std::optional<QString> target = writableTarget(path);
    const QMap<QString, QByteArray> before = snapshot(dir);
    const FileRefusal refusal = WriteSketchFile(values, 1, path);
    QMap<QString, QByteArray> after = snapshot(dir);

    if (!target) {
        Require(refusal.has_value(), "a path on anything but a regular file is refused");
        Require(after == before, "a refused write leaves everything as it was");
        return 0;
    }
    if (refusal) {
        // Only a file the user may not write to is refused, which stops no superuser.
        Require(::geteuid() != 0, "the superuser's write over a regular file is made");
        Require(after == before, "a refused write leaves everything as it was");
        return 0;
    }
    struct stat status;
    Require(::lstat(native(*target).constData(), &status) == 0 && S_ISREG(status.st_mode),
            "the written file is a regular file");
    if (before.contains(*target))
        Require((status.st_mode & 07777) == mode, "the replaced file keeps its mode");
    QFile file(*target);
    const QByteArray picture = file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
    Require(picture.startsWith("<?xml") || picture.startsWith("\x89PNG"),
            "the file holds the picture");
    after.remove(*target);
    QMap<QString, QByteArray> others = before;
    others.remove(*target);
    Require(after == others, "a write changes nothing but its file and leaves nothing behind");
    return 0;
}
