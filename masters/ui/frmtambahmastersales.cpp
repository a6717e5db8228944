/*
 * Lays out the employee dialog in three columns (texts, pay, and photo with birth date and
 * gender), taking the text and amount boxes from the lists of the employee logic. fillFrom() puts
 * a row into the controls, and value() gathers them into an Employee that btnSimpanClick() hands
 * to employee::save(). The photo takes its own path: m_photo is what gets saved, imgFoto only
 * displays it, and setPhoto() changes both. fillFrom() does not touch the photo, so an opener that
 * wants one shown calls setPhoto() as well.
 */
#include "masters/ui/frmtambahmastersales.h"

#include "shell/ui/dateedits.h"

#include "masters/ui/frmambilfoto.h"
#include "shell/ui/formwidgets.h"
#include "masters/core/photoimage.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include "schema/tablenames.h"
#include "shell/ui/windowcontext.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The date box shows this day as "not known".
const QDate NoDate(1900, 1, 1);

} // namespace

TfrmTambahMasterSales::TfrmTambahMasterSales(QWidget *parent) : MasterDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSales"));
    auto *columns = new QHBoxLayout(pnl3);

    // The texts, with the linked customer code under them.
    auto *texts = new QGridLayout;
    int row = 0;
    for (const employee::Box &b : employee::boxes()) {
        auto *edit = new TSadrimoEdit(pnl3);
        edit->setObjectName(b.name);
        ui::limitToColumn(edit, schema::tableNames().Tbl_G2_salesman, b.column);
        auto *label = new QLabel(pnl3);
        // Drops the first three letters unasked, "edtKode" giving "lblKode", so the names in
        // employee::boxes() need a prefix of that length.
        label->setObjectName(QStringLiteral("lbl") + b.name.mid(3));
        label->setBuddy(edit);
        attachLengthCounter(label, edit, b.label, b.label + QStringLiteral(" :: "));
        texts->addWidget(label, row, 0);
        texts->addWidget(edit, row, 1);
        m_boxes.insert(b.name, edit);
        m_labels.insert(b.name, label);
        ++row;
    }
    // Kept out of m_boxes, so value() does not collect it: the linked code is displayed here, not
    // saved.
    edtkarya = new TSadrimoEdit(pnl3);
    edtkarya->setObjectName(QStringLiteral("edtkarya"));
    edtkarya->setReadOnly(true);
    texts->addWidget(new QLabel(QStringLiteral("Kode Pelanggan"), pnl3), row, 0);
    texts->addWidget(edtkarya, row, 1);
    // row still points at the line of edtkarya; the empty line after it takes the spare height and
    // keeps the boxes at the top.
    texts->setRowStretch(row + 1, 1);
    columns->addLayout(texts, 3);

    // Salary, allowances and deductions.
    auto *pay = new QGroupBox(QStringLiteral("Gaji, Tunjangan dan Potongan"), pnl3);
    pay->setObjectName(QStringLiteral("grpGaji"));
    auto *payForm = new QFormLayout(pay);
    for (const employee::Amount &a : employee::amounts()) {
        auto *edit = new TSadrimoCurrencyEdit(pay);
        edit->setObjectName(a.name);
        payForm->addRow(a.label, edit);
        m_amounts.insert(a.name, edit);
    }
    auto *middle = new QVBoxLayout;
    middle->addWidget(pay);
    middle->addStretch();
    columns->addLayout(middle, 2);

    // Photo, date of birth and gender.
    auto *side = new QVBoxLayout;
    imgFoto = new QLabel(pnl3);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(photo::EmployeeFrame);
    imgFoto->setFrameShape(QFrame::Box);
    imgFoto->setAlignment(Qt::AlignCenter);
    btnFoto = entryButton(pnl3, QStringLiteral("btnFoto"), QStringLiteral("Browe Foto"));
    dtpTgl_lahir = new ui::DateBox(pnl3);
    dtpTgl_lahir->setObjectName(QStringLiteral("dtpTgl_lahir"));
    ui::indonesianDates(dtpTgl_lahir, QStringLiteral("dd/MM/yyyy"));
    dtpTgl_lahir->setCalendarPopup(true);
    // Qt shows the special text only while the date equals the minimum, so NoDate has to be both
    // the minimum and the starting date for "-" to appear. 1 January 1900 can therefore not be
    // entered as a real birthday.
    dtpTgl_lahir->setMinimumDate(NoDate);
    dtpTgl_lahir->setSpecialValueText(QStringLiteral("-"));
    dtpTgl_lahir->setDate(NoDate);
    rgJenisKelamin = new TRadioGroup(QStringLiteral("Jenis Kelamin"), pnl3);
    rgJenisKelamin->setObjectName(QStringLiteral("rgJenisKelamin"));
    rgJenisKelamin->setItems(employee::genders());
    side->addWidget(imgFoto, 0, Qt::AlignHCenter);
    side->addWidget(btnFoto);
    side->addWidget(new QLabel(QStringLiteral("Tanggal Lahir"), pnl3));
    side->addWidget(dtpTgl_lahir);
    side->addWidget(rgJenisKelamin);
    side->addStretch();
    columns->addLayout(side, 0);

    connect(btnFoto, &QPushButton::clicked, this, &TfrmTambahMasterSales::btnFotoClick);
    colourEdits();
}

