// The member's photo and signature beside the savings and loan forms: shown when the form
// finds its member by code, savings account or loan; none for a member without pictures or
// with a picture that cannot be read, and never the pictures of the member found before.
// The record navigator of the installment schedule dialog follows the page shown.

#include "cooperative/ui/frmangsuranflex.h"
#include "cooperative/ui/frmtambahangsuran.h"
#include "cooperative/ui/frmtambahperdana.h"
#include "cooperative/ui/frmtambahpinjaman.h"
#include "cooperative/ui/frmtambahsetoran.h"

#include "masters/core/photoimage.h"
#include "shell/core/dminventory.h"
#include "shell/ui/recordnavigator.h"
#include "tests/support/testenv.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A flat colour made in memory spares the tests image files on disk. A new QImage holds undefined
// pixels until fill() sets them. The size is what the checks look at later, when the decoded
// picture is compared with it.
QByteArray jpeg(QSize size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return photo::toJpeg(image);
}

// A member with savings account "S-<code>" and loan "PJ-<code>".
qint64 addMember(TDMInventory &dm, const QString &code)
{
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES (?, ?, 0)"), {code, QStringLiteral("Anggota ") + code});
    // The id is read back by code, so a code may be used once per database; a second member with
    // the same code would make this lookup ambiguous.
    const qint64 id = dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {code}).toLongLong();
    dm.exec(QStringLiteral("INSERT INTO G13_saldoakhittabungan (nomertabungan, idanggota, idtabungan, saldoakhir) "
                           "VALUES (?, ?, 1, 1000)"),
            {QStringLiteral("S-") + code, id});
    dm.exec(QStringLiteral("INSERT INTO G12_transaksipeminjman (nomerkartu, idanggota, tglkredit, sudahlunas, posted) "
                           "VALUES (?, ?, '2024-01-31', 0, 1)"),
            {QStringLiteral("PJ-") + code, id});
    return id;
}

// A form as its menu opens it, and how it is told member `code`: by the code, the savings
// account or the loan.
struct Form {
    std::unique_ptr<CoopEntryDialog> dialog;
    // Types the number into the field the form searches by. The function holds a raw pointer into
    // the dialog, so it may be called only while `dialog` lives; moving the Form is fine, as the
    // dialog itself stays where it is on the heap.
    std::function<void(const QString &code)> find;
};

// Chooses the dialog class by name and pairs it with the field that finds a member in it. A name
// not listed in the branches ends as the withdrawal form, so a new form needs a branch of its own.
Form open(const QString &name)
{
    Form f;
    if (name == QStringLiteral("opening") || name == QStringLiteral("loan")) {
        if (name == QStringLiteral("opening"))
            f.dialog = std::make_unique<TfrmTambahPerdana>();
        else
            f.dialog = std::make_unique<TfrmTambahPinjaman>();
        QLineEdit *code = f.dialog->edit1;
        f.find = [code](const QString &member) { code->setText(member); };
    } else if (name == QStringLiteral("installment")) {
        auto *d = new TfrmTambahAngsuran;
        f.dialog.reset(d);
        f.find = [d](const QString &member) { d->edtNoKartu->setText(QStringLiteral("PJ-") + member); };
    } else {
        // The deposit and withdrawal dialogs are siblings, and the conditional operator finds no
        // common type for two sibling pointers. Casting one side to the shared base lets the other
        // convert to it.
        SavingsMovementDialog *d = name == QStringLiteral("deposit") ? static_cast<SavingsMovementDialog *>(new TfrmTambahSetoran)
                                                                      : new TfrmTambahPengambilan;
        f.dialog.reset(d);
        f.find = [d](const QString &member) { d->edtSimpanan->setText(QStringLiteral("S-") + member); };
    }
    // The three modes are set before show(), so the form has them when it first appears.
    f.dialog->Mode = QStringLiteral("Tambah");
    f.dialog->PostingMode = QStringLiteral("KAS_SIMPANAN");
    f.dialog->BalanceMode = QStringLiteral("MYKAS");
    f.dialog->show();
    return f;
}

// A label without a picture holds a null pixmap, so this tells an empty frame from a filled one
// without looking at the colours.
bool shows(const QLabel *view) { return !view->pixmap().isNull(); }

} // namespace

class TestMemberPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formsShowTheMembersPictures_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *form : {"opening", "deposit", "withdrawal", "loan", "installment"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void formsShowTheMembersPictures()
    {
        QFETCH(QString, form);
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The two sizes differ on purpose: a photo and signature swapped on the way to the form
        // would fail the size checks.
        const QSize photoSize(150, 200), signatureSize(200, 80);
        // A01 has both pictures, A02 none, A03 a signature that is no picture.
        dm.exec(QStringLiteral("INSERT INTO G12_anggotafoto (idanggota, foto, tandatangan) VALUES (?, ?, ?)"),
                {addMember(dm, QStringLiteral("A01")), jpeg(photoSize, Qt::red), jpeg(signatureSize, Qt::blue)});
        // This member gets no row in G12_anggotafoto, which is a different case from a row with an
        // unreadable picture.
        addMember(dm, QStringLiteral("A02"));
        dm.exec(QStringLiteral("INSERT INTO G12_anggotafoto (idanggota, foto, tandatangan) VALUES (?, ?, ?)"),
                {addMember(dm, QStringLiteral("A03")), jpeg(photoSize, Qt::green), QByteArray("rusak")});

        Form f = open(form);
        TMemberPictures *pictures = f.dialog->pnlFoto;
        QVERIFY(pictures->isVisibleTo(f.dialog.get()));
        QCOMPARE(pictures->img1->objectName(), QStringLiteral("img1"));
        QVERIFY(!shows(pictures->img1));
        // With the pictures the form still fits the narrowest till screen.
        const QSize least = f.dialog->minimumSizeHint();
        QVERIFY2(least.width() <= 1024 && least.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));

        // The checks follow without running the event loop, so the search must be finished when
        // setText() returns.
        f.find(QStringLiteral("A01"));
        QCOMPARE(pictures->photo().size(), photoSize);
        QCOMPARE(pictures->signature().size(), signatureSize);
        QVERIFY(shows(pictures->img1));
        QVERIFY(shows(pictures->img2));

        f.find(QStringLiteral("A02"));
        QVERIFY(pictures->photo().isNull());
        QVERIFY(pictures->signature().isNull());
        QVERIFY(!shows(pictures->img1));
        QVERIFY(!shows(pictures->img2));

        // Shows pictures again before A03 is searched. Coming straight from A02 the frames would
        // be empty already, and a form that failed to clear them would pass.
        f.find(QStringLiteral("A01"));
        QVERIFY(shows(pictures->img1));
        f.find(QStringLiteral("A03"));
        // The green photo of A03 is a proper JPEG, yet it is not shown: one unreadable picture of
        // the pair hides both.
        QVERIFY(pictures->photo().isNull());
        QVERIFY(!shows(pictures->img1));
        QVERIFY(!shows(pictures->img2));

        // Nothing found: no member, no pictures.
        f.find(QStringLiteral("A01"));
        f.find(QStringLiteral("X"));
        QVERIFY(!shows(pictures->img1));
    }

    void scheduleNavigatorFollowsThePage()
    {
        TestEnv env;
        QList<coop::installments::OpenRow> rows;
        QList<coop::installments::Payment> history;
        for (int no = 1; no <= 3; ++no) {
            coop::installments::OpenRow row;
            row.no = no;
            // addMonths() stays within the month: 31 January plus one month is 29 February 2024.
            row.due = QDate(2024, 1, 31).addMonths(no);
            row.principal = Money::fromRupiah(100000);
            row.total = row.principal;
            rows << row;
        }
        // Two payments against three open rows give the tables different last rows, 1 and 2, so
        // the checks can tell which table a button moved.
        for (int no = 1; no <= 2; ++no) {
            coop::installments::Payment paid;
            paid.no = no;
            paid.paidOn = QDate(2023, 11, 30).addMonths(no);
            history << paid;
        }
        TfrmAngsuranFlex d;
        d.fill(rows, history, {}, Money(), QDate(2024, 3, 5));
        d.show();
        // The buttons are found by object name, so "First", "Prior" and "Last" must stay the names
        // the navigator gives them.
        const auto press = [&d](const char *button) {
            d.dbnvgr1->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
        };
        press("Last");
        QCOMPARE(d.grdJadwal->currentRow(), 2);
        press("Prior");
        QCOMPARE(d.grdJadwal->currentRow(), 1);
        d.PageControl1->setCurrentIndex(1);
        press("Last");
        QCOMPARE(d.grdRealisasi->currentRow(), 1);
        // The schedule still stands on row 1, where "Prior" left it. Had "Last" reached it as
        // well, it would be on row 2.
        QCOMPARE(d.grdJadwal->currentRow(), 1);
        press("First");
        QCOMPARE(d.grdRealisasi->currentRow(), 0);
    }
};

QTEST_MAIN(TestMemberPictures)
#include "tst_memberpictures.moc"
