/*
 * Lets the user load a picture, edit it and confirm it, with a zoomable view beside the commands.
 * The dialog's PhotoImage holds the real picture; the view has its own copy for painting, so a
 * change to the first must be followed by showPicture(). In crop mode the view turns mouse
 * positions into picture pixels and reports the selection by signal, and the dialog does the
 * cropping. Grey, rotation and contrast ask for confirmation before they run.
 */
#include "masters/ui/frmambilfoto.h"

#include "shell/ui/formwidgets.h"

#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One click multiplies or divides by this factor, so a right click undoes a left one while the
// limits are not reached: 1.0 becomes 1.25, then 1.0 again.
constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.05;
constexpr double MaxZoom = 16.0;

// The boxes of the angle and the contrast take digits and a minus sign.
QLineEdit *numberBox(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    // The pattern also accepts empty text and a lone minus sign, so the functions that read these
    // boxes receive both as typed.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), e));
    e->setMaximumWidth(60);
    return e;
}

// Picture files the dialog reads, and those it writes.
const QString OpenFilter = QStringLiteral(
    "Semua (*.jpg *.jpeg *.bmp *.png *.jp2 *.j2k);;JPEG (*.jpeg);;JPEG (*.jpg);;Bitmaps (*.bmp);;PNG (*.png);;"
    "JPEG 2000 (*.jp2 *.j2k)");
const QString SaveFilter = QStringLiteral("JPEG (*.jpg);;PNG (*.png);;JPEG 2000 (*.jp2)");

} // namespace

// --- The view -----------------------------------------------------------------------------

TPhotoView::TPhotoView(QWidget *parent) : QWidget(parent)
{
    setToolTip(TfrmAmbilFoto::zoomHint());
    resize(sizeHint());
}

void TPhotoView::setImage(const QImage &image)
{
    m_image = image;
    // The scroll area does not resize its widget by itself, so the view has to take its new size
    // here. Otherwise a larger picture would be cut off at the old size and the scroll bars would
    // not follow.
    resize(sizeHint());
    update();
}

void TPhotoView::setZoom(double zoom)
{
    // At a limit further clicks change nothing: 16.0 times 1.25 is held at 16.0.
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    resize(sizeHint());
    update();
}

void TPhotoView::setCropMode(bool on)
{
    m_crop = on;
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    setToolTip(on ? TfrmAmbilFoto::cropHint() : TfrmAmbilFoto::zoomHint());
    // Crop mode opens with a preset selection, so a double click has something to report before
    // any drag. Leaving the mode drops the selection.
    m_selection = on ? photo::PhotoImage::initialSelection() : QRect();
    update();
}

void TPhotoView::setSelection(const QRect &selection)
{
    // A rectangle given with its corners swapped is turned round, so that width and height are not
    // negative when it is painted or cropped.
    m_selection = selection.normalized();
    update();
}

QSize TPhotoView::sizeHint() const
{
    if (m_image.isNull())
        return QSize(150, 200);
    // At least one pixel remains each way: a picture 5 pixels wide at zoom 0.05 works out at 0.25,
    // which rounds to 0 and is raised to 1.
    return (QSizeF(m_image.size()) * m_zoom).toSize().expandedTo(QSize(1, 1));
}

QPoint TPhotoView::toPicture(const QPoint &at) const
{
    // Divides by the zoom and drops the fraction: at zoom 1.25 the widget position 100 is picture
    // column 80.
    return QPoint(int(at.x() / m_zoom), int(at.y() / m_zoom));
}

void TPhotoView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (m_image.isNull())
        return;
    // Smoothing applies only when the picture is shrunk; enlarged, its pixels stay visible as
    // blocks.
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(m_image.size()) * m_zoom), m_image);
    if (m_crop && !m_selection.isEmpty()) {
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        // The selection is kept in picture pixels and scaled only here, so it stays on the same
        // part of the picture when the zoom changes.
        p.drawRect(QRectF(QPointF(m_selection.topLeft()) * m_zoom, QSizeF(m_selection.size()) * m_zoom));
    }
}

