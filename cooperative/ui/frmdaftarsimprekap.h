#pragma once
// The savings recap: the savings ledger summed per day of the chosen period, per month of the
// chosen year and per year, the movements of the day chosen in the day grid and the balance
// per savings type. The period comes from the pickers, "Hari ini" / "Bulan ini" and the period
// tree; the grids are read on "Refresh" (and the month filters). It stands on its own or
// docked in a host's page.

#include <QWidget>

class QAction;
class QDateEdit;
class QMenu;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;

class TfrmDaftarSimpRekap : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDaftarSimpRekap(QWidget *parent = nullptr);

    QDateEdit *dtpTanggal1;
    QDateEdit *dtpTanggal2;
    QRadioButton *rb1;   // "Hari ini"
    QRadioButton *rb2;   // "Bulan ini"
    QToolButton *btnFold;
    QWidget *FoldPanel1;
    QTreeWidget *tv1;
    QTableWidget *dbgrdHari;
    QTableWidget *dbgrdBulan;
    QTableWidget *dbgrdTransaksi;
    QTableWidget *dbgrdTahun;
    QTableWidget *dbgrdJenis;
    QMenu *pm1;
    QAction *mniE1;      // "Refresh"
    QMenu *pm2;
    QAction *mniD1;      // "Filter Per Bulan"
    QMenu *pm3;
    QAction *mniF1;      // "Filter Per Tahun"

    // The year whose months the month grid shows; 0 before one is chosen.
    int chosenYear() const { return m_year; }
    // 1 to 12 for a chosen month, 0 for a whole year.
    int chosenMonth() const { return m_month; }

public Q_SLOTS:
    void rb1Click();
    void rb2Click();
    void tv1Change();
    void mniE1Click();
    void mniD1Click();
    void mniF1Click();

private:
    // Each returns false after showing the engine's message.
    bool loadDays();
    bool loadMonths();
    bool loadYears();
    bool loadTypes();
    void showDay();
    // The pickers on the whole of `year`'s `month` (0: the whole year).
    void pickPeriod(int year, int month);

    QList<QDate> m_days;
    QList<std::pair<int, int>> m_months;   // year, month per row
    QList<int> m_years;
    int m_year = 0;
    int m_month = 0;
};