void TfrmTambahMasterSales::setPhoto(const QImage &image)
{
    m_photo = image;
    // A null image empties the frame, which is how the photo is removed after an add.
    imgFoto->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void TfrmTambahMasterSales::fillFrom(const QSqlRecord &row)
{
    // The key is read by position, so it must be the first column of the opener's query.
    RecordId = QString::number(row.value(0).toLongLong());
    OldCode = row.value(QStringLiteral("kode")).toString();
    for (const employee::Box &b : employee::boxes())
        m_boxes.value(b.name)->setText(row.value(b.column).toString());
    for (const employee::Amount &a : employee::amounts())
        m_amounts.value(a.name)->setValue(Money::fromVariant(row.value(a.column)));
    edtkarya->setText(row.value(QString::fromLatin1(employee::CustomerCodeColumn)).toString());
    const QDate born = row.value(QStringLiteral("tgl_lahir")).toDate();
    // A date edit ignores an invalid date and would keep the one shown before, so a missing
    // birthday is set as NoDate.
    dtpTgl_lahir->setDate(born.isValid() ? born : NoDate);
    const QVariant gender = row.value(QStringLiteral("jeniskelamin"));
    // NULL is tested apart because toInt() would make it 0, the first gender; -1 leaves the group
    // without a choice.
    rgJenisKelamin->setItemIndex(gender.isNull() ? -1 : gender.toInt());
}

employee::Employee TfrmTambahMasterSales::value() const
{
    employee::Employee e;
    // The mode decides, not RecordId: after an add RecordId holds the key of the employee just
    // saved, and using it would point the next one at that row.
    e.id = isEditMode() ? RecordId.toLongLong() : 0;
    for (const employee::Box &b : employee::boxes())
        e.texts.insert(b.column, m_boxes.value(b.name)->text());
    for (const employee::Amount &a : employee::amounts())
        e.amounts.insert(a.column, m_amounts.value(a.name)->value());
    // NoDate is only a display value; the birth date of the Employee is then left unset.
    if (dtpTgl_lahir->date() != NoDate)
        e.birthDate = dtpTgl_lahir->date();
    e.gender = rgJenisKelamin->itemIndex();
    e.photo = m_photo;
    return e;
}

void TfrmTambahMasterSales::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // A copy taken before the boxes are cleared, so e.code() still names the saved employee in the
    // signals below.
    const employee::Employee e = value();
    const SaveResult result = ui::whileWaiting([&] { return employee::save(*dm, ui::contextOf(this).session, e); });
    // A failure was rolled back: nothing of it is stored, the inputs stay for another try.
    if (!ui::showSave(this, result, QStringLiteral("Data gagal diSimpan !"))) {
        // Only a taken code has a row worth showing; after other failures the opener's list is
        // left as it is.
        if (result.refusedAsTaken())
            Q_EMIT relistRequested(e.code());
        return;
    }
    const bool adding = !isEditMode();
    if (adding) {
        ClearInputs();
        // The next employee is someone else: a photo is never carried over to them.
        setPhoto(QImage());
        // Set before saved() is emitted, so a connected opener can read the new key from the
        // dialog.
        RecordId = result.id.toString();
    }
    Q_EMIT saved();
    Q_EMIT relistRequested(e.code());
    // An edit closes only after both signals have been emitted; an add goes on with the next
    // employee.
    if (!adding) {
        accept();
        return;
    }
    TSadrimoEdit *code = m_boxes.value(QStringLiteral("edtKode"));
    if (code->text().isEmpty())
        code->setFocus();
}

// The picture is encoded and decoded again so that the frame shows it with the losses of JPEG. It
// reaches the database only with the next save.
void TfrmTambahMasterSales::btnFotoClick()
{
    const std::unique_ptr<TfrmAmbilFoto> dialog(new TfrmAmbilFoto(this));
    // Cancelling keeps the photo held so far.
    if (openers::runModal(dialog.get()) != QDialog::Accepted)
        return;
    // What the photo table keeps: the picture in the white frame, as JPEG.
    setPhoto(photo::fromJpeg(photo::toJpeg(photo::fitIntoFrame(dialog->picture(), photo::EmployeeFrame))));
}