void TPhotoView::mousePressEvent(QMouseEvent *event)
{
    if (m_crop) {
        // The selection follows a drag; a click alone keeps it, so that a double click crops it.
        m_anchor = toPicture(event->position().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton)
        setZoom(m_zoom * ZoomStep);
    else if (event->button() == Qt::RightButton)
        setZoom(m_zoom / ZoomStep);
}

void TPhotoView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_crop && (event->buttons() & Qt::LeftButton))
    {
        // Both corners belong to the selection, whichever way the mouse went.
        const QPoint at = toPicture(event->position().toPoint());
        // The drag start may lie on any side of the pointer. From (30, 40) back to (10, 15) the
        // selection runs from (10, 15) to (30, 40), which is 21 by 26 pixels because QRect counts
        // both corners.
        setSelection(QRect(QPoint(std::min(at.x(), m_anchor.x()), std::min(at.y(), m_anchor.y())),
                           QPoint(std::max(at.x(), m_anchor.x()), std::max(at.y(), m_anchor.y()))));
    }
}

void TPhotoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The view only reports the selection; its picture changes when the dialog calls setImage()
    // after cropping.
    if (m_crop && event->button() == Qt::LeftButton)
        Q_EMIT cropRequested(m_selection);
}

// --- The dialog ---------------------------------------------------------------------------

