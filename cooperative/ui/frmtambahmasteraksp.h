#pragma once
// The member editor ("Tambah/Edit Master Pelanggan KSP"): the boxes of pages "Utama" and
// "Lain - Lain" with their counting labels, birth date, gender, the member's picture fitted
// into 150 x 200 and the browse of a shop customer whose data fill the boxes. The save is one
// core call; the opener shows the member with the saved (or refused) code.

#include "masters/ui/masterdialog.h"

#include <QHash>
#include <QImage>
#include <QSqlRecord>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class TPhotoView;
class TRadioGroup;
class TSadrimoEdit;

class TfrmTambahMasterAKSP : public MasterDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong ShopCustomerId MEMBER ShopCustomerId)
public:
    explicit TfrmTambahMasterAKSP(QWidget *parent = nullptr);

    qlonglong ShopCustomerId = 0;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QDateEdit *dtpTgl_lahir;
    TRadioGroup *rg1;
    TPhotoView *imgFoto;
    QPushButton *btnAmbilFoto;
    QPushButton *btn1;
    QLabel *DigitalClock1;

    TSadrimoEdit *box(const QString &name) const { return m_boxes.value(name); }
    QLabel *boxLabel(const QString &name) const { return m_labels.value(name); }

    // Loads a member for "Edit": its key becomes RecordId, its code OldCode.
    void fillFrom(const QSqlRecord &row, const QImage &picture);
    // The picture the save stores; a null image for none.
    const QImage &picture() const { return m_picture; }
    // Shows `picture` fitted into the member's frame, as the photo dialog's OK does.
    void takePicture(const QImage &picture);

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnAmbilFotoClick();
    void btn1Click();

Q_SIGNALS:
    // The opener shows the member with this code.
    void relistRequested(const QString &code);

private:
    void showPicture(const QImage &picture);
    void tick();

    QHash<QString, TSadrimoEdit *> m_boxes;
    QHash<QString, QLabel *> m_labels;
    QImage m_picture;
};
