/*
 * Builds a four-page settings window, fills it from the stored shop profile, logo and invoice
 * note, and writes them back on save. Each of the three has a loaded copy (m_loaded, m_storedLogo,
 * m_loadedNote) that isModified() compares with what the window holds now. Profile and logo are
 * read at the end of the constructor, once the signals are connected, so filling the boxes also
 * sets the counter labels. The note is read from its file when its page comes up, and m_noteShown
 * records that. btnSimpanClick() stores profile and logo together, then the note, and moves each
 * loaded copy forward as its part succeeds.
 */
#include "shell/ui/frmsettingprogram.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"

#include "schema/tablenames.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <tuple>

namespace {

// These two texts stand in the counter labels while the input is empty; countNoteLine() puts them
// back when the last character is deleted.
const QString NoteLineEmpty = QStringLiteral("maks 40 karakter");
const QString NoteEmpty = QStringLiteral("maks 220 karakter");

// The parent owns the edit. The limit counts UTF-16 units, as does the text.size() that the
// counter labels show.
QLineEdit *makeEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// A box of the shop's profile row, as long as its column.
QLineEdit *profileEdit(QWidget *parent, const char *name, const char *column)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    ui::limitToColumn(e, schema::tableNames().Tbl_G1_x, QString::fromLatin1(column));
    return e;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Pages appear in the order of these calls. The first addTab() already changes the current tab,
// but currentChanged is connected later, so building the pages does not trigger a read of the
// note.
QWidget *makePage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, caption);
    return page;
}

} // namespace

