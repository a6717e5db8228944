/*
 * Moves pictures between files, byte arrays and memory, and edits one picture with undo. Reading
 * looks at the first bytes: a JPEG 2000 head leads to OpenJPEG, anything else to Qt's reader.
 * Writing goes by the suffix and encodes in memory first, so nothing is written to disk when the
 * encoder fails. Failures come back as a null image or false, with the reason in the optional
 * error text. PhotoImage keeps its picture opaque: setImage() flattens it onto white and empties
 * the undo list, and the edits call storeStep() before they replace the picture.
 */
#include "masters/core/photoimage.h"

#include "shell/core/apppaths.h"
#include "shell/core/inifile.h"
#include "shell/core/systemerrors.h"
#include "shell/core/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <openjpeg.h>

namespace photo {

namespace {

// Edits kept for undo; a photo from a camera is large, so the oldest steps go.
constexpr int UndoLimit = 10;

QString readFailure(const QString &path, const QString &why)
{
    return QStringLiteral("File \"%1\" tidak dapat dibaca : %2").arg(path, why);
}

QString writeFailure(const QString &path, const QString &why)
{
    return QStringLiteral("File \"%1\" tidak dapat ditulis : %2").arg(path, why);
}

// The public functions take a null `error` by default, so reasons are stored through this check
// and not by writing to the pointer directly.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QImage onWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill they would show through the
    // transparent parts.
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

// --- OpenJPEG ---------------------------------------------------------------------------

struct CodecDeleter {
    // The three deleters let unique_ptr free the OpenJPEG handles on every return path; a null
    // handle is never passed to them.
    void operator()(opj_codec_t *c) const { opj_destroy_codec(c); }
};
struct StreamDeleter {
    void operator()(opj_stream_t *s) const { opj_stream_destroy(s); }
};
struct ImageDeleter {
    void operator()(opj_image_t *i) const { opj_image_destroy(i); }
};
using Codec = std::unique_ptr<opj_codec_t, CodecDeleter>;
using Stream = std::unique_ptr<opj_stream_t, StreamDeleter>;
using OpjImage = std::unique_ptr<opj_image_t, ImageDeleter>;

// Called by OpenJPEG with the QString given to opj_set_error_handler(). Only the first message is
// kept, and its line end is trimmed; later ones are dropped.
void collectError(const char *message, void *target)
{
    auto *text = static_cast<QString *>(target);
    if (text->isEmpty())
        *text = QString::fromUtf8(message).trimmed();
}

// The encoder's output stream, in memory; the encoder goes back over what it wrote (the
// lengths of its boxes), so writes land where it stands.
struct EncodedPicture {
    QByteArray bytes;
    qint64 at = 0;

