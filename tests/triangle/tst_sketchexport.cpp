/*
 * Tests WriteSketchFile, which writes the triangle sketch as SVG or PNG according to the name's
 * ending. It returns an empty FileRefusal on success or the reason text on refusal. The picture
 * tests compare each written file with the corners that LayoutSketch gives the dialog's paint box,
 * multiplied by the scale. refusedWrite puts one awkward thing at the target path per row: a
 * directory, a FIFO, a device, a socket, several kinds of link, or a read-only file or folder. It
 * then requires the exact reason and an unchanged snapshot of the temporary folder. Other tests
 * check that a replacement keeps mode and owner, and that an unknown ending writes nothing.
 */
#include "support/FileTree.h"
#include "triangle/SketchExport.h"
#include "triangle/SketchGeometry.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

using Corners = std::array<QPoint, 3>;

// The corners of the outline as the dialog's paint box places them.
Corners paintBoxCorners(const SketchValues &values)
{
    // The result is dereferenced without a check. Only the first three outline points are used,
    // and the SVG test expects the polyline to return to the first of them.
    const auto layout = LayoutSketch(values, SketchBoxSize, {});
    return { layout->outline[0], layout->outline[1], layout->outline[2] };
}

// The outline colour both picture tests expect. In SVG it appears as stroke="#ff0000".
const QColor Red(255, 0, 0);

// What stands at the sketch's path when its write is refused.
enum class Refusal {
    PathIsDirectory,
    MissingDirectory,
    ReadOnlyDirectory,
    ReadOnlyFile,
    Fifo,
    Device,
    Socket,
    LinkToFifo,
    LinkToDevice,
    LinkToDirectory,
    DanglingLink,
    LinkLoop,
    OtherUsersLink,
};

} // namespace

// These registrations let SketchValues and Refusal be QTest data columns.
Q_DECLARE_METATYPE(SketchValues)
Q_DECLARE_METATYPE(Refusal)

class TestSketchExport : public QObject
{
    Q_OBJECT

private slots:
    void files_data()
    {
        QTest::addColumn<SketchValues>("values");
        QTest::addColumn<int>("scale");
        // DefaultSketch is what a cleared dialog draws.
        QTest::newRow("cleared dialog") << DefaultSketch() << 4;
        // Sides 3, 4 and 5 as the solver stores them: c, b and the angle A between them.
        QTest::newRow("3 4 5") << SketchValues { 5, 4, std::acos(0.8) } << 3;
    }

    // Every corner of the paint box's outline is red, enlarged `scale` times; the middle of
    // the triangle is the background.
    void png()
    {
        QFETCH(SketchValues, values);
        QFETCH(int, scale);
        QTemporaryDir dir;
        const QString path = dir.filePath("sketch.png");
        QCOMPARE(WriteSketchFile(values, scale, path), FileRefusal());
        const QImage image(path);
        // The whole picture grows with the scale. For the cleared dialog row it is four times the
        // paint box in each direction.
        QCOMPARE(image.size(), SketchBoxSize * scale);
        const Corners corners = paintBoxCorners(values);
        for (const QPoint &corner : corners)
            QCOMPARE(image.pixelColor(corner * scale), Red);
        // The mean of the three corners lies inside any non-flat triangle, so it must show the
        // background that the corner pixel (0, 0) shows.
        const QPoint middle = (corners[0] + corners[1] + corners[2]) / 3;
        QCOMPARE(image.pixelColor(middle * scale), image.pixelColor(0, 0));
        QVERIFY(image.pixelColor(0, 0) != Red);
    }
    void png_data() { files_data(); }

