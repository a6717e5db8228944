/*
 * Builds the member editor from one table, coop::members::boxes(): the constructor makes an edit
 * and a label for each entry, and loading and saving walk the same table, so a new entry there
 * needs no further code here. The picture and the shop customer have no box of their own; they
 * live in m_picture and ShopCustomerId beside the boxes and are set, saved and reset separately.
 * Data enters from a stored row, from the photo dialog or from the shop customer search, and
 * leaves through btnSimpanClick.
 */
#include "cooperative/ui/frmtambahmasteraksp.h"

#include "cooperative/core/members.h"

#include "masters/ui/frmambilfoto.h"
#include "schema/tablenames.h"
#include "shell/core/waitcursor.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmcari.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

TfrmTambahMasterAKSP::TfrmTambahMasterAKSP(QWidget *parent) : MasterDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterAKSP"));
    setWindowTitle(QStringLiteral("Tambah/Edit Master Pelanggan KSP"));
    auto *area = new QVBoxLayout(pnl3);
    DigitalClock1 = new QLabel(pnl3);
    DigitalClock1->setObjectName(QStringLiteral("DigitalClock1"));
    DigitalClock1->setAlignment(Qt::AlignRight);
    area->addWidget(DigitalClock1);
    PageControl1 = ui::tabWidget(pnl3, "PageControl1");
    area->addWidget(PageControl1);
    TabSheet1 = ui::addPage(PageControl1, "TabSheet1", QStringLiteral("Utama"));
    TabSheet2 = ui::addPage(PageControl1, "TabSheet2", QStringLiteral("Lain - Lain"));

    auto *columns = new QHBoxLayout(TabSheet1);
    auto *main = new QGridLayout;
    main->setColumnStretch(1, 1);
    columns->addLayout(main, 2);
    auto *other = new QGridLayout(TabSheet2);
    other->setColumnStretch(1, 1);
    const QString table = schema::tableNames().Tbl_G12_anggota;
    int mainRow = 0;
    int otherRow = 0;
    for (const coop::members::Box &b : coop::members::boxes()) {
        QWidget *page = b.otherPage ? TabSheet2 : TabSheet1;
        auto *edit = new TSadrimoEdit(page);
        edit->setObjectName(b.name);
        ui::limitToColumn(edit, table, b.column);
        widenForLength(edit);
        auto *label = new QLabel(page);
        // Dropping the first three letters turns "edtKode" into "lblKode".
        label->setObjectName(QStringLiteral("lbl") + b.name.mid(3));
        label->setBuddy(edit);
        attachLengthCounter(label, edit, b.label, b.counted ? b.label + QStringLiteral(" :: ") : QString());
        QGridLayout *grid = b.otherPage ? other : main;
        // A reference, so that the ++row below advances the counter of the page this box belongs
        // to. The first box of the second page gets row 0 there, however many rows the main page
        // has by then.
        int &row = b.otherPage ? otherRow : mainRow;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (b.column == QLatin1String("sandi") || b.column == QLatin1String("nama"))
            grid->addWidget(new QLabel(QStringLiteral("Wajib Isi"), page), row, 2);
        ++row;
        m_boxes.insert(b.name, edit);
        m_labels.insert(b.name, label);
    }
    other->setRowStretch(otherRow, 1);
    // Birth date and gender are not in the table; they take the rows after the last box of the
    // main page, which is why mainRow goes on counting here.
    dtpTgl_lahir = new ui::DateBox(TabSheet1);
    dtpTgl_lahir->setObjectName(QStringLiteral("dtpTgl_lahir"));
    ui::indonesianDates(dtpTgl_lahir, QStringLiteral("dd/MM/yyyy"));
    dtpTgl_lahir->setCalendarPopup(true);
    dtpTgl_lahir->setDate(seams::clock().today());
    main->addWidget(new QLabel(QStringLiteral("Tanggal Lahir"), TabSheet1), mainRow, 0);
    main->addWidget(dtpTgl_lahir, mainRow++, 1);
    rg1 = new TRadioGroup(QStringLiteral("Jenis Kelamin"), TabSheet1);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setColumns(2);
    rg1->setItems({QStringLiteral("Laki-Laki"), QStringLiteral("Perempuan")});
    rg1->setItemIndex(0);
    main->addWidget(rg1, mainRow++, 0, 1, 3);

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    auto *fotoTitle = new QLabel(QStringLiteral("Foto"), TabSheet1);
    fotoTitle->setObjectName(QStringLiteral("pnlFoto"));
    right->addWidget(fotoTitle);
    imgFoto = new TPhotoView(TabSheet1);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setMinimumSize(coop::members::PictureFrame);
    right->addWidget(imgFoto);
    btnAmbilFoto = new QPushButton(QStringLiteral("Browse Foto"), TabSheet1);
    btnAmbilFoto->setObjectName(QStringLiteral("btnAmbilFoto"));
    right->addWidget(btnAmbilFoto);
    btn1 = new QPushButton(QStringLiteral("Browse Pelanggan Toko"), TabSheet1);
    btn1->setObjectName(QStringLiteral("btn1"));
    right->addWidget(btn1);
    right->addStretch();
    connect(btnAmbilFoto, &QPushButton::clicked, this, &TfrmTambahMasterAKSP::btnAmbilFotoClick);
    connect(btn1, &QPushButton::clicked, this, &TfrmTambahMasterAKSP::btn1Click);

    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TfrmTambahMasterAKSP::tick);
    clock->start(1000);
    // The timer first fires after a second; this call fills the clock at once.
    tick();
    colourEdits();
}