    // Grows the bytes up to `end`, never shrinks them, and fills a gap with zeros: moving to 40
    // when 12 bytes exist gives 40 bytes, the last 28 of them zero.
    void reach(qint64 end)
    {
        if (end > bytes.size())
            bytes.resize(end, '\0');
    }
    // Overwrites or extends, depending on where `at` stands: with 100 bytes stored and `at` 8,
    // writing 4 replaces bytes 8 to 11 and the size stays 100. reach() comes first because memcpy
    // needs the room to exist.
    static OPJ_SIZE_T write(void *buffer, OPJ_SIZE_T size, void *data)
    {
        auto *self = static_cast<EncodedPicture *>(data);
        self->reach(self->at + qint64(size));
        std::memcpy(self->bytes.data() + self->at, buffer, size);
        self->at += qint64(size);
        return size;
    }
    // `count` may be negative. A move before the start is refused with -1 and leaves the position
    // as it was.
    static OPJ_OFF_T skip(OPJ_OFF_T count, void *data)
    {
        auto *self = static_cast<EncodedPicture *>(data);
        if (self->at + count < 0)
            return -1;
        self->at += count;
        self->reach(self->at);
        return count;
    }
    static OPJ_BOOL seek(OPJ_OFF_T position, void *data)
    {
        auto *self = static_cast<EncodedPicture *>(data);
        if (position < 0)
            return OPJ_FALSE;
        self->at = position;
        self->reach(position);
        return OPJ_TRUE;
    }
};

// The length is given because the signature begins with zero bytes, at which a constructor taking
// only the text would stop.
const QByteArray Jp2Signature("\x00\x00\x00\x0cjP  \r\n\x87\n", 12);
const QByteArray CodestreamStart("\xff\x4f\xff\x51", 4);

// One sample of a component as an 8-bit value.
int sample(const opj_image_comp_t &c, int x, int y, int width, int height)
{
    // A component may be stored smaller than the picture, so the pixel is scaled to the
    // component's own grid: x 99 of width 100 in a component 50 wide reads column 49. The product
    // is taken in 64 bits so that it can't overflow, and min() keeps the index inside the row.
    const int cx = std::min(int(c.w) - 1, int(qint64(x) * c.w / width));
    const int cy = std::min(int(c.h) - 1, int(qint64(y) * c.h / height));
    qint64 v = c.data[qint64(cy) * c.w + cx];
    // Signed samples are moved up by half their range: at 8 bits, -128 to 127 becomes 0 to 255.
    if (c.sgnd)
        v += qint64(1) << (c.prec - 1);
    // Deeper samples lose their low bits (12 bits: 4095 >> 4 is 255). Shallower ones are stretched
    // so that their maximum reaches 255 (4 bits: 7 gives 7 * 255 / 15 = 119).
    if (c.prec > 8)
        v >>= (c.prec - 8);
    else if (c.prec < 8 && c.prec > 0)
        v = v * 255 / ((qint64(1) << c.prec) - 1);
    return int(std::clamp<qint64>(v, 0, 255));
}

// Turns OpenJPEG's separate component planes into one QImage of the first component's size. One
// component is grey, two are grey with alpha, three are colour, four are colour with alpha;
// further ones are ignored. A component without data or size gives a null image.
QImage toQImage(const opj_image_t &img)
{
    const int n = int(img.numcomps);
    if (n < 1 || !img.comps[0].data || img.comps[0].w == 0 || img.comps[0].h == 0)
        return QImage();
    // sample() divides nothing by these sizes but indexes with them, so an empty component would
    // lead it to column or row -1.
    for (int i = 0; i < n; ++i) {
        if (!img.comps[i].data || img.comps[i].w == 0 || img.comps[i].h == 0)
            return QImage();
    }
    const int width = int(img.comps[0].w);
    const int height = int(img.comps[0].h);
    const bool colour = n >= 3;
    const int alphaIndex = colour ? (n >= 4 ? 3 : -1) : (n == 2 ? 1 : -1);
    const bool ycc = colour && img.color_space == OPJ_CLRSPC_SYCC;
    QImage out(width, height, alphaIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int r = sample(img.comps[0], x, y, width, height);
            int g = r;
            int b = r;
            if (colour) {
                g = sample(img.comps[1], x, y, width, height);
                b = sample(img.comps[2], x, y, width, height);
                if (ycc) {
                    // The three samples are copied before r, g and b are overwritten, since each
                    // result needs the old values. Cb and Cr are centred on 128: Y 100, Cb 128, Cr
                    // 228 gives red 240, green 29 and blue 100.
                    const double yy = r, cb = g - 128.0, cr = b - 128.0;
                    r = std::clamp(int(std::lround(yy + 1.402 * cr)), 0, 255);
                    g = std::clamp(int(std::lround(yy - 0.344136 * cb - 0.714136 * cr)), 0, 255);
                    b = std::clamp(int(std::lround(yy + 1.772 * cb)), 0, 255);
                }
            }
            const int a = alphaIndex >= 0 ? sample(img.comps[alphaIndex], x, y, width, height) : 255;
            line[x] = qRgba(r, g, b, a);
        }
    }
    return out;
}

// As many resolution levels as the picture's smaller side allows, at most OpenJPEG's default.
int resolutions(const QSize &size)
{
    // Counts how often the smaller side can be halved before it reaches 0: side 10 gives 4 levels
    // (10, 5, 2, 1), side 1 gives 1, and side 168 stops at the limit of 6.
    int levels = 1;
    while (levels < 6 && (std::min(size.width(), size.height()) >> levels) > 0)
        ++levels;
    return levels;
}

// The first bytes of a file, which tell its form; nullopt with the reason when it cannot be read.
std::optional<QByteArray> fileHead(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, readFailure(path, systemerrors::translated(f.errorString())));
        return std::nullopt;
    }
    // Twelve bytes are enough for the longer of the two signatures. A shorter file gives a shorter
    // head, which is not an error here; the reader chosen afterwards reports it.
    return f.read(12);
}

} // namespace