    // The outline is one polyline through the paint box's corners, scaled as a whole.
    void svg()
    {
        QFETCH(SketchValues, values);
        QFETCH(int, scale);
        QTemporaryDir dir;
        // The upper-case ending shows that the format is chosen whatever the case of ".svg".
        const QString path = dir.filePath("sketch.SVG");
        QCOMPARE(WriteSketchFile(values, scale, path), FileRefusal());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        const QSize size = SketchBoxSize * scale;
        QVERIFY(svg.contains(
            QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toUtf8()));
        const Corners c = paintBoxCorners(values);
        // %1 and %2 appear twice, so the first corner closes the outline. Each pair is followed by
        // a space, including the last one.
        const QString points = QStringLiteral("points=\"%1,%2 %3,%4 %5,%6 %1,%2 \"")
                                   .arg(c[0].x())
                                   .arg(c[0].y())
                                   .arg(c[1].x())
                                   .arg(c[1].y())
                                   .arg(c[2].x())
                                   .arg(c[2].y());
        const qsizetype polyline = svg.indexOf(points.toUtf8());
        // On failure, the whole written SVG is printed for inspection.
        QVERIFY2(polyline > 0, svg.constData());
        // The nearest group opened before the polyline holds its attributes. The stroke and a
        // uniform matrix scale must appear between that group's start and the polyline, so the
        // points stay in paint box units.
        const qsizetype group = svg.lastIndexOf("<g ", polyline);
        const QByteArray groupHead = svg.mid(group, polyline - group);
        QVERIFY(groupHead.contains("stroke=\"#ff0000\""));
        QVERIFY(groupHead.contains(
            QStringLiteral("transform=\"matrix(%1,0,0,%1,0,0)\"").arg(scale).toUtf8()));
    }
    void svg_data() { files_data(); }

    void defaultCornersAreThePaintBoxes()
    {
        // These are the corners that drawsTheDefaultSketch in the dialog test checks on screen.
        QCOMPARE(paintBoxCorners(DefaultSketch()),
                 (Corners { QPoint(32, 109), QPoint(135, 109), QPoint(84, 19) }));
    }

    void refusedWrite_data()
    {
        // Each row names what refusedWrite sets up and the exact reason text that WriteSketchFile
        // must return.
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("path is a directory") << Refusal::PathIsDirectory << "it is a directory";
        QTest::newRow("missing directory")
            << Refusal::MissingDirectory << "No such file or directory";
        QTest::newRow("read-only directory") << Refusal::ReadOnlyDirectory << "Permission denied";
        QTest::newRow("read-only file") << Refusal::ReadOnlyFile << "Permission denied";
        // Each of these used to be replaced by a regular file holding the picture.
        QTest::newRow("FIFO") << Refusal::Fifo << "it is a FIFO";
        QTest::newRow("device") << Refusal::Device << "it is a device";
        QTest::newRow("socket") << Refusal::Socket << "it is a socket";
        QTest::newRow("link to a FIFO") << Refusal::LinkToFifo << "it is a symbolic link to a FIFO";
        QTest::newRow("link to a device")
            << Refusal::LinkToDevice << "it is a symbolic link to a device";
        QTest::newRow("link to a directory")
            << Refusal::LinkToDirectory << "it is a symbolic link to a directory";
        // A write used to create the link's target.
        QTest::newRow("dangling link")
            << Refusal::DanglingLink << "it is a symbolic link that leads to no file";
        // The reason text comes from the system for a link that resolves to itself.
        QTest::newRow("link loop") << Refusal::LinkLoop << "Too many levels of symbolic links";
        // In a directory others can write to, their link would choose what is written.
        QTest::newRow("another user's link")
            << Refusal::OtherUsersLink << "it is another user's symbolic link";
    }

