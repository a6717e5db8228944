#pragma once
// Pictures of people and logos, without any window: reading and writing picture files (JPEG,
// PNG and BMP through Qt, JPEG 2000 through OpenJPEG), fitting a picture into a white frame,
// and the picture being edited in the photo dialog with its edits and undo steps.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace photo {

// The frame of an employee's photo, as the photo table stores it.
inline constexpr QSize EmployeeFrame{150, 200};

// Reads a picture file; JPEG 2000 is known by its content, whatever the file is called. A null
// image with the reason in `error` when it cannot be read.
QImage readFile(const QString &path, QString *error = nullptr);
// Writes a picture in the form its suffix names (".jp2" and ".j2k" JPEG 2000, kept without
// loss; ".png", ".bmp"; anything else JPEG). False with the reason in `error`.
[[nodiscard]] bool writeFile(const QImage &image, const QString &path, QString *error = nullptr);

bool isJpeg2000(const QByteArray &head);
QImage readJpeg2000(const QString &path, QString *error = nullptr);
[[nodiscard]] bool writeJpeg2000(const QImage &image, const QString &path, QString *error = nullptr);

// JPEG bytes of a picture (what the photo table stores), and the picture they hold; a blob
// that is no readable JPEG gives a null image.
QByteArray toJpeg(const QImage &image);
QImage fromJpeg(const QByteArray &bytes);

// A white picture of `frame` with `image` drawn into it scaled to fit and centred: a picture
// at least as wide as high takes the frame's width, a higher one the frame's height, the
// other side in proportion (whole pixels, cut off); the drawing starts at half the frame
// minus half the drawn size (whole pixels). A null image gives the white frame.
QImage fitIntoFrame(const QImage &image, QSize frame);
// Where fitIntoFrame() draws the picture.
QRect fittedRect(QSize picture, QSize frame);

// The picture file last taken from a file by the photo dialog, kept in "koperasi.ini" in the
// program folder ([View] FOTO); empty when none.
QString rememberedFile();
// Keeps `path` as the file taken last; the text to tell when the file could not be written.
QString rememberFile(const QString &path);

// What the photo dialog shows under the picture: "Info preview : 150 x 200 px".
QString infoText(const QImage &image);

// The picture of the photo dialog. Every edit stores the picture as it was just before it
// changes it, and undo() goes back one stored step at a time.
class PhotoImage {
public:
    const QImage &image() const { return m_image; }
    // A picture with width and height above 0.
    bool hasPicture() const { return m_image.width() > 0 && m_image.height() > 0; }

    // A new picture (a loaded file): transparent parts become white; the undo steps of the
    // earlier picture go.
    void setImage(const QImage &image);
    bool load(const QString &path, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;

    // The part of the picture inside `selection` (cut to the picture); a selection outside it
    // changes nothing.
    void crop(const QRect &selection);
    // Every pixel to its grey value.
    void toGrey();
    // Turns the picture clockwise by `degrees` around its centre; the corners that a turn
    // not by a quarter uncovers are white.
    void rotate(int degrees);
    // Contrast from -100 (every pixel mid-grey) over 0 (unchanged) to 100 (black or white);
    // values beyond are taken as the nearest end.
    void contrast(int amount);
    // False when there is no stored step.
    bool undo();
    int undoSteps() const { return int(m_undo.size()); }

    // The selection that crop mode starts with: from the top-left corner, 168 x 200.
    static QRect initialSelection() { return QRect(0, 0, 168, 200); }
    // The entries of the dialog's angle and contrast boxes: empty means 0; the contrast is
    // kept within -100 .. 100.
    static int angleEntry(const QString &text);
    static int contrastEntry(const QString &text);

private:
    void storeStep();

    QImage m_image;
    QList<QImage> m_undo;
};

} // namespace photo