bool isJpeg2000(const QByteArray &head) { return head.startsWith(Jp2Signature) || head.startsWith(CodestreamStart); }

// Checks the head again, because it can be called without readFile(), as writeJpeg2000() does for
// its temporary file.
QImage readJpeg2000(const QString &path, QString *error)
{
    const std::optional<QByteArray> head = fileHead(path, error);
    if (!head)
        return QImage();
    if (!isJpeg2000(*head)) {
        setError(error, readFailure(path, QStringLiteral("bukan gambar JPEG 2000")));
        return QImage();
    }
    const Stream stream(opj_stream_create_default_file_stream(QFile::encodeName(path).constData(), OPJ_TRUE));
    // The decoder has to match the form of the content: a file with boxes or a bare codestream.
    // The head decides this, as the suffix may say something else.
    const Codec codec(opj_create_decompress(head->startsWith(Jp2Signature) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!stream || !codec) {
        setError(error, readFailure(path, QStringLiteral("OpenJPEG tidak dapat dimulai")));
        return QImage();
    }
    QString why;
    opj_set_error_handler(codec.get(), collectError, &why);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t *raw = nullptr;
    bool ok = opj_setup_decoder(codec.get(), &parameters) && opj_read_header(stream.get(), codec.get(), &raw);
    // Ownership is taken before the result of the header is looked at, so an image the library has
    // made is freed on failure too.
    const OpjImage image(raw);
    // Each step runs only if the one before succeeded, so opj_decode() never gets a null image
    // after a failed header.
    ok = ok && opj_decode(codec.get(), stream.get(), image.get()) && opj_end_decompress(codec.get(), stream.get());
    const QImage out = ok ? toQImage(*image) : QImage();
    // toQImage() can refuse a picture that OpenJPEG decoded without complaint; `why` is then empty
    // and the general text is used.
    if (out.isNull())
        setError(error, readFailure(path, why.isEmpty() ? QStringLiteral("isi gambar rusak") : why));
    return out;
}

// Splits the pixels into one plane per channel, encodes them in memory, writes a temporary file,
// reads that file back and only then commits it. A failure at any step returns before commit().
bool writeJpeg2000(const QImage &image, const QString &path, QString *error)
{
    if (image.isNull()) {
        setError(error, writeFailure(path, QStringLiteral("tidak ada gambar")));
        return false;
    }
    const bool alpha = image.hasAlphaChannel();
    // Both formats hold one QRgb per pixel with colours not multiplied by alpha, which the loop
    // below relies on when it reads whole lines.
    const QImage src = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int n = alpha ? 4 : 3;
    const int width = src.width();
    const int height = src.height();
    opj_image_cmptparm_t parts[4] = {};
    for (int i = 0; i < n; ++i) {
        parts[i].dx = 1;
        parts[i].dy = 1;
        parts[i].w = OPJ_UINT32(width);
        parts[i].h = OPJ_UINT32(height);
        parts[i].prec = 8;
        parts[i].sgnd = 0;
    }
    const OpjImage out(opj_image_create(OPJ_UINT32(n), parts, OPJ_CLRSPC_SRGB));
    if (!out) {
        setError(error, writeFailure(path, QStringLiteral("OpenJPEG tidak dapat dimulai")));
        return false;
    }
    // The encoder takes the picture's area from these corners, and opj_image_create() does not
    // derive them from the components. With dx and dy 1, the area equals the size in pixels.
    out->x0 = 0;
    out->y0 = 0;
    out->x1 = OPJ_UINT32(width);
    out->y1 = OPJ_UINT32(height);
    // Marks the fourth component as opacity, so that readers don't take it for another colour.
    if (alpha)
        out->comps[3].alpha = 1;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const qint64 at = qint64(y) * width + x;
            out->comps[0].data[at] = qRed(line[x]);
            out->comps[1].data[at] = qGreen(line[x]);
            out->comps[2].data[at] = qBlue(line[x]);
            if (alpha)
                out->comps[3].data[at] = qAlpha(line[x]);
        }
    }

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    // One layer without a target rate and the reversible wavelet: the picture is kept exactly.
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = 0;
    // The colour transform mixes the first three components only; together with the reversible
    // wavelet it can be undone exactly. Alpha is coded by itself.
    parameters.tcp_mct = 1;
    parameters.numresolution = resolutions(src.size());

    const QString suffix = QFileInfo(path).suffix().toLower();
    // These suffixes get a bare codestream; every other suffix gets the JP2 form with its boxes.
    const bool codestream = suffix == QLatin1String("j2k") || suffix == QLatin1String("j2c") || suffix == QLatin1String("jpc");
    const Codec codec(opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
    QString why;
    bool ok = false;
    // Encoded in memory: the picture reaches the disk through the program's one writer, whole
    // or not at all, and a full disk is told as every other write tells it.
    EncodedPicture encoded;
    {
        // The inner block destroys the stream before encoded.bytes is used, so the stream never
        // outlives its work on the buffer.
        const Stream stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
        if (codec && stream) {
            opj_stream_set_write_function(stream.get(), EncodedPicture::write);
            opj_stream_set_skip_function(stream.get(), EncodedPicture::skip);
            opj_stream_set_seek_function(stream.get(), EncodedPicture::seek);
            // The null argument is the stream's free function: `encoded` is a local variable,
            // which the stream must not release.
            opj_stream_set_user_data(stream.get(), &encoded, nullptr);
            opj_set_error_handler(codec.get(), collectError, &why);
            // OpenJPEG requires this order. The chain stops at the first failure, and
            // opj_end_compress() has to succeed as well, since it completes the stream.
            ok = opj_setup_encoder(codec.get(), &parameters, out.get())
                 && opj_start_compress(codec.get(), out.get(), stream.get()) && opj_encode(codec.get(), stream.get())
                 && opj_end_compress(codec.get(), stream.get());
        } else {
            why = QStringLiteral("OpenJPEG tidak dapat dimulai");
        }
    }
    if (!ok) {
        setError(error, writeFailure(path, why.isEmpty() ? QStringLiteral("OpenJPEG gagal") : why));
        return false;
    }
    wholefile::Writer file(path);
    if (!file.open() || !file.write(encoded.bytes) || !file.sync()) {
        setError(error, writeFailure(path, file.errorText()));
        return false;
    }
    // What the encoder made is a picture this program reads, before it takes the old one's place.
    if (QString unread; readJpeg2000(file.temporaryPath(), &unread).isNull()) {
        setError(error, writeFailure(path, unread.isEmpty() ? QStringLiteral("file tidak terbaca kembali") : unread));
        return false;
    }
    if (!file.commit()) {
        setError(error, writeFailure(path, file.errorText()));
        return false;
    }
    return true;
}