    // A refused write says why and leaves everything as it was.
    void refusedWrite()
    {
        QFETCH(Refusal, refusal);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Links are made with the relative target "sub", so they resolve inside the temporary
        // folder next to path.
        const QString sub = dir.filePath(QStringLiteral("sub"));
        QString path = dir.filePath(QStringLiteral("sketch.svg"));
        const QByteArray old = "<svg>the old sketch</svg>";
        // A file or folder whose permissions are narrowed for the write only.
        std::optional<QString> readOnly;
        switch (refusal) {
        case Refusal::PathIsDirectory:
            // The file inside lets the snapshot show that the directory's content is not
            // disturbed.
            QVERIFY(QDir().mkdir(path));
            writeBytes(path + QStringLiteral("/inside"), old);
            break;
        case Refusal::MissingDirectory:
            // The folder "missing" is never created.
            path = dir.filePath(QStringLiteral("missing/sketch.svg"));
            break;
        case Refusal::ReadOnlyDirectory:
            QVERIFY(QDir().mkdir(sub));
            path = sub + QStringLiteral("/sketch.svg");
            writeBytes(path, old);
            readOnly = sub;
            break;
        case Refusal::ReadOnlyFile:
            writeBytes(path, old);
            readOnly = path;
            break;
        case Refusal::Fifo:
            makeFifo(path);
            break;
        case Refusal::Device:
        case Refusal::LinkToDevice:
            if (::geteuid() != 0)
                QSKIP("Only the superuser makes a device");
            // For the link row, the device is made at sub and path becomes a link to it.
            makeDevice(refusal == Refusal::Device ? path : sub);
            if (refusal == Refusal::LinkToDevice)
                QVERIFY(QFile::link(QStringLiteral("sub"), path));
            break;
        case Refusal::Socket:
            makeSocket(path);
            break;
        case Refusal::LinkToFifo:
            makeFifo(sub);
            QVERIFY(QFile::link(QStringLiteral("sub"), path));
            break;
        case Refusal::LinkToDirectory:
            QVERIFY(QDir().mkdir(sub));
            writeBytes(sub + QStringLiteral("/inside"), old);
            QVERIFY(QFile::link(QStringLiteral("sub"), path));
            break;
        case Refusal::DanglingLink:
            QVERIFY(QFile::link(QStringLiteral("missing.svg"), path));
            break;
        case Refusal::LinkLoop:
            // A link named sketch.svg pointing at sketch.svg, so resolving it never ends.
            QVERIFY(QFile::link(QStringLiteral("sketch.svg"), path));
            break;
        case Refusal::OtherUsersLink:
            if (::geteuid() != 0)
                QSKIP("Only the superuser makes a link of another user");
            // Here the link reaches an ordinary file. Only the link's owner, set by lchown on the
            // link itself and not on its target, makes this write refused.
            writeBytes(sub, old);
            QVERIFY(QFile::link(QStringLiteral("sub"), path));
            QVERIFY(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
            break;
        }
        // The superuser ignores permission bits, so the read-only rows could not refuse. The skip
        // comes after setup and before anything is narrowed.
        if (readOnly && ::geteuid() == 0)
            QSKIP("Permissions do not stop the superuser");
        // The snapshot taken before the write must equal the one taken after, so the refusal may
        // not create, remove or alter anything.
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        const QFile::Permissions original
            = readOnly ? QFile::permissions(*readOnly) : QFile::Permissions();
        if (readOnly)
            QVERIFY(QFile::setPermissions(*readOnly, QFile::ReadOwner | QFile::ExeOwner));

        const FileRefusal refused = WriteSketchFile(DefaultSketch(), 1, path);

        // The permissions are restored before any comparison, because a failing QCOMPARE returns
        // at once and would otherwise leave a narrowed entry behind.
        if (readOnly)
            QVERIFY(QFile::setPermissions(*readOnly, original));
        QCOMPARE(refused, std::optional(reason));
        QCOMPARE(snapshot(dir.path()), before);
    }

    // A sketch written over an existing one, or through the user's own link, keeps the old
    // file's owner and mode (the superuser used to make another user's sketch its own) and
    // leaves the link a link and nothing else behind.
    void replacesAndKeepsOwnerAndMode_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("file") << false;
        QTest::newRow("the user's own link") << true;
    }

    void replacesAndKeepsOwnerAndMode()
    {
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sketch.png"));
        // With a link, the picture must land in real.png while path stays a link to it. Otherwise
        // the two are the same file.
        const QString real = throughLink ? dir.filePath(QStringLiteral("real.png")) : path;
        writeBytes(real, "old");
        QVERIFY(
            QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Only the superuser can give the file another owner. Other users check the mode only.
        const bool otherOwner = ::geteuid() == 0;
        if (otherOwner)
            QVERIFY(::chown(QFile::encodeName(real).constData(), Nobody, Nobody) == 0);
        if (throughLink)
            QVERIFY(QFile::link(QStringLiteral("real.png"), path));

        QCOMPARE(WriteSketchFile(DefaultSketch(), 1, path), FileRefusal());

        // The size shows that the new picture replaced the old bytes in the real file.
        QCOMPARE(QImage(real).size(), SketchBoxSize);
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        // Only the real file and, if used, the link may remain, with no temporary file left beside
        // them.
        QCOMPARE(snapshot(dir.path()).size(), throughLink ? 2 : 1);
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(real).constData(), &status) == 0);
        // 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky bits.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        if (otherOwner) {
            QCOMPARE(status.st_uid, Nobody);
            // Nobody is compared as a group id too, since the chown above gave both ids the same
            // value.
            QCOMPARE(status.st_gid, gid_t(Nobody));
        }
    }

    void refusesWhatItCannotWrite()
    {
        QTemporaryDir dir;
        QCOMPARE(WriteSketchFile(DefaultSketch(), 1, dir.filePath("sketch.jpg")),
                 std::optional(QStringLiteral("the name does not end in .svg or .png")));
        // A refused name leaves no file at all.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_MAIN(TestSketchExport)
#include "tst_sketchexport.moc"
