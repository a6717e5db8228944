/*
 * Collects one cash pos category from input boxes and hands it to journals::saveCategory, either
 * as a new record or as a change to an existing one. A row to edit goes through fillFrom, which
 * leaves its key in RecordId; a new one gets its starting values in FormShow. Both routes set the
 * boxes that category() later reads back, so the widgets hold the state until btnSimpanClick
 * stores it. The class number ties the radio buttons, the stored row and the saved record
 * together, and counts from 1.
 */
#include "journals/ui/frmtambahmasterperkiraan.h"

#include "shell/core/dminventory.h"
#include "shell/ui/sadrimoedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlRecord>
#include <QVBoxLayout>

TfrmTambahMasterPerkiraan::TfrmTambahMasterPerkiraan(QWidget *parent) : MasterDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterPerkiraan"));
    auto *layout = new QVBoxLayout(pnl3);
    lblKode = new QLabel(QStringLiteral("Kode"), pnl3);
    lblKode->setObjectName(QStringLiteral("lblKode"));
    edtKode = new TSadrimoEdit(pnl3);
    edtKode->setObjectName(QStringLiteral("edtKode"));
    edtKode->setMaxLength(25);
    lblNama = new QLabel(QStringLiteral("Nama"), pnl3);
    lblNama->setObjectName(QStringLiteral("lblNama"));
    edtNama = new TSadrimoEdit(pnl3);
    edtNama->setObjectName(QStringLiteral("edtNama"));
    edtNama->setMaxLength(30);
    cbbTipe = new QComboBox(pnl3);
    cbbTipe->setObjectName(QStringLiteral("cbbTipe"));
    cbbTipe->addItems({QStringLiteral("Masuk"), QStringLiteral("Keluar")});
    rgTipeAkun = new QGroupBox(pnl3);
    rgTipeAkun->setObjectName(QStringLiteral("rgTipeAkun"));
    auto *grid = new QGridLayout(rgTipeAkun);
    m_classes = new QButtonGroup(this);
    const QStringList items = journals::categoryClassItems();
    // Button ids start at 1 so that checkedId() is the class number itself: the third item gets id
    // 3 and sits in row 1, column 0 of the two-column grid. The list rbTipeAkun counts from 0, so
    // class n is at n - 1.
    for (int i = 0; i < items.size(); ++i) {
        auto *rb = new QRadioButton(items.at(i), rgTipeAkun);
        rb->setObjectName(QStringLiteral("rbTipeAkun%1").arg(i + 1));
        m_classes->addButton(rb, i + 1);
        grid->addWidget(rb, i / 2, i % 2);
        rbTipeAkun << rb;
    }
    layout->addWidget(new QLabel(QStringLiteral("Kode "), pnl3));
    layout->addWidget(lblKode);
    layout->addWidget(edtKode);
    layout->addWidget(lblNama);
    layout->addWidget(new QLabel(QStringLiteral("Nama Pos Perkiraan"), pnl3));
    layout->addWidget(edtNama);
    layout->addWidget(new QLabel(QStringLiteral("Normal Saldo"), pnl3));
    layout->addWidget(cbbTipe);
    layout->addWidget(rgTipeAkun);
    // textChanged also fires for setText and clear, so the captions follow values set by code as
    // well as typing.
    connect(edtKode, &QLineEdit::textChanged, this, &TfrmTambahMasterPerkiraan::countLengths);
    connect(edtNama, &QLineEdit::textChanged, this, &TfrmTambahMasterPerkiraan::countLengths);
    colourEdits();
}

// An empty box gets its plain caption back; a code of five characters shows "Kode :: 5 Char".
void TfrmTambahMasterPerkiraan::countLengths()
{
    lblKode->setText(edtKode->text().isEmpty() ? QStringLiteral("Kode")
                                               : QStringLiteral("Kode :: %1 Char").arg(edtKode->text().size()));
    lblNama->setText(edtNama->text().isEmpty() ? QStringLiteral("Nama")
                                               : QStringLiteral("Nama :: %1 Char").arg(edtNama->text().size()));
}

void TfrmTambahMasterPerkiraan::FormShow()
{
    MasterDialog::FormShow();
    // In edit mode the boxes already hold the row's values, and the defaults below would overwrite
    // them.
    if (isEditMode())
        return;
    if (TDMInventory *dm = TDMInventory::instance())
        edtKode->setText(journals::nextCategoryCode(*dm));
    // A new category starts in the last class with "Keluar", which is index 1 of cbbTipe.
    rbTipeAkun.last()->setChecked(true);
    cbbTipe->setCurrentIndex(1);
}

void TfrmTambahMasterPerkiraan::fillFrom(const QSqlRecord &row)
{
    RecordId = row.value(QStringLiteral("idperkiraan")).toString();
    OldCode = row.value(QStringLiteral("kode")).toString();
    edtKode->setText(OldCode);
    edtNama->setText(row.value(QStringLiteral("nama")).toString());
    // Any text other than exactly "Masuk", an empty one included, selects "Keluar".
    cbbTipe->setCurrentIndex(row.value(QStringLiteral("tipe")).toString() == QLatin1String("Masuk") ? 0 : 1);
    const int number = row.value(QStringLiteral("tipeakun2")).toInt();
    // A null or non-numeric class reads as 0 and, like one past the last button, leaves the radio
    // choice as it was.
    if (number >= 1 && number <= rbTipeAkun.size())
        rbTipeAkun.at(number - 1)->setChecked(true);
}

journals::CashCategory TfrmTambahMasterPerkiraan::category() const
{
    journals::CashCategory c;
    c.kode = edtKode->text();
    c.nama = edtNama->text();
    c.tipe = cbbTipe->currentText();
    // checkedId() is -1 while no class is chosen, and class 5 is used then.
    c.classNumber = m_classes->checkedId() > 0 ? m_classes->checkedId() : 5;
    return c;
}

void TfrmTambahMasterPerkiraan::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const bool wasEdit = isEditMode();
    // Id 0 asks for a new record; an edit passes the key that fillFrom put into RecordId.
    const bool stored = showSaved(journals::saveCategory(*dm, category(), wasEdit ? RecordId.toLongLong() : 0));
    // The boxes are emptied after a successful insert. A failed save keeps the typed text so that
    // it can be corrected and saved again.
    if (stored && !wasEdit) {
        edtKode->clear();
        edtNama->clear();
    }
    if (edtNama->text().isEmpty())
        edtNama->setFocus();
}