TfrmSettingProgram::TfrmSettingProgram(QWidget *parent) : TEditDialog(parent)
{
    setObjectName(QStringLiteral("frmSettingProgram"));
    setWindowTitle(QStringLiteral("Setting Program"));
    auto *main = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(PageControl1, 1);

    // "Perusahaan".
    TabSheet1 = makePage(PageControl1, "TabSheet1", QStringLiteral("Perusahaan"));
    {
        auto *layout = new QHBoxLayout(TabSheet1);
        auto *form = new QFormLayout;
        dbedt2 = profileEdit(TabSheet1, "dbedt2", "namatoko");
        dbedt3 = makeEdit(TabSheet1, "dbedt3", 4);
        // The validator keeps letters and signs out. An empty box can still be left behind, and
        // currentProfile() then reads it as year 0.
        dbedt3->setValidator(new QIntValidator(0, 9999, dbedt3));
        dbedt4 = profileEdit(TabSheet1, "dbedt4", "alamat");
        dbedt5 = profileEdit(TabSheet1, "dbedt5", "alamat2");
        dbedt6 = profileEdit(TabSheet1, "dbedt6", "notelp");
        lbldbedt2 = makeLabel(TabSheet1, "lbldbedt2", QStringLiteral("Nama Toko - Perusahaan"));
        lbldbedt4 = makeLabel(TabSheet1, "lbldbedt4", QStringLiteral("Alamat"));
        lbldbedt5 = makeLabel(TabSheet1, "lbldbedt5", QStringLiteral("Kota"));
        lbldbedt6 = makeLabel(TabSheet1, "lbldbedt6", QStringLiteral("No Telp"));
        form->addRow(lbldbedt2, dbedt2);
        form->addRow(QStringLiteral("Tahun Berjalan"), dbedt3);
        form->addRow(lbldbedt4, dbedt4);
        form->addRow(lbldbedt5, dbedt5);
        form->addRow(lbldbedt6, dbedt6);
        form->addRow(new QLabel(QStringLiteral("Keterangan : "), TabSheet1),
                     new QLabel(QStringLiteral("Semua isian di atas digunakan untuk Kop Faktur & Kop Struk/Nota"), TabSheet1));
        layout->addLayout(form, 1);
        auto *logo = new QVBoxLayout;
        imgGambar = makeLabel(TabSheet1, "imgGambar", QString());
        imgGambar->setFixedSize(160, 120);
        imgGambar->setAlignment(Qt::AlignCenter);
        imgGambar->setFrameShape(QFrame::Box);
        btnFileImage = entryButton(TabSheet1, QStringLiteral("btnFileImage"), QStringLiteral("Browse"));
        btnHapusImage = entryButton(TabSheet1, QStringLiteral("btnHapusImage"), QStringLiteral("Hapus"));
        logo->addWidget(imgGambar);
        auto *logoButtons = new QHBoxLayout;
        logoButtons->addWidget(btnFileImage);
        logoButtons->addWidget(btnHapusImage);
        logo->addLayout(logoButtons);
        logo->addStretch();
        layout->addLayout(logo);
    }

    // "Setting".
    TabSheet2 = makePage(PageControl1, "TabSheet2", QStringLiteral("Setting"));
    {
        auto *layout = new QVBoxLayout(TabSheet2);
        DBCheckBox1 = new QCheckBox(QStringLiteral("Harga Jual (pd form penjualan) bisa diedit"), TabSheet2);
        DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
        DBCheckBox4 = new QCheckBox(QStringLiteral("Langsung Posting Jual"), TabSheet2);
        DBCheckBox4->setObjectName(QStringLiteral("DBCheckBox4"));
        DBCheckBox5 = new QCheckBox(QStringLiteral("Langsung Posting Beli"), TabSheet2);
        DBCheckBox5->setObjectName(QStringLiteral("DBCheckBox5"));
        for (QCheckBox *c : {DBCheckBox1, DBCheckBox4, DBCheckBox5})
            layout->addWidget(c);
        layout->addStretch();
    }

    // "Nota / Faktur".
    TabSheet3 = makePage(PageControl1, "TabSheet3", QStringLiteral("Nota / Faktur"));
    {
        auto *layout = new QVBoxLayout(TabSheet3);
        auto *struk = new QGroupBox(QStringLiteral("Struk/Nota"), TabSheet3);
        auto *grid = new QGridLayout(struk);
        // A receipt line is no wider than the slip prints, less than its column holds.
        dbedt7 = makeEdit(struk, "dbedt7", 40);
        dbedtc = makeEdit(struk, "dbedtc", 40);
        dbedt8 = makeEdit(struk, "dbedt8", 40);
        lbldbedt7 = makeLabel(struk, "lbldbedt7", NoteLineEmpty);
        lbldbedtc = makeLabel(struk, "lbldbedtc", NoteLineEmpty);
        lbldbedt8 = makeLabel(struk, "lbldbedt8", NoteLineEmpty);
        // One row per receipt line: caption, edit and counter sit in columns 0 to 2, so the three
        // counters line up under each other.
        const QList<std::tuple<QString, QLineEdit *, QLabel *>> lines{
            {QStringLiteral("Baris Pertama"), dbedt7, lbldbedt7},
            {QStringLiteral("Baris Kedua"), dbedtc, lbldbedtc},
            {QStringLiteral("Baris Ketiga"), dbedt8, lbldbedt8}};
        int row = 0;
        for (const auto &[caption, edit, counter] : lines) {
            grid->addWidget(new QLabel(caption, struk), row, 0);
            grid->addWidget(edit, row, 1);
            grid->addWidget(counter, row, 2);
            ++row;
        }
        layout->addWidget(struk);
        auto *faktur = new QGroupBox(QStringLiteral("Faktur Penjualan"), TabSheet3);
        auto *fakturLayout = new QGridLayout(faktur);
        mmo1 = new QPlainTextEdit(faktur);
        mmo1->setObjectName(QStringLiteral("mmo1"));
        lblmmo1 = makeLabel(faktur, "lblmmo1", NoteEmpty);
        fakturLayout->addWidget(new QLabel(QStringLiteral("Catatan"), faktur), 0, 0, Qt::AlignTop);
        fakturLayout->addWidget(mmo1, 0, 1);
        fakturLayout->addWidget(lblmmo1, 0, 2, Qt::AlignTop);
        layout->addWidget(faktur, 1);
    }

    // "Text Berjalan Menu Kasir".
    TabSheet4 = makePage(PageControl1, "TabSheet4", QStringLiteral("Text Berjalan Menu Kasir"));
    {
        auto *form = new QFormLayout(TabSheet4);
        dbedt1 = profileEdit(TabSheet4, "dbedt1", "pesan");
        lbldbedt1 = makeLabel(TabSheet4, "lbldbedt1", QStringLiteral("Text Berjalan Menu Kasir"));
        form->addRow(lbldbedt1, dbedt1);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSimpan = entryButton(this, QStringLiteral("btnSimpan"), QStringLiteral("&Simpan"));
    btnBatal = entryButton(this, QStringLiteral("btnBatal"), QStringLiteral("&Tutup"));
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatal);
    main->addLayout(buttons);

    connect(btnSimpan, &QPushButton::clicked, this, &TfrmSettingProgram::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmSettingProgram::btnBatalClick);
    connect(btnFileImage, &QPushButton::clicked, this, &TfrmSettingProgram::btnFileImageClick);
    connect(btnHapusImage, &QPushButton::clicked, this, &TfrmSettingProgram::btnHapusImageClick);
    // The page is recognised by its widget rather than by a fixed index, so reordering the tabs
    // does not break the loading of the note.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet3)
            TabSheet3Show();
    });

    // The counters.
    const QList<std::tuple<QLineEdit *, QLabel *, QString>> counted{
        {dbedt2, lbldbedt2, QStringLiteral("Nama Toko - Perusahaan")},
        {dbedt4, lbldbedt4, QStringLiteral("Alamat")},
        {dbedt5, lbldbedt5, QStringLiteral("Kota")},
        {dbedt6, lbldbedt6, QStringLiteral("No Telp")},
        {dbedt1, lbldbedt1, QStringLiteral("Text Berjalan Menu Kasir")}};
    // The label and caption are copied into the lambda under new names because C++17 does not let
    // a lambda capture structured bindings. The copies are also needed because the list is gone
    // when the constructor returns, while the connections live on.
    for (const auto &[edit, label, caption] : counted)
        connect(edit, &QLineEdit::textChanged, this,
                [this, counter = label, name = caption](const QString &text) { countInto(counter, name, int(text.size())); });
    // Receipt lines have a separate counter label beside a fixed caption, so an empty line shows
    // the hint on its length instead of a field name.
    for (const auto &[edit, label] : {std::pair{dbedt7, lbldbedt7}, std::pair{dbedtc, lbldbedtc}, std::pair{dbedt8, lbldbedt8}})
        connect(edit, &QLineEdit::textChanged, this,
                [this, counter = label](const QString &text) { countNoteLine(counter, int(text.size()), NoteLineEmpty); });
    // QPlainTextEdit has no maximum length of its own, so the limit is applied after each change.
    // Pasting up to 250 characters leaves the first 220 and the label reads "220 Karakter ".
    connect(mmo1, &QPlainTextEdit::textChanged, this, [this] {
        QString text = mmo1->toPlainText();
        if (text.size() > NoteMaxLength) {
            // The note holds at most 220 characters; what is typed or pasted beyond is cut.
            text.truncate(NoteMaxLength);
            // Without the blocker setPlainText() would emit textChanged and enter this handler
            // again. It ends with this block, and the label is updated below by hand.
            const QSignalBlocker block(mmo1);
            mmo1->setPlainText(text);
            // setPlainText() puts the cursor at the start of the text; moving it to the end lets
            // typing go on from there.
            mmo1->moveCursor(QTextCursor::End);
        }
        countNoteLine(lblmmo1, int(text.size()), NoteEmpty);
    });

    const QSqlDatabase db = TDMInventory::instance()->db();
    // A database error is shown as a message and the constructor goes on, so the window still
    // opens.
    try {
        m_loaded = shopprofile::load(db);
        m_storedLogo = shopprofile::loadLogo(db);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // The working logo starts equal to the stored one, so a freshly opened window does not count
    // as modified. Browse and delete change only m_logo.
    m_logo = m_storedLogo;
    showProfile();
    showLogo();
}

