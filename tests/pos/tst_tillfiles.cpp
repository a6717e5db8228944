// The till's logo frame: a picture of any shape in the white 180 x 213 frame, scaled by its
// longer side and centred; and the raw receipt files removed, missing or not.

#include "pos/core/tillfiles.h"

#include "tests/support/testenv.h"

#include "shell/core/textprint.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The rectangle of the frame's pixels that are not white.
QRect pictureIn(const QImage &frame)
{
    QRect r;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (QColor(frame.pixel(x, y)).lightness() < 200)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

class TestTillFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void framedLogo_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("square") << QSize(60, 60) << QRect(0, 16, 180, 180);
        QTest::newRow("wide") << QSize(400, 100) << QRect(0, 84, 180, 45);
        QTest::newRow("tall") << QSize(100, 426) << QRect(65, 0, 50, 213);
        QTest::newRow("no picture") << QSize() << QRect();
    }
    void framedLogo()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, placed);
        QImage source;
        if (picture.isValid()) {
            source = QImage(picture, QImage::Format_RGB32);
            source.fill(Qt::black);
        }
        const QImage frame = tillfiles::framedLogo(source);
        QCOMPARE(frame.size(), QSize(180, 213));
        const QRect found = pictureIn(frame);
        // A pixel of give for the smoothing at the edges.
        QVERIFY2(qAbs(found.left() - placed.left()) <= 1 && qAbs(found.top() - placed.top()) <= 1
                     && qAbs(found.right() - placed.right()) <= 1 && qAbs(found.bottom() - placed.bottom()) <= 1,
                 qPrintable(QStringLiteral("placed at %1,%2 %3x%4")
                                .arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height())));
    }

    void savedAsJpeg()
    {
        TestEnv env;
        QImage square(50, 50, QImage::Format_RGB32);
        square.fill(Qt::red);
        QString error;
        QVERIFY2(tillfiles::saveLogo(tillfiles::framedLogo(square), env.appFolder(), &error), qPrintable(error));
        QImage stored;
        QVERIFY(stored.load(env.appFolder() + QStringLiteral("logo2.jpg"), "JPG"));
        QCOMPARE(stored.size(), QSize(180, 213));
    }

    void receiptFilesRemoved()
    {
        TestEnv env;
        const QDir folder(PrintFolder());
        QFile txt(folder.filePath(QStringLiteral("Print.txt")));
        QVERIFY(txt.open(QIODevice::WriteOnly));
        txt.close();
        tillfiles::removeReceiptFiles();
        QVERIFY(!txt.exists());
        // Nothing left to remove is no error.
        tillfiles::removeReceiptFiles();
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("print.bat"))));
    }
};

QTEST_MAIN(TestTillFiles)
#include "tst_tillfiles.moc"