QImage readFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> head = fileHead(path, error);
    if (!head)
        return QImage();
    if (isJpeg2000(*head))
        return readJpeg2000(path, error);
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken with a turned camera comes in
    // upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        setError(error, readFailure(path, systemerrors::translated(reader.errorString())));
    return image;
}

bool writeFile(const QImage &image, const QString &path, QString *error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jp2") || suffix == QLatin1String("j2k") || suffix == QLatin1String("j2c")
        || suffix == QLatin1String("jpc"))
        return writeJpeg2000(image, path, error);
    // An unknown or absent suffix falls through to JPEG, so a file named "foto.gif" gets JPEG
    // content.
    const char *format = suffix == QLatin1String("png") ? "PNG" : suffix == QLatin1String("bmp") ? "BMP" : "JPEG";
    if (image.isNull()) {
        setError(error, writeFailure(path, QStringLiteral("tidak ada gambar")));
        return false;
    }
    QByteArray bytes;
    // Encoding goes to memory, so a picture that Qt can't encode fails before the file at `path`
    // is touched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        setError(error, writeFailure(path, QStringLiteral("gambar tidak dapat disimpan sebagai %1").arg(QString::fromLatin1(format))));
        return false;
    }
    if (QString why; !wholefile::write(path, bytes, &why)) {
        setError(error, writeFailure(path, why));
        return false;
    }
    return true;
}

