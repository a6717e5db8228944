// The analysis report dialogs offscreen: each "Laporan" menu item opens its dialog with its
// title and options and prints the chosen report into the preview; the dialogs ask for a
// missing choice and warn of an empty report; the period choices; and the ledger report
// picker's tree and its double click.

#include "ledger/core/profitallocation.h"
#include "reports/ui/frmalokasilaba.h"
#include "reports/ui/frmlaporan2.h"
#include "reports/ui/frmprintledger.h"
#include "reports/ui/frmprintgl2.h"
#include "reports/ui/frmprintjual.h"
#include "reports/ui/frmprintlabarugi.h"
#include "reports/ui/registerreports.h"

#include "shell/core/windowregistry.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/windowopeners.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/reports/reportfixtures.h"
#include "tests/support/testenv.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTest>
#include <functional>

namespace {

// Runs every modal window through `onDialog` instead of waiting for the user; the preview
// keeps the text of its pages.
struct ModalRecorder {
    // Called with a window that is already visible, so visibility checks and mouse clicks work on
    // it. If it is left empty, a dialog is just shown and hidden again.
    std::function<void(QWidget *)> onDialog;
    // Class names in the order of opening, previews included.
    QStringList opened;
    // One entry per preview, with the text of its pages joined without a separator.
    QStringList previews;

    // Replaces the program-wide way of running modal windows. The installed function holds a
    // pointer to this object, so the recorder has to outlive each window opened through it.
    ModalRecorder()
    {
        openers::setModalRunner([this](QWidget *w) {
            // The name is noted before the window runs. A preview opened from within a dialog's
            // callback therefore lands after that dialog in the list.
            opened << QString::fromLatin1(w->metaObject()->className());
            // A preview is read and not shown, and onDialog does not see it. Its text is copied
            // because the window may be gone by the time the test looks at it.
            if (auto *preview = qobject_cast<TfrmPreview *>(w)) {
                QString text;
                for (int p = 0; p < preview->report().pageCount(); ++p)
                    text += preview->report().pageText(p);
                previews << text;
                return 0;
            }
            // show() returns at once where exec() would wait. The callback plays the user's part
            // synchronously, and the opener gets 0 back as the result.
            w->show();
            if (onDialog)
                onDialog(w);
            w->hide();
            return 0;
        });
    }
    // Without this reset the installed function would keep pointing at a destroyed recorder and
    // the next modal window would use it.
    ~ModalRecorder() { openers::setModalRunner({}); }
    // A copy would not be the object the runner points to, and its destructor would remove the
    // runner while the first recorder still needs it.
    ModalRecorder(const ModalRecorder &) = delete;
    ModalRecorder &operator=(const ModalRecorder &) = delete;
};

// January 2024 in the dialog's two date pickers.
void chooseJanuary(QWidget *w)
{
    // The pickers are told apart by name: one ending in "1", such as dtp1 or dtpTanggal1, takes
    // the first day and any other the last.
    for (QDateEdit *d : w->findChildren<QDateEdit *>())
        d->setDate(d->objectName().endsWith(QLatin1Char('1')) ? reportfixture::January1 : reportfixture::January31);
}

// A stand-in for a ledger report window: its title label, as the picker's opener writes it.
class FakeLedgerReport : public QDialog {
    Q_OBJECT
public:
    explicit FakeLedgerReport(QWidget *parent) : QDialog(parent)
    {
        lbl1 = new QLabel(this);
        // The object name is needed because the label is looked up by name and not through the
        // member, as the picker test does with findChild.
        lbl1->setObjectName(QStringLiteral("lbl1"));
    }
    QLabel *lbl1;
};

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. The menu items open their dialogs through this registration.
    void initTestCase() { registerReportsWindows(); }