// Caption and count share one label here: "Kota" with 7 characters typed becomes "Kota :: 7 Char",
// and an empty box goes back to plain "Kota".
void TfrmSettingProgram::countInto(QLabel *label, const QString &caption, int length)
{
    label->setText(length == 0 ? caption : caption + QStringLiteral(" :: ") + QString::number(length) + QStringLiteral(" Char"));
}

// The label holds the count alone, for example "12 Karakter ", or emptyText when nothing is typed.
void TfrmSettingProgram::countNoteLine(QLabel *label, int length, const QString &emptyText)
{
    label->setText(length == 0 ? emptyText : QString::number(length) + QStringLiteral(" Karakter "));
}

// Each setText() that changes a box emits textChanged and so updates its counter. A box that stays
// empty emits nothing and keeps the label text given at construction. Any field added here needs
// its counterpart in currentProfile(), or isModified() will report a change nobody made.
void TfrmSettingProgram::showProfile()
{
    const shopprofile::Profile &p = m_loaded;
    dbedt2->setText(p.namaToko);
    dbedt3->setText(QString::number(p.tahun));
    dbedt4->setText(p.alamat);
    dbedt5->setText(p.alamat2);
    dbedt6->setText(p.noTelp);
    DBCheckBox1->setChecked(p.editHargaJual);
    DBCheckBox4->setChecked(p.langsungPostingJual);
    DBCheckBox5->setChecked(p.langsungPostingBeli);
    dbedt7->setText(p.nota);
    dbedtc->setText(p.nota1);
    dbedt8->setText(p.nota2);
    dbedt1->setText(p.pesan);
}