// JPEG has no transparency, so the picture is flattened onto white first. A null image gives empty
// bytes, which fromJpeg() turns back into a null image.
QByteArray toJpeg(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    onWhite(image).save(&buffer, "JPEG");
    return bytes;
}

QImage fromJpeg(const QByteArray &bytes) { return bytes.isEmpty() ? QImage() : QImage::fromData(bytes, "JPEG"); }

// Example for a frame of 150 x 200: a picture of 400 x 300 becomes 150 wide and 300 * 150 / 400 =
// 112 high, placed at x 0 and y 100 - 56 = 44. One of 300 x 600 becomes 100 x 200 at x 25, y 0. An
// empty picture returns early, which also keeps the divisors above 0.
QRect fittedRect(QSize picture, QSize frame)
{
    if (picture.isEmpty())
        return QRect();
    int w = 0;
    int h = 0;
    if (picture.width() >= picture.height()) {
        w = frame.width();
        h = int(qint64(picture.height()) * frame.width() / picture.width());
    } else {
        h = frame.height();
        w = int(qint64(picture.width()) * frame.height() / picture.height());
    }
    return QRect(frame.width() / 2 - w / 2, frame.height() / 2 - h / 2, w, h);
}

QImage fitIntoFrame(const QImage &image, QSize frame)
{
    // The white ground stays visible beside the fitted picture and behind its transparent parts.
    QImage out(frame, QImage::Format_RGB32);
    out.fill(Qt::white);
    if (image.isNull())
        return out;
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fittedRect(image.size(), frame), image);
    return out;
}

namespace {

// The file name is appended without a separator, so appFolder() is relied on to end with one.
IniFile photoSettings() { return IniFile(apppaths::appFolder() + QStringLiteral("koperasi.ini")); }

} // namespace

QString rememberedFile() { return photoSettings().readString(QStringLiteral("View"), QStringLiteral("FOTO")); }

// An empty result means success; any text is the message for the user.
QString rememberFile(const QString &path)
{
    const IniFile file = photoSettings();
    if (file.writeString(QStringLiteral("View"), QStringLiteral("FOTO"), path))
        return QString();
    return QStringLiteral("Letak foto terakhir tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.")
        .arg(QDir::toNativeSeparators(file.path()));
}

QString infoText(const QImage &image)
{
    return QStringLiteral("Info preview : %1 x %2 px").arg(image.width()).arg(image.height());
}

// --- The picture of the photo dialog ------------------------------------------------------