    // item is the name of the menu entry, dialog the expected class and title the text of lbl1.
    // visible and hidden hold object names of widgets as the dialog opens, while printed and
    // absent hold pieces of text looked for in the preview.
    void reportsFromTheMainMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("absent");
        const QString gl2 = QStringLiteral("TfrmPrintGL2");
        // The test switches this one to single receipts of each type, which is why a receipt
        // number and "Semua" are expected. N003 is not posted and must stay out.
        QTest::newRow("sales total") << "LapPenjualanTotal" << gl2 << "Penjualan Total" << QStringList{"rg1", "rg2"}
                                     << QStringList{"chk1", "chk2"} << QStringList{"N002", "Semua", "950"}
                                     << QStringList{"N003"};
        // The 950 does not come from a row but from the total variable that the dialog supplies
        // for this report.
        QTest::newRow("sales detail") << "LapPenjualanDetail" << gl2 << "Penjualan Detail" << QStringList{"rg3"}
                                      << QStringList{"rg1", "rg2", "chk1", "chk2"}
                                      << QStringList{"Total Penjualan  950", "Sikat"} << QStringList{"N003"};
        QTest::newRow("services") << "LapPenjualanJasa" << gl2 << "Penjualan Jasa" << QStringList{} << QStringList{"rg2"}
                                  << QStringList{"Servis"} << QStringList{"Sikat"};
        QTest::newRow("ranking") << "LapRangkingJual" << gl2 << "Rangking Penjualan" << QStringList{}
                                 << QStringList{"rg1", "rg2"} << QStringList{"Sikat", "Sabun"} << QStringList{};
        QTest::newRow("profit total") << "LapLabaRugiTotal" << gl2 << "Laba Rugi Total" << QStringList{"chk2"}
                                      << QStringList{"rg1", "rg2"} << QStringList{"240", "360"} << QStringList{};
        // The test leaves the options as they open, which here means recap and cash. Only the 1000
        // of B001 is left then, printed as "1.000" with a dot for thousands.
        QTest::newRow("purchase total") << "LapPembelianTotal" << gl2 << "Pembelian Total"
                                        << QStringList{"rg1", "rg2", "chk1"} << QStringList{"chk2"}
                                        << QStringList{"REKAP PEMBELIAN (Tunai)", "1.000"} << QStringList{"250"};
        // The type also stays at its opening choice, cash, so the credit purchase B002 is missing
        // although it has lines.
        QTest::newRow("purchase detail") << "LapPembelianDetail" << gl2 << "Pembelian Detail" << QStringList{"rg2"}
                                         << QStringList{"rg1", "chk1"} << QStringList{"B001", "B004"} << QStringList{"B002"};
        QTest::newRow("stock counts") << "LapStokOpname" << gl2 << "Stok Opname" << QStringList{} << QStringList{"rg2"}
                                      << QStringList{"Sikat", "-2"} << QStringList{};
        QTest::newRow("per employee") << "LapPenjualanPerSales" << "TfrmPrintJual" << "Penjualan Per Karyawan"
                                      << QStringList{"edtPct", "chkSemua"} << QStringList{} << QStringList{"Sari", "Tono"}
                                      << QStringList{"N003"};
        // N002 belongs to the deleted operator and is still printed, because the test ticks
        // chkSemua and so restricts nothing.
        QTest::newRow("per cashier") << "LapPenjualanPerKasir" << "TfrmPrintJual" << "Penjualan Per Kasir Total"
                                     << QStringList{"chkSemua"} << QStringList{"edtPct"} << QStringList{"kasir1", "N002"}
                                     << QStringList{"N003"};
        QTest::newRow("per supplier") << "LapPembelianPerSupplier" << "TfrmPrintBeli" << "Pembelian Per Supplier"
                                      << QStringList{"dblkcbb1"} << QStringList{"rg2"} << QStringList{"Sumber", "B003"}
                                      << QStringList{};
        // B003 has no category to be listed under, so it appears in the supplier report but not
        // here.
        QTest::newRow("per category") << "LapPembelianPerKategori" << "TfrmPrintBeli" << "Pembelian Per Kategori"
                                      << QStringList{"dblkcbb1"} << QStringList{"rg2"} << QStringList{"Bahan", "Alat"}
                                      << QStringList{"B003"};
        QTest::newRow("profit per category") << "LapLabaRugiPerKategori" << "TfrmPrintLabaRugiBarang"
                                             << "Laba Rugi Per Kategori" << QStringList{"dblkcbbKategori", "dtpTanggal1"}
                                             << QStringList{} << QStringList{"Alat", "Servis"} << QStringList{};
        QTest::newRow("profit per supplier") << "LapLabaRugiperSupplier" << "TfrmPrintLabaRugiSupplier"
                                             << "Laba Rugi Per Supplier" << QStringList{"dblkcbbKategori"} << QStringList{}
                                             << QStringList{"Sumber", "Jaya"} << QStringList{};
        QTest::newRow("profit per customer") << "LapLabaRugiperPelanggan" << "TfrmPrintGL1" << "Laba Rugi Per Pelanggan"
                                             << QStringList{"dtp1", "dtp2"} << QStringList{} << QStringList{"Budi", "Ani"}
                                             << QStringList{};
    }
    void reportsFromTheMainMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, absent);
        TestEnv env;
        reportfixture::load(env.dm());
        // The clock is set before a window exists, because the dialogs take their opening dates
        // from it.
        env.clock.set(QDateTime(QDate(2024, 1, 20), QTime(9, 0)));
        TfrmInventory main;
        // Checked first because triggering a disabled action does nothing, and the test would then
        // fail later with a less telling message.
        QVERIFY(main.menuItem(item)->isEnabled());
        ModalRecorder modal;
        QString shownTitle;
        // Findings are collected here and checked after the dialog has closed. A failing QVERIFY
        // inside the callback would only leave the callback, not the test.
        QStringList wrong;
        modal.onDialog = [&](QWidget *w) {
            auto *print = qobject_cast<TfrmPrintGL *>(w);
            QVERIFY(print);
            shownTitle = print->lbl1->text();
            // Both loops run before an option is touched, so they describe the dialog as it opens.
            // A widget that does not exist is reported as hidden.
            for (const QString &name : visible)
                if (!w->findChild<QWidget *>(name) || !w->findChild<QWidget *>(name)->isVisible())
                    wrong << name + QStringLiteral(" hidden");
            for (const QString &name : hidden)
                if (w->findChild<QWidget *>(name)->isVisible())
                    wrong << name + QStringLiteral(" shown");
            chooseJanuary(w);
            // Ticking "all" spares the dialogs with a person, supplier or category list a choice;
            // the others have no such box.
            if (auto *all = w->findChild<QCheckBox *>(QStringLiteral("chkSemua")))
                all->setChecked(true);
            // Only the sales total has its choices checked and changed. It opens with index 1 in
            // rg1, the recap, and index 0 then asks for single receipts.
            if (auto *gl2 = qobject_cast<TfrmPrintGL2 *>(w)) {
                if (title == QLatin1String("Penjualan Total")) {
                    QCOMPARE(gl2->rg2->items(), (QStringList{"Tunai", "Kredit", "Semua"}));
                    QCOMPARE(gl2->rg1->itemIndex(), 1);
                    gl2->rg2->setItemIndex(2);
                    gl2->rg1->setItemIndex(0);
                }
            }
            // The click prints and opens the preview through the same runner, so the preview is
            // recorded while this callback is still running.
            QTest::mouseClick(print->btnCetak, Qt::LeftButton);
        };
        // The whole exchange happens inside this call: once it returns, dialog and preview have
        // both been handled and the results can be checked.
        main.menuItem(item)->trigger();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(','))));
        QCOMPARE(shownTitle, title);
        // Exactly these two windows in this order; a second preview or an extra dialog would fail
        // here.
        QCOMPARE(modal.opened, (QStringList{dialog, QStringLiteral("TfrmPreview")}));
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
        // value(0) gives an empty text if nothing was previewed, so the checks below fail with a
        // message instead of reading past the list.
        const QString text = modal.previews.value(0);
        for (const QString &s : printed)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" in:\n") + text));
    }

    // Five print clicks follow, each stopped by a message. The messages are compared together at
    // the end, so their order has to match the order of the clicks.
    void missingChoiceOrDataIsSaid()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        // The dialogs open on this day, and the fixture has no sales on it, which makes the
        // reports empty without touching the date pickers.
        env.clock.set(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        ModalRecorder modal;
        TfrmPrintJual jual;
        // The title decides which report the dialog serves, so it is set before show(), and the
        // two cashiers are then available as choices.
        jual.lbl1->setText(QStringLiteral("Penjualan Per Kasir Total"));
        jual.show();
        QCOMPARE(jual.cbbPilih->count(), 2);
        // Nothing is selected yet, so this click asks for a choice. Once a cashier is picked the
        // next one gets as far as finding no data.
        QTest::mouseClick(jual.btnCetak, Qt::LeftButton);
        jual.cbbPilih->setCurrentIndex(0);
        // No sale today.
        QTest::mouseClick(jual.btnCetak, Qt::LeftButton);

        TfrmPrintLabaRugiBarang profit;
        profit.show();
        QCOMPARE(profit.lbl1->text(), QStringLiteral("Laba Rugi Per Kategori"));
        QTest::mouseClick(profit.btnCetak, Qt::LeftButton);
        profit.chkSemua->setChecked(true);
        // With "all" ticked a single choice has no meaning, so the list is disabled and printing
        // goes on without one.
        QVERIFY(!profit.cbbPilih->isEnabled());
        QTest::mouseClick(profit.btnCetak, Qt::LeftButton);

        TfrmPrintGL2 gl2;
        gl2.lbl1->setText(QStringLiteral("Pembelian Detail"));
        gl2.rg2->show();
        // An index of -1 leaves the type without a choice, and the dialog asks for one before it
        // looks for data.
        gl2.rg2->setItemIndex(-1);
        gl2.show();
        QTest::mouseClick(gl2.btnCetak, Qt::LeftButton);
        QCOMPARE(env.messages.texts(), (QStringList{"Pilih salah satu", "Tidak ada data", "Pilih salah satu",
                                                    "Tidak ada data", "Pilih salah satu"}));
        // The messages do not pass through the modal runner, so an empty list proves that neither
        // a dialog nor a preview was opened.
        QVERIFY(modal.opened.isEmpty());
    }

    // Changes of period are made by setting the widget and then calling its click handler
    // directly. February 2024 is used because its last day, the 29th, shows that the month's
    // length is really calculated.
    void periodChoices()
    {
        TestEnv env;
        env.clock.set(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        TfrmPrintGL2 w;
        w.lbl1->setText(QStringLiteral("Laba Rugi Total"));
        w.show();
        // Without a choice of period both dates are today according to the test clock.
        QCOMPARE(w.dtp1->date(), QDate(2024, 2, 10));
        QCOMPARE(w.dtp2->date(), QDate(2024, 2, 10));
        w.rg3->setItemIndex(1);
        w.rg3Click();
        QCOMPARE(w.dtp1->date(), QDate(2024, 2, 1));
        QCOMPARE(w.dtp2->date(), QDate(2024, 2, 29));
        // Only the second date moves to 2023 while the first stays in February 2024. The expected
        // year 2023 therefore shows that the second picker decides the year.
        w.dtp2->setDate(QDate(2023, 6, 1));
        w.chk2->setChecked(true);
        w.chk2Click();
        QCOMPARE(w.dtp1->date(), QDate(2023, 1, 1));
        QCOMPARE(w.dtp2->date(), QDate(2023, 12, 31));
        // The ticked box reaches the options as month grouping, which selects the grouped layout.
        QCOMPARE(analysis::periodReportTemplate(analysis::PeriodReport::ProfitTotal, w.options()),
                 QStringLiteral("fr_LabaRugi_Total_Group.frf"));
        // Unticking goes back to the month of the clock and not to a month of 2023, because the
        // monthly choice in rg3 is still set.
        w.chk2->setChecked(false);
        w.chk2Click();
        QCOMPARE(w.dtp1->date(), QDate(2024, 2, 1));
        QCOMPARE(w.dtp2->date(), QDate(2024, 2, 29));

        // This dialog opens with the whole current month, unlike the one above, which opens with a
        // single day. Its Tanggal2 variable follows the second picker.
        TfrmPrintGL1 customers;
        customers.show();
        QCOMPARE(customers.dtp1->date(), QDate(2024, 2, 1));
        QCOMPARE(customers.dtp2->date(), QDate(2024, 2, 29));
        QCOMPARE(customers.frReport1GetValue(QStringLiteral("Tanggal2")).toDate(), QDate(2024, 2, 29));
    }

    // Every ledger report window names the shop in its page header, the yearly income
    // statement too (whose own variable is only the year).
    void ledgerReportsNameTheShop()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("UPDATE G1_X SET namatoko = ?"), {QStringLiteral("Toko Maju Jaya")});
        TfrmPrintLabaGL month;
        TfrmPrintLabaGLThn year;
        // The casts give both windows the common base type, which the braced list needs in order
        // to hold them together.
        for (TfrmPrintGL *w : {static_cast<TfrmPrintGL *>(&month), static_cast<TfrmPrintGL *>(&year)}) {
            w->show();
            QCOMPARE(w->frReport1GetValue(QStringLiteral("NamaPerusahaan")).toString(), QStringLiteral("Toko Maju Jaya"));
        }
        QCOMPARE(year.frReport1GetValue(QStringLiteral("Tahun")).toInt(), year.editGLYear->value());
    }

    // One window prints two reports in turn, which shows that the total of the first does not
    // linger in the second.
    void totalOnlyForTheSalesDetail()
    {
        TestEnv env;
        reportfixture::load(env.dm());
        ModalRecorder modal;
        TfrmPrintGL2 w;
        w.show();
        chooseJanuary(&w);
        // The title is changed after show() and is still obeyed, so the report is determined when
        // the button is clicked.
        w.lbl1->setText(QStringLiteral("Penjualan Detail"));
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        QCOMPARE(w.frReport1GetValue(QStringLiteral("total")).value<Money>().toDouble(), 950.0);
        w.lbl1->setText(QStringLiteral("Rangking Penjualan"));
        QTest::mouseClick(w.btnCetak, Qt::LeftButton);
        // The variable still exists for the ranking but is back at 0, not at the 950 of the
        // detail.
        QCOMPARE(w.frReport1GetValue(QStringLiteral("total")).value<Money>().toDouble(), 0.0);
        QCOMPARE(w.frReport1GetValue(QStringLiteral("ket")).toString(), QStringLiteral("Tunai"));
        QCOMPARE(modal.previews.size(), 2);
    }

    void pickerListsTheLedgerReports()
    {
        TestEnv env;
        TfrmLaporan2 picker;
        // The group is set before show(), because the tree is filled from it when the window
        // appears.
        picker.ReportGroup = QStringLiteral("jurnal");
        picker.show();
        QStringList texts;
        for (int i = 0; i < picker.tvlap->topLevelItemCount(); ++i)
            texts << picker.tvlap->topLevelItem(i)->text(0);
        // The order is part of the contract: the next test picks its entries by position, 1 for
        // the journal and 2 for the general ledger.
        QCOMPARE(texts, (QStringList{"Daftar Perkiraan", "Transaksi Jurnal", "Buku Besar (General Ledger)",
                                     "Neraca Saldo (Trial Balance)", "Laba Rugi per Bulan (Income Statement)",
                                     "Laba Rugi per Tahun (Income Statement)", "Perubahan Modal (Capital Statement)",
                                     "Neraca (Balance)"}));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Laporan"));
        TfrmLaporan2 other;
        other.ReportGroup = QStringLiteral("kas");
        other.show();
        // A group without reports leaves an empty tree.
        QCOMPARE(other.tvlap->topLevelItemCount(), 0);
    }

    void pickerOpensTheReportWindowByName()
    {
        TestEnv env;
        ModalRecorder modal;
        QString title;
        // The label is read while the window is open, so it already holds whatever title the
        // opener has written.
        modal.onDialog = [&](QWidget *w) { title = w->findChild<QLabel *>(QStringLiteral("lbl1"))->text(); };
        TfrmLaporan2 picker;
        picker.ReportGroup = QStringLiteral("jurnal");
        picker.show();
        // Nothing selected: nothing happens.
        picker.tvlapDblClick();
        QVERIFY(modal.opened.isEmpty());
        QVERIFY(env.messages.shown.isEmpty());
        // The general ledger is the program's own window, which keeps its own title.
        picker.tvlap->setCurrentItem(picker.tvlap->topLevelItem(2));
        picker.tvlapDblClick();
        QCOMPARE(modal.opened, QStringList{"TfrmPrintGLBesar"});
        // The tree entry reads "Buku Besar (General Ledger)", so this shorter text shows that the
        // window's own title was not overwritten.
        QCOMPARE(title, QStringLiteral("Buku Besar"));
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
        // A registered one is opened modally with its title; the picker stays as it was.
        windows::add<FakeLedgerReport>("TfrmPrintJurnal");
        picker.tvlap->setCurrentItem(picker.tvlap->topLevelItem(1));
        picker.tvlapDblClick();
        QCOMPARE(modal.opened, (QStringList{"TfrmPrintGLBesar", "FakeLedgerReport"}));
        QCOMPARE(title, QStringLiteral("Transaksi Jurnal"));
        QCOMPARE(picker.tvlap->topLevelItemCount(), 8);
    }

    void ledgerTrialBalanceTakesTwoDigitYears()
    {
        TestEnv env;
        ModalRecorder modal;
        core::DbContext db(env.dm());
        // The two amounts cancel out, as a journal entry has to balance. It is posted before the
        // report is asked for.
        ledgerfixtures::write(db, ledgerfixtures::draft({{ledgerid::Bank, 1000}, {ledgerid::OwnerCapital, -1000}}));
        QVERIFY(ledger::postAll(db).save.ok());
        TfrmNeracaPercobaan f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Laporan Neraca Saldo"));
        f.period->editGLPeriod->setText(QStringLiteral("3"));
        f.period->editGLYear->setText(QStringLiteral("2023"));
        f.btnCetakClick();
        // The four-digit year is refused before anything is printed, as the empty list of previews
        // confirms.
        QCOMPARE(env.messages.texts(), QStringList{"Periode salah...\rMasukkan tahun dalam 2 digit"});
        QVERIFY(modal.previews.isEmpty());
        // The year is now acceptable, so the check of the month is reached: 13 lies outside 1 to
        // 12.
        f.period->editGLPeriod->setText(QStringLiteral("13"));
        f.period->editGLYear->setText(QStringLiteral("24"));
        f.btnCetakClick();
        QCOMPARE(env.messages.texts().last(), QStringLiteral("Periode harus antara 1 sampai 12"));
        // The year is still "24" from the step before. It prints as "3/2024", and afterwards the
        // field itself holds the four digits.
        f.period->editGLPeriod->setText(QStringLiteral("3"));
        f.btnCetakClick();
        QCOMPARE(modal.previews.size(), 1);
        QVERIFY(modal.previews.first().contains(QStringLiteral("Neraca Saldo")));
        QVERIFY(modal.previews.first().contains(QStringLiteral("Periode : 3/2024")));
        QCOMPARE(modal.previews.first().count(QStringLiteral("1.000,00")), 4);   // two rows and two totals
        QCOMPARE(f.period->editGLYear->text(), QStringLiteral("2024"));
    }

    void ledgerChartAndJournalPrint()
    {
        TestEnv env;
        ModalRecorder modal;
        TfrmPrintJurnal chart;
        // The title is set before show(), which then hides the dates: a chart of accounts has no
        // period.
        chart.lbl1->setText(QStringLiteral("Daftar Perkiraan"));
        chart.show();
        QVERIFY(chart.dtp1->isHidden());
        chart.btnCetakClick();
        QCOMPARE(modal.previews.size(), 1);
        QVERIFY(modal.previews.first().contains(QStringLiteral("Modal Pemilik")));
        // The account for the current year's profit is left out of the printed chart, while the
        // owner's capital account is in it.
        QVERIFY(!modal.previews.first().contains(QStringLiteral("Laba Tahun Berjalan")));

        // Journal lines that are not posted do not print.
        core::DbContext db(env.dm());
        ledgerfixtures::write(db, ledgerfixtures::draft({{ledgerid::Bank, 1000}, {ledgerid::OwnerCapital, -1000}}));
        TfrmPrintJurnal lines;
        lines.lbl1->setText(QStringLiteral("Transaksi Jurnal"));
        lines.show();
        // Both pickers get the same day, which shows that the end of the period is included: the
        // entry is found once it has been posted.
        lines.dtp1->setDate(QDate(2024, 3, 5));
        lines.dtp2->setDate(QDate(2024, 3, 5));
        lines.btnCetakClick();
        QCOMPARE(env.messages.texts(), QStringList{"Tidak ada data"});
        // Posting is the only thing that changes between the two prints. The same window with the
        // same dates then finds the lines.
        QVERIFY(ledger::postAll(db).save.ok());
        lines.btnCetakClick();
        QCOMPARE(modal.previews.size(), 2);
        QVERIFY(modal.previews.last().contains(QStringLiteral("Jurnal uji")));
    }

    // Follows one allocation from the opening figures through adding a row, refusing to delete it,
    // printing and finally deleting it. The steps build on each other and cannot be reordered.
    void profitAllocationWindow()
    {
        TestEnv env;
        ModalRecorder modal;
        core::DbContext db(env.dm());
        ledgerfixtures::write(db, ledgerfixtures::draft({{ledgerid::Bank, 1000}, {ledgerid::OwnerCapital, -1000}}));
        // Cash sales of 500 without an expense leave a profit of 500, which the window shows next
        // to the capital of 1000 from the first entry.
        ledgerfixtures::write(db, ledgerfixtures::draft({{ledgerid::ShopCash, 500}, {ledgerid::CashSales, -500}}));
        QVERIFY(ledger::postAll(db).save.ok());
        TfrmTambahMasterAlokasi f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Pengalokasian Laba ke Modal"));
        QCOMPARE(f.edtModal->text(), QStringLiteral("1.000,00"));
        QCOMPARE(f.edtDebet->text(), QStringLiteral("500,00"));
        QCOMPARE(f.cPersen2->text(), QStringLiteral("100,00 %"));
        // Nothing picked.
        f.btn7Click();
        // Adding without an account brings a message and no row, so the grid is still empty for
        // the next step.
        QCOMPARE(env.messages.texts(), QStringList{ledger::NoAccountText});
        // The entry is chosen by the account id stored with it, not by its position. The click
        // handler is then called because it fills in the owner's capital and share.
        f.dblkcbb6->setCurrentIndex(f.dblkcbb6->findData(int(ledgerid::OwnerCapital)));
        f.dblkcbb6Click();
        QCOMPARE(f.edtKredit->text(), QStringLiteral("1.000,00"));
        // The only owner holds 1000 of the 1000 capital, hence 100 percent.
        QCOMPARE(f.percent(), 100.0);
        f.btn7Click();
        QCOMPARE(f.grd3->rowCount(), 1);
        // The row uses up the whole share: the allocated sum rises to 100 and the remainder falls
        // from 100 to 0.
        QCOMPARE(f.lblJumlahPersen->text(), QStringLiteral("100,00  "));
        QCOMPARE(f.cPersen2->text(), QStringLiteral("0,00 %"));
        // "Hapus" asks first.
        f.grd3->setCurrentCell(0, 0);
        // The answer has to be queued before the click, because the question is answered while the
        // handler runs.
        env.messages.answer(QStringLiteral("Tidak"));
        f.btn8Click();
        QCOMPARE(f.grd3->rowCount(), 1);
        // The print of the changes in equity per owner.
        modal.onDialog = [](QWidget *w) {
            auto *print = qobject_cast<TfrmPrintGLVKQ *>(w);
            QVERIFY(print);
            // This report runs without a month, so the period's month field must be hidden.
            QVERIFY(print->period->editGLPeriod->isHidden());
            print->btnCetakClick();
        };
        // Opens the print window through the runner. The callback prints from inside it, so the
        // preview is already recorded when this call returns.
        f.btn1Click();
        QCOMPARE(modal.previews.size(), 1);
        QVERIFY(modal.previews.first().contains(QStringLiteral("LAPORAN PERUBAHAN MODAL PER PEMODAL")));
        QVERIFY(modal.previews.first().contains(QStringLiteral("Modal Pemilik")));
        env.messages.answer(QStringLiteral("Ya"));
        // The row selected before the refused attempt is still current, so the same click with
        // "Ya" removes it.
        f.btn8Click();
        QCOMPARE(f.grd3->rowCount(), 0);
    }
};

// Widget tests need a QApplication, which this macro sets up. The moc output follows because
// Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
