/*
 * Declares three nested widgets: a dialog that keeps a guarded pointer to the salary form, which
 * keeps one to the history widget. Posting settings enter as string properties on the dialog,
 * while the salary form has its own HostMode and posting context for its host to fill. The form
 * turns its fields into a payroll::Inputs value through inputs(), and reports a new title by the
 * captionChanged signal, so it needs no knowledge of the window around it. All three override
 * showEvent, so being shown is a point where each can act.
 */
#pragma once
// Payroll windows: "Gaji Karyawan" (TfrmJurnalGaji), the host the accounting window opens,
// docking the salary slip form "SLIP GAJI KARYAWAN" (TfrmGaji), whose second tab docks the
// history "Riwayat Gaji Karyawan" (TfrmRiwayatGaji).

#include "cooperative/core/payroll.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class TSadrimoCurrencyEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmRiwayatGaji : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRiwayatGaji(QWidget *parent = nullptr);

    // These pointers have no initializer, so nothing may read them before the constructor has
    // assigned them.
    QTreeWidget *grdRiwayat;
    QLabel *lblTotal;

public Q_SLOTS:
    void Refresh();

protected:
    // Qt calls this at every show, not just the first; a page of a tab widget gets it again when
    // the user returns to its tab.
    void showEvent(QShowEvent *event) override;
};

class TfrmGaji : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGaji(QWidget *parent = nullptr);

    // Set by the host.
    QString HostMode;
    // Held by value, so each form has its own copy and a later change to the host's context does
    // not reach it.
    journals::PostingContext posting;

    // Zero until something assigns an employee.
    int EmployeeId = 0;
    QString DayName;
    int WeekNo = 0;

    QWidget *pnlJudul;
    QTabWidget *pgGaji;
    QTableWidget *grdKaryawan;
    TSadrimoEdit *SadrimoEdit1;
    QLabel *imgFoto;
    QLineEdit *edtJabatan;
    QLineEdit *edtDepartemen;
    QDateEdit *dtpTanggal;
    QLineEdit *edtPeriode;
    QLineEdit *edtTahun;
    QLineEdit *edtNoJurnal;
    QComboBox *cbKasBank;
    QLabel *lblSaldo;
    QPlainTextEdit *mmoMemo;

    TSadrimoCurrencyEdit *cGajiPokok;
    QSpinBox *rxJmlHari;
    QSpinBox *rxjam;
    QSpinBox *RxSpinEdit1;
    TSadrimoCurrencyEdit *cGajiPerHari;
    TSadrimoCurrencyEdit *cGajiPerJam;
    TSadrimoCurrencyEdit *cAbsen;
    TSadrimoCurrencyEdit *cJam;
    TSadrimoCurrencyEdit *cLembur;
    TSadrimoCurrencyEdit *cTunjanganKerja;
    TSadrimoCurrencyEdit *cTunjanganSales;
    TSadrimoCurrencyEdit *cTotalKomestik;
    TSadrimoCurrencyEdit *cTotalTransport;
    TSadrimoCurrencyEdit *cTotalMakan;
    TSadrimoCurrencyEdit *cKomestikHari;
    TSadrimoCurrencyEdit *cTransportHari;
    TSadrimoCurrencyEdit *cMakanHari;
    TSadrimoCurrencyEdit *cTunjanganKomestik;
    TSadrimoCurrencyEdit *cTunjanganTransport;
    TSadrimoCurrencyEdit *cTunjanganMakan;
    TSadrimoCurrencyEdit *cTunjanganKesehatan;
    TSadrimoCurrencyEdit *cTotalPenerimaan;
    TSadrimoCurrencyEdit *cPotCuti;
    TSadrimoCurrencyEdit *cPotlambat;
    TSadrimoCurrencyEdit *cPotTerlambat;
    TSadrimoCurrencyEdit *cPotPensiun;
    TSadrimoCurrencyEdit *cPotKesehatan;
    TSadrimoCurrencyEdit *cPotPPH21;
    TSadrimoCurrencyEdit *cPotLain;
    TSadrimoCurrencyEdit *cTotalPotongan;
    TSadrimoCurrencyEdit *cGajiBersih;
    QPushButton *btnPreview;
    QPushButton *btnBatal;   // "Simpan"

    payroll::Inputs inputs() const;

public Q_SLOTS:
    void Refresh();
    void dtpTanggalChange();
    void grdKaryawanRowChange();
    void SadrimoEdit1Search();
    void cbKasBankChange();
    void recompute();
    void btnPreviewClick();
    void btnBatalClick();

Q_SIGNALS:
    // The form only emits this; whoever docks it has to connect the signal to change a visible
    // title.
    void captionChanged(const QString &caption);

protected:
    void showEvent(QShowEvent *event) override;

private:
    core::DbContext db() const;
    void fillEmployees(const QList<payroll::Employee> &list);
    void clearSlip();
    QVariant variable(const QString &name) const;

    QList<payroll::Employee> m_employees;
    // QPointer becomes null when the widget is destroyed elsewhere, so test it before each use.
    QPointer<TfrmRiwayatGaji> m_history;
    bool m_filling = false;
};

class TfrmJurnalGaji : public QDialog {
    Q_OBJECT
    // The opener's posting strings (the accounting window: "GL_GAJI", "MYGL", "_GL").
    Q_PROPERTY(QString PostingMode MEMBER PostingMode)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
public:
    explicit TfrmJurnalGaji(QWidget *parent = nullptr);

    // The MEMBER properties write straight into these fields, with no setter and no notify signal.
    // An opener can therefore set them by name through setProperty, but a late change is noticed
    // only when code next reads the field.
    QString PostingMode;
    QString BalanceMode;
    QString GlSuffix;

    // Returns null once the form has been destroyed, because m_form is a QPointer.
    TfrmGaji *salaryForm() const { return m_form; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<TfrmGaji> m_form;
};
