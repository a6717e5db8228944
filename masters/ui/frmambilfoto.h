#pragma once
// The photo dialog (caption "Ambil Foto"): takes a picture from a file, lets the user crop,
// turn to grey, rotate and change the contrast, with undo, and hands the picture back when
// closed with "&OK". The employee dialog, the cashier's logo and the member editors use it.
//
// Capture from a scanner or camera is not part of this version: the workstation has no
// acquisition interface the program can use, so that choice says so.
//
// The caller creates it, runs it modally and on QDialog::Accepted reads picture().

#include "masters/core/photoimage.h"

#include "shell/ui/admindialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TRadioGroup;

// The picture view: zooms on mouse clicks (left in, right out); in crop mode the mouse
// draws the selection and a double click asks for the crop.
class TPhotoView : public QWidget {
    Q_OBJECT
public:
    explicit TPhotoView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    bool isCropMode() const { return m_crop; }
    void setCropMode(bool on);
    // In picture pixels.
    QRect selection() const { return m_selection; }
    void setSelection(const QRect &selection);

    QSize sizeHint() const override;

Q_SIGNALS:
    void cropRequested(const QRect &selection);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPoint toPicture(const QPoint &at) const;

    QImage m_image;
    double m_zoom = 1.0;
    bool m_crop = false;
    QRect m_selection;
    QPoint m_anchor;
};

class TfrmAmbilFoto : public TEntryDialog {
    Q_OBJECT
public:
    explicit TfrmAmbilFoto(QWidget *parent = nullptr);

    TRadioGroup *rgAmbil;
    QPushButton *btnAmbil;
    QScrollArea *scrFoto;
    TPhotoView *imgFoto;
    QLabel *lblInfo;
    QPushButton *pnlCrop;
    QPushButton *btnGrey;
    QLineEdit *edtPutar;
    QPushButton *btnPutar;
    QLineEdit *edtKontras;
    QPushButton *btnKontras;
    QPushButton *btnUndo;
    QPushButton *btnSimpanFile;
    QPushButton *btnOK;
    QPushButton *btnBatal;

    // The picture as the dialog holds it.
    QImage picture() const { return m_photo.image(); }
    void setPicture(const QImage &image);

    static QString zoomHint() { return QStringLiteral("Klik kiri = Zoom In\r\nKlik kanan = Zoom Out"); }
    static QString cropHint() { return QStringLiteral("Double Klik untuk memotong"); }
    // What the scanner / camera choice says on a workstation without one.
    static QString noCaptureText();

public Q_SLOTS:
    void btnAmbilClick();
    void pnlCropClick();
    void btnGreyClick();
    void btnPutarClick();
    void btnKontrasClick();
    void btnUndoClick();
    void btnSimpanFileClick();
    void btnOKClick();
    void imgFotoDblClick(const QRect &selection);

private:
    void loadFile(const QString &path);
    void showPicture();
    bool sure();

    photo::PhotoImage m_photo;
};