void PhotoImage::setImage(const QImage &image)
{
    // Flattening here lets the edits below work on plain RGB without handling alpha.
    m_image = image.isNull() ? QImage() : onWhite(image);
    m_undo.clear();
}

// The current picture and its undo steps stay untouched when the file can't be read, as setImage()
// runs only after a successful read.
bool PhotoImage::load(const QString &path, QString *error)
{
    const QImage image = readFile(path, error);
    if (image.isNull())
        return false;
    setImage(image);
    return true;
}

bool PhotoImage::save(const QString &path, QString *error) const { return writeFile(m_image, path, error); }

// Has to run before m_image is replaced. QImage shares its pixels until one copy is written to, so
// storing a step copies none at first. The eleventh step pushes out the oldest.
void PhotoImage::storeStep()
{
    m_undo.append(m_image);
    if (m_undo.size() > UndoLimit)
        m_undo.removeFirst();
}

// The step is taken out of the list, so there is no redo.
bool PhotoImage::undo()
{
    if (m_undo.isEmpty())
        return false;
    m_image = m_undo.takeLast();
    return true;
}

void PhotoImage::crop(const QRect &selection)
{
    // normalized() accepts a selection dragged up or to the left. The intersection cuts it to the
    // picture: 168 x 200 from the corner of a picture 150 x 180 leaves 150 x 180.
    const QRect part = selection.normalized() & m_image.rect();
    // Returning before storeStep() keeps a crop that changes nothing out of the undo list.
    if (part.isEmpty())
        return;
    storeStep();
    m_image = m_image.copy(part);
}

void PhotoImage::toGrey()
{
    if (!hasPicture())
        return;
    storeStep();
    // `out` may still share pixels with the stored step; the non-const scanLine() detaches it
    // first, so the undo picture keeps its colours.
    QImage out = m_image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // qGray() weighs the channels (11 red, 16 green, 5 blue, over 32), so pure red 255
            // becomes 87.
            const int g = qGray(line[x]);
            line[x] = qRgb(g, g, g);
        }
    }
    m_image = out;
}

void PhotoImage::rotate(int degrees)
{
    if (!hasPicture())
        return;
    storeStep();
    const QTransform turn = QTransform().rotate(degrees);
    // Quarter turns, negative ones included, only move pixels and need no smoothing. Other angles
    // go through a format with alpha, so the uncovered corners come out transparent and onWhite()
    // can fill them.
    if (degrees % 90 == 0)
        m_image = m_image.transformed(turn);
    else
        m_image = onWhite(m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .transformed(turn, Qt::SmoothTransformation));
}

void PhotoImage::contrast(int amount)
{
    if (!hasPicture())
        return;
    storeStep();
    // The usual contrast curve around mid-grey: the factor runs from 0 to about 130.
    const double c = std::clamp(amount, -100, 100) * 2.55;
    // Amount 0 gives factor 1 and changes nothing; -100 gives 0, so every value becomes 128; 100
    // gives about 129.5, so 127 falls to 0 and 129 rises to 255. The divisor stays above 0 because
    // c is at most 255.
    const double factor = 259.0 * (c + 255.0) / (255.0 * (259.0 - c));
    // The result depends on the channel value alone, so 256 entries are worked out once and serve
    // all three channels of every pixel. With amount 50 the factor is about 2.95, and 150 becomes
    // 193.
    int table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = std::clamp(int(std::lround(factor * (v - 128) + 128)), 0, 255);
    QImage out = m_image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgb(table[qRed(line[x])], table[qGreen(line[x])], table[qBlue(line[x])]);
    }
    m_image = out;
}

// Text that is no whole number counts as 0, like an empty box: " 45 " gives 45, "4.5" gives 0.
int PhotoImage::angleEntry(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Uses the same reading as the angle and then limits it: "150" gives 100, "abc" gives 0.
int PhotoImage::contrastEntry(const QString &text) { return std::clamp(angleEntry(text), -100, 100); }

} // namespace photo
