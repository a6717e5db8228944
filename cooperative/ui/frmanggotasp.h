#pragma once
// The member centre ("PELANGGAN - SP"): the member list with its searches, the member's
// picture and the editor, and on further tabs the plain member list and the loan-type or
// savings-type list. An entry form docks it into its tab "Data KSP" (dockInto()): each host
// window has its own centre, and "Proses Simpanan" / "Proses Penjualan Kredit Atau Pinjaman"
// put the chosen member's code into the member-code box that host gave.

#include <QImage>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class TPhotoView;
class TSadrimoEdit;
class TfrmMasterKSPMember;
class TfrmMasterPinjam;
class TfrmMasterSimpan;
struct BoundStatement;

class TfrmAnggotaSP : public QWidget {
    Q_OBJECT
    // 1 from the savings-account opening, 2 from the loan entry.
    Q_PROPERTY(int TabMode MEMBER TabMode)
public:
    explicit TfrmAnggotaSP(QWidget *parent = nullptr);

    // The centre of `hostPanel` (made there when it has none), with its mode and the box that
    // takes the chosen member's code; shown.
    static TfrmAnggotaSP *dockInto(QWidget *hostPanel, int tabMode, QLineEdit *memberCodeBox);

    int TabMode = 1;
    QPointer<QLineEdit> MemberCodeBox;
    qint64 MemberId = 0;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;   // "Pelanggan KSP"
    QWidget *TabSheet2;   // "Grouping Pelanggan KSP"
    QWidget *TabSheet3;   // "Master Angsuran - Pinjaman"
    QWidget *TabSheet4;   // "Master Simpanan"
    QTableView *DBGrid1;
    QSqlQueryModel *qryAnggota;
    TSadrimoEdit *edtNama;
    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtTelp;
    TPhotoView *imgFoto;
    QPushButton *btnTambah;
    QPushButton *btnEdit;
    QPushButton *btnHapus;
    QLabel *DigitalClock1;
    QMenu *pm1;
    QAction *Tambah;
    QAction *Edit;
    QAction *Hapus;
    QAction *Refresh;
    QAction *ProsesSimpanan;
    QAction *ProsesPinjaman;

    TfrmMasterKSPMember *memberList() const { return m_memberList; }
    TfrmMasterSimpan *savingsTypeList() const { return m_savingsList; }
    TfrmMasterPinjam *loanTypeList() const { return m_loanList; }

public Q_SLOTS:
    void TambahClick();
    void EditClick();
    void RefreshClick();
    void ProsesClick();
    void edtNamaEnter();
    void edtKodeEnter();
    void edtTelpEnter();
    void titleClick(int column);
    // Shows the member with this code in any letter case.
    void showCode(const QString &code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool showRows(const BoundStatement &statement);
    void rowChanged();
    void tabChanged(int index);
    QString currentCode() const;

    QImage m_picture;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    TfrmMasterKSPMember *m_memberList = nullptr;
    TfrmMasterSimpan *m_savingsList = nullptr;
    TfrmMasterPinjam *m_loanList = nullptr;
};