// Draws m_logo and leaves its bytes alone. Bytes that cannot be decoded are shown like a missing
// logo, yet they stay in m_logo and are what a save passes on.
void TfrmSettingProgram::showLogo()
{
    const QImage image = QImage::fromData(m_logo);
    if (m_logo.isEmpty() || image.isNull()) {
        imgGambar->setPixmap(QPixmap());
        imgGambar->setText(QStringLiteral("(tidak ada logo)"));
        return;
    }
    imgGambar->setText(QString());
    // The picture is fitted into the fixed 160 x 120 label without distortion: one of 400 x 400 is
    // drawn at 120 x 120. Only the pixmap is scaled, so saving keeps the full size of the chosen
    // file.
    imgGambar->setPixmap(QPixmap::fromImage(image).scaled(imgGambar->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The inverse of showProfile(), used both to detect changes and to save. It reads the widgets anew
// on each call and stores nothing.
shopprofile::Profile TfrmSettingProgram::currentProfile() const
{
    shopprofile::Profile p;
    p.namaToko = dbedt2->text();
    // toInt() gives 0 for an empty box, so clearing a year that was stored as 0 is no change.
    p.tahun = dbedt3->text().toInt();
    p.alamat = dbedt4->text();
    p.alamat2 = dbedt5->text();
    p.noTelp = dbedt6->text();
    p.editHargaJual = DBCheckBox1->isChecked();
    p.langsungPostingJual = DBCheckBox4->isChecked();
    p.langsungPostingBeli = DBCheckBox5->isChecked();
    p.nota = dbedt7->text();
    p.nota1 = dbedtc->text();
    p.nota2 = dbedt8->text();
    p.pesan = dbedt1->text();
    return p;
}

// Profile and logo are compared by value, so typing something and taking it back, or choosing the
// same logo file again, leaves the window unmodified. The note counts only once it was shown;
// before that the memo is empty whatever the file holds.
bool TfrmSettingProgram::isModified() const
{
    return !(currentProfile() == m_loaded) || m_logo != m_storedLogo
           || (m_noteShown && mmo1->toPlainText() != m_loadedNote);
}

void TfrmSettingProgram::showEvent(QShowEvent *event)
{
    TEditDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; skipping them keeps the focus where the user left it.
    if (!event->spontaneous())
        FormShow();
}

void TfrmSettingProgram::FormShow()
{
    ui::fillBackground(this, Settings().color(keys::Pnl1, QColor()));
    dbedt2->setFocus();
}

// Fills the memo from the note file in the folder LetakProg. Setting the text runs the memo's
// change handler, so the counter and the length limit apply to a loaded note as well. From here on
// m_noteShown makes isModified() and btnSimpanClick() include the note.
void TfrmSettingProgram::TabSheet3Show()
{
    QString error;
    const std::optional<QString> note = shopprofile::readNote(TDMInventory::instance()->LetakProg, &error);
    m_loadedNote = note.value_or(QString());
    mmo1->setPlainText(m_loadedNote);
    m_noteShown = true;
    if (!note)
        seams::error(QStringLiteral("File \"%1\" tidak dapat dibuka.\r\nPesan kesalahan : %2")
                         .arg(shopprofile::noteFile(TDMInventory::instance()->LetakProg), error));
}

void TfrmSettingProgram::btnFileImageClick()
{
    const QString file = seams::fileDialogs().openFileName(QStringLiteral("Pilih Logo"), QString(),
                                                           QStringLiteral("File JPG (*.jpg);;File JPEG (*.jpeg)"));
    // An empty name means the file dialog was cancelled; the present logo stays.
    if (file.isEmpty())
        return;
    QFile f(file);
    // A file that cannot be opened yields no bytes and so ends in the same message as one that is
    // not a picture. The check comes before m_logo is assigned, so a rejected file leaves the logo
    // as it was.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        seams::error(QStringLiteral("File \"%1\" bukan gambar yang dapat dibaca").arg(file));
        return;
    }
    m_logo = bytes;
    showLogo();
}

void TfrmSettingProgram::btnHapusImageClick()
{
    // Clears the working copy only. The stored logo goes when btnSimpanClick() saves the empty
    // bytes; until then m_storedLogo differs and isModified() reports the removal.
    m_logo.clear();
    showLogo();
}

bool TfrmSettingProgram::btnSimpanClick()
{
    // The widgets are read once, so the value that is saved is exactly the one that becomes
    // m_loaded.
    const shopprofile::Profile profile = currentProfile();
    TDMInventory &dm = *TDMInventory::instance();
    if (!ui::showSave(this, shopprofile::save(dm, profile, m_logo), QStringLiteral("Data gagal diSimpan !")))
        return false;
    // The loaded copies move forward before the note is tried. If writing the note then fails, the
    // window stays open and isModified() no longer counts the profile and logo, which are already
    // stored.
    m_loaded = profile;
    m_storedLogo = m_logo;
    // The note is written only when it was shown: an unseen memo is empty, not the file's text.
    if (m_noteShown) {
        QString error;
        const QString note = mmo1->toPlainText();
        if (!shopprofile::writeNote(dm.LetakProg, note, &error)) {
            seams::error(QStringLiteral("Catatan faktur gagal disimpan ke \"%1\".\r\nPesan kesalahan : %2")
                             .arg(shopprofile::noteFile(dm.LetakProg), error));
            // Profile and logo are not taken back at this point. Returning false keeps the window
            // open with the note text, so the save can be tried again.
            return false;
        }
        m_loadedNote = note;
    }
    acceptSaved();
    return true;
}

void TfrmSettingProgram::btnBatalClick() { closeDroppingChanges(); }