void TfrmTambahMasterAKSP::tick() { DigitalClock1->setText(seams::clock().now().time().toString(QStringLiteral("HH:mm:ss"))); }

// Keeps the picture to be saved and the one on screen the same. It stores the image as given;
// takePicture is the way in for a picture that must be fitted first.
void TfrmTambahMasterAKSP::showPicture(const QImage &picture)
{
    m_picture = picture;
    imgFoto->setImage(picture);
}

void TfrmTambahMasterAKSP::takePicture(const QImage &picture) { showPicture(coop::members::fitPicture(picture)); }

// Fills the dialog from a stored member. Every name in boxes() has its edit in m_boxes, because
// the constructor filled the hash from the same table, so the lookups are not tested for null.
void TfrmTambahMasterAKSP::fillFrom(const QSqlRecord &row, const QImage &picture)
{
    RecordId = QString::number(row.value(QStringLiteral("idanggota")).toLongLong());
    OldCode = row.value(QStringLiteral("sandi")).toString();
    for (const coop::members::Box &b : coop::members::boxes())
        m_boxes.value(b.name)->setText(row.value(b.column).toString());
    // A member without a birth date leaves the box at the date it already shows, since a date box
    // cannot be empty.
    const QDate birth = row.value(QStringLiteral("tgl_lahir")).toDate();
    if (birth.isValid())
        dtpTgl_lahir->setDate(birth);
    // Only a stored 1 selects "Perempuan"; 0, NULL and other numbers select "Laki-Laki".
    rg1->setItemIndex(row.value(QStringLiteral("jeniskelamin")).toInt() == 1 ? 1 : 0);
    ShopCustomerId = row.value(QStringLiteral("idpelanggan_toko")).toLongLong();
    showPicture(picture);
}

void TfrmTambahMasterAKSP::btnAmbilFotoClick()
{
    // The dialog has a parent and a unique_ptr. The pointer deletes it when the method returns,
    // and Qt then takes it off the parent's list, so it is deleted once and does not pile up under
    // this window.
    const std::unique_ptr<TfrmAmbilFoto> dialog(new TfrmAmbilFoto(this));
    if (openers::runModal(dialog.get()) != QDialog::Accepted)
        return;
    takePicture(dialog->picture());
}

void TfrmTambahMasterAKSP::btn1Click()
{
    const std::unique_ptr<TfrmCari> dialog(new TfrmCari(this));
    dialog->SearchKind = QStringLiteral("Pembeli");
    if (openers::runModal(dialog.get()) != QDialog::Accepted)
        return;
    const QSqlRecord row = dialog->currentRecord();
    if (row.isEmpty())
        return;
    // The id is read by position: the search must deliver it as its first column.
    ShopCustomerId = row.value(0).toLongLong();
    // Shop column on the left, box name on the right. The names are hash keys and must match
    // boxes() exactly, including case ("edtsim", but "edtKode").
    const QList<QPair<const char *, const char *>> fill{
        {"kode", "edtKode"},   {"nama", "edtNama"},       {"telpon", "edtTelephone"}, {"fax", "edtFax"},
        {"email", "edtEmail"}, {"sim", "edtsim"},         {"ktp", "edtktp"},          {"npwp", "edtnpwp"},
        {"alamat1", "edtAlamat"}, {"desa", "edtDesa"},    {"kecamatan", "edtkec"},    {"kota", "edtKota"},
        {"propinsi", "edtpropinsi"}, {"kodepos", "edtKodePos"},
    };
    // Overwrites what was typed: a shop field that is NULL gives an empty text and so clears its
    // box.
    for (const auto &f : fill)
        m_boxes.value(QString::fromLatin1(f.second))->setText(row.value(QString::fromLatin1(f.first)).toString());
}

void TfrmTambahMasterAKSP::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    coop::members::Input in;
    // Keyed by table column, not by box name as in m_boxes.
    for (const coop::members::Box &b : coop::members::boxes())
        in.texts.insert(b.column, m_boxes.value(b.name)->text());
    in.birthDate = dtpTgl_lahir->date();
    in.gender = rg1->itemIndex() == 1 ? 1 : 0;
    in.shopCustomerId = ShopCustomerId;
    in.picture = m_picture;
    // Read once before the save, so that the steps after it go by the mode the save ran in.
    const bool adding = !isEditMode();
    const SaveResult result = ui::whileWaiting([&] {
        return coop::members::save(*dm, ui::contextOf(this).session, in, ownKey(), seams::clock().now());
    });
    if (!showSaved(result)) {
        // A refused code belongs to a stored member, so the opener is asked to show that one; the
        // inputs stay as they are for a correction.
        if (result.refusedAsTaken())
            Q_EMIT relistRequested(in.code());
        return;
    }
    if (adding) {
        ClearInputs();
        // The next member starts without this one's picture or shop customer.
        showPicture(QImage());
        ShopCustomerId = 0;
        RecordId = result.id.toString();
    }
    // The code comes from the input gathered before the save, because ClearInputs may have emptied
    // the box by now.
    Q_EMIT relistRequested(in.code());
    TSadrimoEdit *code = m_boxes.value(QStringLiteral("edtKode"));
    if (adding && code->text().isEmpty())
        code->setFocus();
}
