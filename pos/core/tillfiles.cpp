/*
 * Fits a picture into the logo frame, stores it as a JPEG in the program folder and clears away
 * printed receipt files. framedLogo() works in memory only and its result is what saveLogo()
 * expects, which does no scaling itself.
 */
#include "pos/core/tillfiles.h"

#include "shell/core/textprint.h"
#include "shell/core/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace tillfiles {

QString logoPath(const QString &appFolder) { return appFolder + QStringLiteral("logo2.jpg"); }

QImage framedLogo(const QImage &picture)
{
    QImage frame(LogoWidth, LogoHeight, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // Also keeps a zero side out of the divisions below.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return frame;
    // A 400 x 300 picture becomes 180 x 135, a 300 x 600 one 106.5 x 213.
    QSizeF size;
    if (picture.width() >= picture.height())
        size = QSizeF(LogoWidth, double(LogoWidth) * picture.height() / picture.width());
    else
        size = QSizeF(double(LogoHeight) * picture.width() / picture.height(), LogoHeight);
    const QPointF centre(LogoWidth / 2, LogoHeight / 2);
    const QRectF target(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.toRect(), picture);
    return frame;
}

bool saveLogo(const QImage &framed, const QString &appFolder, QString *error)
{
    const QString path = logoPath(appFolder);
    // Encoded in memory first, so a picture that cannot be encoded leaves the stored file
    // untouched; `why` then stays empty and the message ends at the path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    if (framed.save(&buffer, "JPG") && wholefile::write(path, bytes, &why))
        return true;
    if (error)
        *error = QStringLiteral("Gagal menyimpan ") + QDir::toNativeSeparators(path)
                 + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    return false;
}

void removeReceiptFiles()
{
    const QDir folder(PrintFolder());
    for (const QString &name : {QStringLiteral("Print.txt"), QStringLiteral("print.bat")})
        QFile::remove(folder.filePath(name));
}

} // namespace tillfiles