TfrmAmbilFoto::TfrmAmbilFoto(QWidget *parent) : TEntryDialog(parent)
{
    setObjectName(QStringLiteral("frmAmbilFoto"));
    setWindowTitle(QStringLiteral("Ambil Foto"));
    auto *main = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    scrFoto = new QScrollArea(this);
    scrFoto->setObjectName(QStringLiteral("scrFoto"));
    scrFoto->setAlignment(Qt::AlignCenter);
    imgFoto = new TPhotoView;
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    // The view was created without a parent; setWidget() makes the scroll area its owner.
    scrFoto->setWidget(imgFoto);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    left->addWidget(scrFoto, 1);
    left->addWidget(lblInfo);
    main->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    rgAmbil = new TRadioGroup(QStringLiteral("Ambil &dari"), this);
    rgAmbil->setObjectName(QStringLiteral("rgAmbil"));
    rgAmbil->setItems({QStringLiteral("File"), QStringLiteral("Scanner / Kamera"), QStringLiteral("File Lama")});
    rgAmbil->setItemIndex(0);
    btnAmbil = entryButton(this, QStringLiteral("btnAmbil"), QStringLiteral("&Ambil"));
    pnlCrop = entryButton(this, QStringLiteral("pnlCrop"), QStringLiteral("Crop / Potong"));
    // The button stays down while crop mode is on, and pnlCropClick() reads that state.
    pnlCrop->setCheckable(true);
    btnGrey = entryButton(this, QStringLiteral("btnGrey"), QStringLiteral("Convert ke Hitam/Putih"));
    // The length counts the minus sign: three characters allow -99 to 999 here, and four allow
    // -999 to 9999 for the contrast.
    edtPutar = numberBox(this, "edtPutar", 3);
    btnPutar = entryButton(this, QStringLiteral("btnPutar"), QStringLiteral("Putar"));
    edtKontras = numberBox(this, "edtKontras", 4);
    btnKontras = entryButton(this, QStringLiteral("btnKontras"), QStringLiteral("Beri Kontras"));
    btnUndo = entryButton(this, QStringLiteral("btnUndo"), QStringLiteral("Undo"));
    btnSimpanFile = entryButton(this, QStringLiteral("btnSimpanFile"), QStringLiteral("Simpan ke File"));
    btnOK = entryButton(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
    btnBatal = entryButton(this, QStringLiteral("btnBatal"), QStringLiteral("&Batal"));

    right->addWidget(rgAmbil);
    right->addWidget(btnAmbil);
    right->addSpacing(8);
    right->addWidget(pnlCrop);
    right->addWidget(btnGrey);
    auto *edits = new QGridLayout;
    edits->addWidget(edtPutar, 0, 0);
    edits->addWidget(btnPutar, 0, 1);
    edits->addWidget(edtKontras, 1, 0);
    edits->addWidget(btnKontras, 1, 1);
    right->addLayout(edits);
    right->addWidget(btnUndo);
    right->addWidget(btnSimpanFile);
    right->addStretch();
    right->addWidget(btnOK);
    right->addWidget(btnBatal);
    main->addLayout(right);

    connect(btnAmbil, &QPushButton::clicked, this, &TfrmAmbilFoto::btnAmbilClick);
    connect(pnlCrop, &QPushButton::clicked, this, &TfrmAmbilFoto::pnlCropClick);
    connect(btnGrey, &QPushButton::clicked, this, &TfrmAmbilFoto::btnGreyClick);
    connect(btnPutar, &QPushButton::clicked, this, &TfrmAmbilFoto::btnPutarClick);
    connect(btnKontras, &QPushButton::clicked, this, &TfrmAmbilFoto::btnKontrasClick);
    connect(btnUndo, &QPushButton::clicked, this, &TfrmAmbilFoto::btnUndoClick);
    connect(btnSimpanFile, &QPushButton::clicked, this, &TfrmAmbilFoto::btnSimpanFileClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAmbilFoto::btnOKClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmAmbilFoto::reject);
    connect(imgFoto, &TPhotoView::cropRequested, this, &TfrmAmbilFoto::imgFotoDblClick);

    resize(760, 560);
}

QString TfrmAmbilFoto::noCaptureText()
{
    return QStringLiteral("Tidak dapat melakukan Acquire !\r\n"
                          "Kamera atau scanner tidak tersedia di komputer ini. Ambil foto dari file.");
}

void TfrmAmbilFoto::setPicture(const QImage &image)
{
    m_photo.setImage(image);
    showPicture();
}

// Copies the held picture to the view and renews the info line, which is blank when there is no
// picture.
void TfrmAmbilFoto::showPicture()
{
    imgFoto->setImage(m_photo.image());
    lblInfo->setText(m_photo.hasPicture() ? photo::infoText(m_photo.image()) : QString());
}

void TfrmAmbilFoto::loadFile(const QString &path)
{
    QString error;
    const bool loaded = ui::whileWaiting([&] { return m_photo.load(path, &error); });
    // After a failed load only the message appears; the view and the info line are not refreshed.
    if (!loaded) {
        seams::error(error);
        return;
    }
    showPicture();
}

void TfrmAmbilFoto::btnAmbilClick()
{
    switch (rgAmbil->itemIndex()) {
    case 0: {
        const QString path = seams::fileDialogs().openFileName(QStringLiteral("Ambil Foto"), photo::rememberedFile(), OpenFilter);
        if (path.isEmpty())
            return;
        // Failing to remember the path does not stop the load. Its message is held back until the
        // picture has been tried.
        const QString notRemembered = photo::rememberFile(path);
        loadFile(path);
        if (!notRemembered.isEmpty())
            seams::error(notRemembered);
        break;
    }
    case 1:
        seams::error(noCaptureText());
        break;
    case 2: {
        // The file taken last time, when there is one.
        const QString path = photo::rememberedFile();
        if (!path.isEmpty())
            loadFile(path);
        break;
    }
    default:
        break;
    }
}

void TfrmAmbilFoto::pnlCropClick()
{
    imgFoto->setCropMode(pnlCrop->isChecked());
}

void TfrmAmbilFoto::imgFotoDblClick(const QRect &selection)
{
    m_photo.crop(selection);
    // The old selection was measured on the uncropped picture, so it goes back to the preset one.
    // Crop mode stays on and a further crop can follow.
    imgFoto->setSelection(photo::PhotoImage::initialSelection());
    showPicture();
}

bool TfrmAmbilFoto::sure() { return seams::confirm(QStringLiteral("Anda yakin ?"), QStringLiteral("Konfirmasi")); }

void TfrmAmbilFoto::btnGreyClick()
{
    if (!sure())
        return;
    m_photo.toGrey();
    showPicture();
}

void TfrmAmbilFoto::btnPutarClick()
{
    if (!sure())
        return;
    m_photo.rotate(photo::PhotoImage::angleEntry(edtPutar->text()));
    showPicture();
}

void TfrmAmbilFoto::btnKontrasClick()
{
    if (!sure())
        return;
    m_photo.contrast(photo::PhotoImage::contrastEntry(edtKontras->text()));
    showPicture();
}

void TfrmAmbilFoto::btnUndoClick()
{
    // The view is redrawn only when undo() reports that it did something.
    if (m_photo.undo())
        showPicture();
}

void TfrmAmbilFoto::btnSimpanFileClick()
{
    if (!m_photo.hasPicture()) {
        seams::warning(QStringLiteral("Tidak ada Foto !"), QStringLiteral("Peringatan"));
        return;
    }
    const QString path = seams::fileDialogs().saveFileName(QStringLiteral("Simpan Foto"), QString(), SaveFilter);
    // An empty path means that no file was chosen, which ends the command without a message.
    if (path.isEmpty())
        return;
    QString error;
    if (!ui::whileWaiting([&] { return m_photo.save(path, &error); }))
        seams::error(error);
}

void TfrmAmbilFoto::btnOKClick()
{
    if (!m_photo.hasPicture()) {
        seams::warning(QStringLiteral("Tidak ada Foto !"), QStringLiteral("Peringatan"));
        return;
    }
    // This slot accepts only when a picture is held, so a caller that gets here by OK can read
    // picture().
    accept();
}
