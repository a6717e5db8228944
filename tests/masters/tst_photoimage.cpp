// Pictures without a window (files, frame, edits, undo) and the photo dialog that drives them.

#include "masters/ui/frmambilfoto.h"
#include "shell/core/inifile.h"
#include "shell/ui/formwidgets.h"
#include "masters/core/photoimage.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using photo::PhotoImage;

namespace {

// A small picture whose every pixel differs from the others.
QImage pattern(int width = 5, int height = 4)
{
    // qRgb keeps only the low eight bits of each channel, so larger sizes wrap around instead of
    // failing: column 7 gives red 290, stored as 34.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 * x + 10, 50 * y + 20, (7 * x + 11 * y) % 256));
    }
    return image;
}

QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Two pixels side by side: red on the left, blue on the right.
QImage redBlue()
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    return image;
}

// Colours are compared through pixel(), so the two images may differ in storage format. Alpha
// counts as well. Two null images have equal sizes and no pixels, and so pass as the same.
bool samePixels(const QImage &a, const QImage &b)
{
    // The sizes must agree before the loops run, because b is read with the coordinates of a and
    // could otherwise be asked for a pixel outside it.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

QRgb white() { return qRgb(255, 255, 255); }

// Each colour channel within `tolerance` (JPEG is lossy).
bool near(QRgb a, QRgb b, int tolerance)
{
    // The channels are subtracted as ints, so a darker second colour gives a negative difference
    // and not a wrapped one. Alpha takes no part.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, that
// partner fills a table first and the test runs once for every row of it, on fresh local objects.
class TestPhotoImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- The frame -----------------------------------------------------------------------

    void fitIntoFrame_data()
    {
        // QFETCH finds a column by its name and type, so the names here must match the variables
        // in fitIntoFrame() exactly.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("drawn");
        const QSize photoFrame = photo::EmployeeFrame;
        // The width decides here: 100 x 100 grows to 150 x 150, and the 50 rows left of the
        // frame's 200 are split into 25 above and 25 below.
        QTest::newRow("square") << QSize(100, 100) << photoFrame << QRect(0, 25, 150, 150);
        QTest::newRow("wide") << QSize(300, 100) << photoFrame << QRect(0, 75, 150, 50);
        // A picture higher than it is wide takes the full height. 100 * 200 / 300 is 66 after
        // cutting the fraction, and (150 - 66) / 2 puts it at x = 42.
        QTest::newRow("high") << QSize(100, 300) << photoFrame << QRect(42, 0, 66, 200);
        QTest::newRow("frame-sized") << QSize(150, 200) << photoFrame << QRect(0, 0, 150, 200);
        // A picture a little less high than the frame's proportion runs over its sides.
        QTest::newRow("almost square, higher") << QSize(100, 130) << photoFrame << QRect(-1, 0, 153, 200);
        // 150 * 3 / 7 is 64.28, cut to 64 rows, which leaves (200 - 64) / 2 = 68 above. Rounding
        // up would move both numbers.
        QTest::newRow("odd height cut off") << QSize(7, 3) << photoFrame << QRect(0, 68, 150, 64);
        // The frame is a parameter, not a constant: 200 x 100 becomes 180 x 90 here, and the odd
        // rest of 123 rows gives 61 above.
        QTest::newRow("logo frame") << QSize(200, 100) << QSize(180, 213) << QRect(0, 61, 180, 90);
    }
    void fitIntoFrame()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, frame);
        QFETCH(QRect, drawn);
        // The computed rectangle is checked before the painted image, since the pixel probes below
        // take their positions from it.
        QCOMPARE(photo::fittedRect(picture, frame), drawn);

        const QImage out = photo::fitIntoFrame(solid(picture.width(), picture.height(), Qt::red), frame);
        QCOMPARE(out.size(), frame);
        // A rectangle that runs over the sides is cut to the frame before probing. For "almost
        // square, higher" (-1, 0, 153, 200) becomes (0, 0, 150, 200), so no pixel outside the
        // image is asked for.
        const QRect inside = drawn & out.rect();
        for (const QPoint &p : {inside.topLeft(), inside.bottomRight(), inside.center()})
            QCOMPARE(out.pixel(p), qRgb(255, 0, 0));
        // Around the picture the frame stays white.
        if (inside.top() > 0)
            QCOMPARE(out.pixel(inside.left(), inside.top() - 1), white());
        // QRect::bottom() is the last row inside the rectangle, so the margin starts one row
        // lower, and there is a margin only when that row is above the frame's last one.
        if (inside.bottom() < frame.height() - 1)
            QCOMPARE(out.pixel(inside.left(), inside.bottom() + 1), white());
        if (inside.left() > 0)
            QCOMPARE(out.pixel(inside.left() - 1, inside.top()), white());
    }

    void noPictureGivesTheWhiteFrame()
    {
        // A null picture is valid input and still yields a frame of full size. The probe at (75,
        // 100) is the middle, where a picture would have been drawn.
        const QImage out = photo::fitIntoFrame(QImage(), photo::EmployeeFrame);
        QCOMPARE(out.size(), photo::EmployeeFrame);
        QCOMPARE(out.pixel(75, 100), white());
    }

    // --- Edits ---------------------------------------------------------------------------

    void cropKeepsThePixelsOfTheSelection_data()
    {
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<QRect>("kept");   // empty: nothing changes
        QTest::newRow("inside") << QRect(1, 1, 2, 2) << QRect(1, 1, 2, 2);
        // The selection is cut to the picture: from (3, 2) a 5 x 4 image has only columns 3 to 4
        // and rows 2 to 3 left, hence 2 x 2.
        QTest::newRow("over the edge") << QRect(3, 2, 168, 200) << QRect(3, 2, 2, 2);
        // The first selection offered is larger than this small picture, so the whole picture is
        // kept. It still counts as an edit and adds an undo step.
        QTest::newRow("initial selection") << PhotoImage::initialSelection() << QRect(0, 0, 5, 4);
        QTest::newRow("outside") << QRect(10, 10, 5, 5) << QRect();
    }
    void cropKeepsThePixelsOfTheSelection()
    {
        QFETCH(QRect, selection);
        QFETCH(QRect, kept);
        PhotoImage p;
        p.setImage(pattern());
        p.crop(selection);
        // A selection that misses the picture must not leave an empty image behind. It changes
        // nothing and adds no step, so a later undo does not spend itself on an edit that had no
        // effect.
        if (kept.isEmpty()) {
            QVERIFY(samePixels(p.image(), pattern()));
            QCOMPARE(p.undoSteps(), 0);
            return;
        }
        QVERIFY(samePixels(p.image(), pattern().copy(kept)));
        QCOMPARE(p.undoSteps(), 1);
    }

    void greyGivesEveryPixelItsGreyValue()
    {
        PhotoImage p;
        p.setImage(pattern());
        p.toGrey();
        // The source is built anew because toGrey() has already replaced the pixels held by p.
        const QImage before = pattern();
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                // qGray weighs the channels as (11 r + 16 g + 5 b) / 32, so a plain average of the
                // three would fail here.
                const int g = qGray(before.pixel(x, y));
                QCOMPARE(p.image().pixel(x, y), qRgb(g, g, g));
            }
        }
    }

    void rotateTurnsClockwise_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("blue");
        // Turning clockwise by a quarter brings the left end to the top, so red is above blue. A
        // turn the other way would swap the two points.
        QTest::newRow("quarter") << 90 << QSize(1, 2) << QPoint(0, 0) << QPoint(0, 1);
        QTest::newRow("half") << 180 << QSize(2, 1) << QPoint(1, 0) << QPoint(0, 0);
        QTest::newRow("quarter back") << -90 << QSize(1, 2) << QPoint(0, 1) << QPoint(0, 0);
        // Three quarters clockwise must end exactly where a quarter back does, so this row repeats
        // the expectations of the -90 row.
        QTest::newRow("three quarters") << 270 << QSize(1, 2) << QPoint(0, 1) << QPoint(0, 0);
        QTest::newRow("none") << 0 << QSize(2, 1) << QPoint(0, 0) << QPoint(1, 0);
    }
    void rotateTurnsClockwise()
    {
        QFETCH(int, degrees);
        QFETCH(QSize, size);
        QFETCH(QPoint, red);
        QFETCH(QPoint, blue);
        PhotoImage p;
        p.setImage(redBlue());
        p.rotate(degrees);
        QCOMPARE(p.image().size(), size);
        QCOMPARE(p.image().pixel(red), qRgb(255, 0, 0));
        QCOMPARE(p.image().pixel(blue), qRgb(0, 0, 255));
    }

    void slantedTurnFillsTheCornersWithWhite()
    {
        PhotoImage p;
        p.setImage(solid(40, 40, Qt::black));
        p.rotate(45);
        // The image grows to hold the turned square: the diagonal of 40 x 40 is about 56.6. If the
        // size stayed at 40 the corners of the picture would be lost.
        QVERIFY(p.image().width() > 50);
        // The new corners must be filled with real white. Leaving them transparent would also
        // bring back an alpha channel that setImage() removes.
        QVERIFY(!p.image().hasAlphaChannel());
        QCOMPARE(p.image().pixel(0, 0), white());
        QCOMPARE(p.image().pixel(p.image().width() / 2, p.image().height() / 2), qRgb(0, 0, 0));
    }

    void contrast_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<QRgb>("dark");    // what qRgb(100, 120, 140) becomes
        QTest::addColumn<QRgb>("light");   // what qRgb(150, 200, 129) becomes
        QTest::newRow("none") << 0 << qRgb(100, 120, 140) << qRgb(150, 200, 129);
        // At 100 each channel goes to an end of the range, depending on its side of the middle:
        // 100 and 120 drop to 0, while 140 and even 129 rise to 255.
        QTest::newRow("full") << 100 << qRgb(0, 0, 255) << qRgb(255, 255, 255);
        QTest::newRow("beyond full is full") << 250 << qRgb(0, 0, 255) << qRgb(255, 255, 255);
        // At -100 the distance from the middle shrinks to nothing, so every channel becomes 128
        // whatever it was before.
        QTest::newRow("none left") << -100 << qRgb(128, 128, 128) << qRgb(128, 128, 128);
        QTest::newRow("below none left") << -300 << qRgb(128, 128, 128) << qRgb(128, 128, 128);
        // At -50 the distance from 128 shrinks to a third, not to a half: 100 lies 28 below and
        // ends about 9 below, at 119, while 200 lies 72 above and ends 24 above, at 152.
        QTest::newRow("half less") << -50 << qRgb(119, 125, 132) << qRgb(135, 152, 128);
    }
    void contrast()
    {
        QFETCH(int, amount);
        QFETCH(QRgb, dark);
        QFETCH(QRgb, light);
        QImage two(2, 1, QImage::Format_RGB32);
        two.setPixel(0, 0, qRgb(100, 120, 140));
        two.setPixel(1, 0, qRgb(150, 200, 129));
        PhotoImage p;
        p.setImage(two);
        p.contrast(amount);
        // One step of difference per channel is allowed for rounding. On failure the message shows
        // the actual pixel in hex, with alpha in front.
        QVERIFY2(near(p.image().pixel(0, 0), dark, 1), qPrintable(QString::number(p.image().pixel(0, 0), 16)));
        QVERIFY2(near(p.image().pixel(1, 0), light, 1), qPrintable(QString::number(p.image().pixel(1, 0), 16)));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("contrast");
        // An empty field and a lone minus are states a user passes through while typing, so both
        // read as 0 and not as an error.
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("minus alone") << "-" << 0 << 0;
        QTest::newRow("plain") << "45" << 45 << 45;
        QTest::newRow("negative") << "-30" << -30 << -30;
        // The same text is read by two rules: an angle is taken as it stands, while a contrast is
        // held between -100 and 100.
        QTest::newRow("contrast over") << "250" << 250 << 100;
        QTest::newRow("contrast under") << "-300" << -300 << -100;
    }
    void entries()
    {
        QFETCH(QString, text);
        QFETCH(int, angle);
        QFETCH(int, contrast);
        QCOMPARE(PhotoImage::angleEntry(text), angle);
        QCOMPARE(PhotoImage::contrastEntry(text), contrast);
    }

    void undoGoesBackOneEditAtATime()
    {
        PhotoImage p;
        p.setImage(pattern());
        // Setting a picture is the starting point and not an edit, so there is nothing to go back
        // to and undo() reports false.
        QVERIFY(!p.undo());
        p.crop(QRect(0, 0, 3, 3));
        // This copy is a value of its own: QImage shares its pixels only until one side changes,
        // so the grey and turn edits below do not reach it.
        const QImage cropped = p.image();
        p.toGrey();
        p.rotate(90);
        QCOMPARE(p.undoSteps(), 3);
        QVERIFY(p.undo());
        QCOMPARE(p.image().size(), QSize(3, 3));
        QVERIFY(p.undo());
        QVERIFY(samePixels(p.image(), cropped));
        QVERIFY(p.undo());
        QVERIFY(samePixels(p.image(), pattern()));
        // Three edits allow three undos. The next one returns false and leaves the first picture
        // in place.
        QVERIFY(!p.undo());

        // The steps are kept for the last ten edits; a new picture drops them.
        for (int i = 0; i < 12; ++i)
            p.rotate(90);
        // Twelve turns were made from an empty history, so the two oldest steps have been dropped
        // and only ten can be taken back.
        QCOMPARE(p.undoSteps(), 10);
        p.setImage(redBlue());
        QCOMPARE(p.undoSteps(), 0);
    }

    void transparentPartsBecomeWhite()
    {
        QImage clear(2, 1, QImage::Format_ARGB32);
        // The clear pixel is black underneath. Merely dropping the alpha channel would turn it
        // black, so the test passes only if the picture is laid over white.
        clear.setPixel(0, 0, qRgba(0, 0, 0, 0));
        clear.setPixel(1, 0, qRgba(0, 255, 0, 255));
        PhotoImage p;
        p.setImage(clear);
        QVERIFY(!p.image().hasAlphaChannel());
        QCOMPARE(p.image().pixel(0, 0), white());
        QCOMPARE(p.image().pixel(1, 0), qRgb(0, 255, 0));
    }

    // --- Files ---------------------------------------------------------------------------

    // JPEG 2000 keeps the picture exactly; the content decides, not the name.
    void losslessFilesKeepEveryPixel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("jp2") << "foto.jp2" << QSize(5, 4);
        QTest::newRow("j2k codestream") << "foto.j2k" << QSize(5, 4);
        // One pixel is the smallest picture there is, and the next row is larger than the others
        // in both directions, so the codec is tried at unlike sizes.
        QTest::newRow("jp2 one pixel") << "titik.jp2" << QSize(1, 1);
        QTest::newRow("jp2 larger") << "besar.jp2" << QSize(70, 45);
        QTest::newRow("png") << "foto.png" << QSize(5, 4);
        QTest::newRow("bmp") << "foto.bmp" << QSize(5, 4);
    }
    void losslessFilesKeepEveryPixel()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QImage image = pattern(size.width(), size.height());
        QString error;
        QVERIFY2(photo::writeFile(image, path, &error), qPrintable(error));
        const QImage back = photo::readFile(path, &error);
        QVERIFY2(!back.isNull(), qPrintable(error));
        // Readers may hand back another pixel format than the one written. Both sides are brought
        // to RGB32 so that only the colours are compared.
        QVERIFY(samePixels(back.convertToFormat(QImage::Format_RGB32), image));

        // Named as a JPEG, read by what it holds.
        const QString renamed = dir.filePath(QStringLiteral("salah-nama.jpg"));
        QVERIFY(QFile::copy(path, renamed));
        // Had the ending .jpg chosen the decoder, the read would fail, and a null image has a
        // different size from the original, so samePixels() returns false.
        QVERIFY(samePixels(photo::readFile(renamed).convertToFormat(QImage::Format_RGB32), image));
    }

    void jpeg2000KeepsTransparency()
    {
        QTemporaryDir dir;
        // The JPEG 2000 functions are called directly here. A picture passed through PhotoImage
        // would lose its alpha channel before it reached the file.
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(qRgba(10, 20, 30, 255));
        image.setPixel(1, 1, qRgba(200, 100, 50, 0));
        const QString path = dir.filePath(QStringLiteral("alpha.jp2"));
        QVERIFY(photo::writeJpeg2000(image, path));
        const QImage back = photo::readJpeg2000(path);
        QVERIFY(back.hasAlphaChannel());
        // For the clear pixel only the alpha is checked, since its colour cannot be seen. The
        // opaque pixel must come back exact in all four channels.
        QCOMPARE(qAlpha(back.pixel(1, 1)), 0);
        QCOMPARE(back.pixel(0, 0), qRgba(10, 20, 30, 255));
    }

    void jpegIsWhatThePhotoTableKeeps()
    {
        const QImage image = solid(150, 200, QColor(30, 140, 220));
        const QByteArray bytes = photo::toJpeg(image);
        // A JPEG stream begins with the bytes FF D8, which shows the format without decoding.
        QVERIFY(bytes.startsWith("\xff\xd8"));
        const QImage back = photo::fromJpeg(bytes);
        QCOMPARE(back.size(), image.size());
        QVERIFY(near(back.pixel(75, 100), image.pixel(75, 100), 3));
        // No picture becomes empty bytes, and empty or foreign bytes become a null picture, so a
        // missing photo goes both ways without a special case for the caller.
        QVERIFY(photo::toJpeg(QImage()).isEmpty());
        QVERIFY(photo::fromJpeg(QByteArray("kein bild")).isNull());
        QVERIFY(photo::fromJpeg(QByteArray()).isNull());
    }

    void unreadableFilesSayWhy_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::newRow("text named jpg") << QByteArray("bukan gambar") << "a.jpg";
        // The length is given because the content begins with zero bytes. Without it QByteArray
        // would stop at the first zero and the file would be empty, which is a different case from
        // a cut one.
        QTest::newRow("cut jp2") << QByteArray("\x00\x00\x00\x0cjP  \r\n\x87\n\x00\x00", 14) << "b.jp2";
        QTest::newRow("cut codestream") << QByteArray("\xff\x4f\xff\x51\x00", 5) << "c.j2k";
    }
    void unreadableFilesSayWhy()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing writes the buffered bytes out, so readFile() meets the whole content on disk.
        f.close();
        QString error;
        QVERIFY(photo::readFile(path, &error).isNull());
        QVERIFY2(error.startsWith(QStringLiteral("File \"%1\" tidak dapat dibaca : ").arg(path)), qPrintable(error));
        // The same error string is passed again, so it must be replaced: the next check looks for
        // the name of the missing file, which the earlier message does not contain.
        QVERIFY(photo::readFile(dir.filePath(QStringLiteral("tidak-ada.png")), &error).isNull());
        QVERIFY(error.contains(QStringLiteral("tidak-ada.png")));
    }

    void unwritableFileSaysWhy()
    {
        QString error;
        // The folder does not exist, so the failure comes from opening the target and not from
        // encoding the picture.
        QVERIFY(!photo::writeFile(pattern(), QStringLiteral("/tidak/ada/folder/foto.jp2"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("File \"/tidak/ada/folder/foto.jp2\" tidak dapat ditulis")), qPrintable(error));
        QVERIFY(!photo::writeFile(pattern(), QStringLiteral("/tidak/ada/folder/foto.png"), &error));
        // Here the folder is writable, and the write must still fail, because a null picture has
        // nothing to store.
        QVERIFY(!photo::writeFile(QImage(), QDir::temp().filePath(QStringLiteral("kosong.png")), &error));
    }

    // A photo written on a disk that fills is told in the words of every write of the
    // program, and the older photo of the name stays whole, with nothing beside it.
    void fullDiskKeepsThePhoto_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("jp2") << "foto.jp2";
        QTest::newRow("j2k codestream") << "foto.j2k";
        QTest::newRow("png") << "foto.png";
    }
    void fullDiskKeepsThePhoto()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        SMALL_DISK_OR_SKIP(disk, folder);
        const QString path = folder + QLatin1Char('/') + name;
        const QImage old = pattern(6, 5);
        // The older photo has to be written while there is still room. Afterwards fill() uses up
        // the space, and the much larger 300 x 200 picture meets a full disk.
        QVERIFY(photo::writeFile(old, path));
        QVERIFY(disk->fill());
        QString error;
        QVERIFY(!photo::writeFile(pattern(300, 200), path, &error));
        QCOMPARE(error, QStringLiteral("File \"%1\" tidak dapat ditulis : ruang disk penuh").arg(path));
        QVERIFY(samePixels(photo::readFile(path).convertToFormat(QImage::Format_RGB32), old));
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show up as an extra entry. Only the photo and the file that fills the disk may remain.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{name, SmallDisk::fillerName()}));
    }

    // --- The photo dialog ----------------------------------------------------------------

    void fileIsLoadedAndRemembered()
    {
        // The environment is declared before the dialog, so it exists when the dialog is built and
        // is destroyed after it. It supplies the answers to file choices and records the messages.
        TestEnv env;
        const QString path = env.root() + QStringLiteral("/foto.jp2");
        QVERIFY(photo::writeFile(pattern(8, 6), path));
        TfrmAmbilFoto d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Ambil Foto"));
        QCOMPARE(d.rgAmbil->itemIndex(), 0);
        QCOMPARE(d.edtPutar->text(), QStringLiteral("0"));
        QCOMPARE(d.edtKontras->text(), QStringLiteral("0"));
        QCOMPARE(d.imgFoto->toolTip(), QStringLiteral("Klik kiri = Zoom In\r\nKlik kanan = Zoom Out"));
        d.show();

        // No file answer has been queued yet, which stands for a user who closes the file choice.
        d.btnAmbil->click();   // cancelled: nothing happens
        QVERIFY(d.picture().isNull());
        env.files.answer(path);
        d.btnAmbil->click();
        QVERIFY(samePixels(d.picture(), pattern(8, 6)));
        QCOMPARE(d.lblInfo->text(), QStringLiteral("Info preview : 8 x 6 px"));
        // The path is read back from the settings file itself and not from the dialog, which shows
        // that it was really stored.
        QCOMPARE(IniFile(env.appFolder() + QStringLiteral("koperasi.ini")).readString(QStringLiteral("View"), QStringLiteral("FOTO")),
                 path);

        // "File Lama" takes the remembered file again.
        d.setPicture(QImage());
        // The picture was cleared and no new file answer is queued, so the 8 x 6 picture can only
        // come from the remembered path.
        d.rgAmbil->setItemIndex(2);
        d.btnAmbil->click();
        QCOMPARE(d.picture().size(), QSize(8, 6));
        QVERIFY(env.messages.shown.isEmpty());
    }

    // A file the settings file of the photo dialog cannot remember is still loaded, and told.
    void fileNotRememberedIsTold()
    {
        TestEnv env;
        const QString path = env.root() + QStringLiteral("/foto.png");
        QVERIFY(photo::writeFile(pattern(8, 6), path));
        const QString settings = env.appFolder() + QStringLiteral("koperasi.ini");
        // A folder is made under the very name of the settings file. It cannot be opened for
        // writing as a file, so saving the path fails whatever rights the user has.
        QVERIFY(QDir().mkpath(settings));
        TfrmAmbilFoto d;
        d.show();
        env.files.answer(path);
        d.btnAmbil->click();
        // Loading and remembering are separate results: the photo stays although the message about
        // the settings follows.
        QVERIFY(samePixels(d.picture(), pattern(8, 6)));
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Letak foto terakhir tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.")
                                 .arg(settings)});
    }

    void unreadableFileIsReported()
    {
        TestEnv env;
        const QString path = env.root() + QStringLiteral("/rusak.jpg");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("rusak");
        f.close();
        TfrmAmbilFoto d;
        env.files.answer(path);
        d.btnAmbil->click();
        // Exactly one message may appear, so the failure is not told a second time on its way up
        // to the dialog.
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY(env.messages.shown.first().text.contains(path));
        QVERIFY(d.picture().isNull());
    }

    void scannerOrCameraSaysThereIsNone()
    {
        TestEnv env;
        TfrmAmbilFoto d;
        // Index 1 is the scanner or camera choice. It ends in an error message and leaves the
        // dialog without a picture.
        d.rgAmbil->setItemIndex(1);
        d.btnAmbil->click();
        QCOMPARE(env.messages.texts(), QStringList{TfrmAmbilFoto::noCaptureText()});
        QVERIFY(TfrmAmbilFoto::noCaptureText().startsWith(QStringLiteral("Tidak dapat melakukan Acquire !")));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY(d.picture().isNull());
    }

    // Each edit asks first; "Tidak" leaves the picture as it is.
    void editsAskAndUndo()
    {
        TestEnv env;
        TfrmAmbilFoto d;
        d.setPicture(redBlue());
        d.show();

        // Answers are queued before the click, because the question is asked and answered while
        // click() is still running.
        env.messages.answer(QStringLiteral("Tidak"));
        d.btnGrey->click();
        QCOMPARE(env.messages.shown.first().text, QStringLiteral("Anda yakin ?"));
        QCOMPARE(d.picture().pixel(0, 0), qRgb(255, 0, 0));

        env.messages.answer(QStringLiteral("Ya"));
        d.btnGrey->click();
        // Pure red has the grey value 11 * 255 / 32, which is 87 without the fraction. The undo
        // checks below use it again.
        const int g = qGray(qRgb(255, 0, 0));
        QCOMPARE(d.picture().pixel(0, 0), qRgb(g, g, g));

        d.edtPutar->clear();
        QTest::keyClicks(d.edtPutar, QStringLiteral("9x0"));   // letters are not taken
        QCOMPARE(d.edtPutar->text(), QStringLiteral("90"));
        env.messages.answer(QStringLiteral("Ya"));
        d.btnPutar->click();
        QCOMPARE(d.picture().size(), QSize(1, 2));
        QCOMPARE(d.lblInfo->text(), QStringLiteral("Info preview : 1 x 2 px"));

        d.edtKontras->clear();
        // The field stops after four characters, leaving -300. That is still out of range for a
        // contrast and is then held at -100, which is why the pixel below turns into 128.
        QTest::keyClicks(d.edtKontras, QStringLiteral("-3000"));
        QCOMPARE(d.edtKontras->text(), QStringLiteral("-300"));   // four characters at most
        env.messages.answer(QStringLiteral("Ya"));
        d.btnKontras->click();
        QCOMPARE(d.picture().pixel(0, 0), qRgb(128, 128, 128));

        // Undo asks nothing, so no answer is queued. The steps come back in reverse order:
        // contrast, then the turn, then grey.
        d.btnUndo->click();
        QCOMPARE(d.picture().pixel(0, 0), qRgb(g, g, g));
        d.btnUndo->click();
        QCOMPARE(d.picture().size(), QSize(2, 1));
        QCOMPARE(d.lblInfo->text(), QStringLiteral("Info preview : 2 x 1 px"));
        d.btnUndo->click();
        QCOMPARE(d.picture().pixel(0, 0), qRgb(255, 0, 0));
    }

    void cropModeCropsOnDoubleClick()
    {
        TestEnv env;
        TfrmAmbilFoto d;
        // The picture is larger than the first selection of 168 x 200 in both directions, so the
        // crop below is not cut at an edge.
        d.setPicture(pattern(200, 240));
        d.show();
        d.pnlCrop->click();
        QVERIFY(d.pnlCrop->isChecked());
        QVERIFY(d.imgFoto->isCropMode());
        QCOMPARE(d.imgFoto->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(d.imgFoto->toolTip(), QStringLiteral("Double Klik untuk memotong"));
        QCOMPARE(d.imgFoto->selection(), QRect(0, 0, 168, 200));

        // A click alone keeps the selection: the double click crops it.
        QTest::mouseClick(d.imgFoto, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseDClick(d.imgFoto, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(samePixels(d.picture(), pattern(200, 240).copy(0, 0, 168, 200)));
        QCOMPARE(d.lblInfo->text(), QStringLiteral("Info preview : 168 x 200 px"));

        // A drag draws the selection, both corners inside it, whichever way it goes.
        const auto drag = [&d](QPoint from, QPoint to) {
            QTest::mousePress(d.imgFoto, Qt::LeftButton, {}, from);
            // The move event is built by hand to state that the left button is held while no
            // button changes, which is how a real drag arrives.
            QMouseEvent move(QEvent::MouseMove, QPointF(to), d.imgFoto->mapToGlobal(QPointF(to)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(d.imgFoto, &move);
            QTest::mouseRelease(d.imgFoto, Qt::LeftButton, {}, to);
        };
        drag(QPoint(20, 30), QPoint(60, 90));
        // Both end points belong to the selection, so the width is 60 - 20 + 1 = 41 and the height
        // 90 - 30 + 1 = 61. Dragging back must give the same rectangle and not a negative size.
        QCOMPARE(d.imgFoto->selection(), QRect(20, 30, 41, 61));
        drag(QPoint(60, 90), QPoint(20, 30));
        QCOMPARE(d.imgFoto->selection(), QRect(20, 30, 41, 61));
        const QImage before = d.picture();
        QTest::mouseDClick(d.imgFoto, Qt::LeftButton, {}, QPoint(40, 40));
        // The view has not been zoomed, so positions in the widget and in the picture are the same
        // and the selection can be used directly for the expected copy.
        QVERIFY(samePixels(d.picture(), before.copy(20, 30, 41, 61)));

        d.pnlCrop->click();
        QVERIFY(!d.imgFoto->isCropMode());
        QCOMPARE(d.imgFoto->cursor().shape(), Qt::ArrowCursor);
    }

    void clicksZoomTheView()
    {
        TestEnv env;
        TfrmAmbilFoto d;
        d.setPicture(pattern(100, 80));
        d.show();
        QCOMPARE(d.imgFoto->size(), QSize(100, 80));
        QTest::mouseClick(d.imgFoto, Qt::LeftButton, {}, QPoint(5, 5));
        // A left click enlarges the view by a quarter: 100 x 80 becomes 125 x 100.
        QCOMPARE(d.imgFoto->size(), QSize(125, 100));
        QTest::mouseClick(d.imgFoto, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseClick(d.imgFoto, Qt::RightButton, {}, QPoint(5, 5));
        // A right click divides by the same 1.25, so the first one returns to 100 x 80 and the
        // second goes on to 80 x 64.
        QCOMPARE(d.imgFoto->size(), QSize(80, 64));
        QVERIFY(samePixels(d.picture(), pattern(100, 80)));   // the picture itself stays
    }

    void okNeedsAPicture()
    {
        TestEnv env;
        TfrmAmbilFoto d;
        d.show();
        d.btnOK->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Tidak ada Foto !")});
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Warning);
        // After the warning the dialog must stay open, so that the user can still fetch a picture.
        QVERIFY(d.isVisible());
        d.setPicture(pattern());
        d.btnOK->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));

        TfrmAmbilFoto esc;
        // The second dialog has a picture too, so its rejection comes from Escape alone and not
        // from a missing photo.
        esc.setPicture(pattern());
        esc.show();
        QTest::keyClick(&esc, Qt::Key_Escape);
        QCOMPARE(esc.result(), int(QDialog::Rejected));
    }

    void pictureIsSavedToAFile()
    {
        TestEnv env;
        TfrmAmbilFoto d;
        d.setPicture(pattern(6, 5));
        const QString path = env.root() + QStringLiteral("/hasil.jp2");
        env.files.answer(path);
        d.btnSimpanFile->click();
        // A successful save is silent; a message here would mean that writing failed.
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(samePixels(photo::readFile(path), pattern(6, 5)));
    }
};

// The macro supplies main() with an application object, which the widgets need. The .moc file is
// included below because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestPhotoImage)
#include "tst_photoimage.moc"
