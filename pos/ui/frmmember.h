#pragma once
// "SISTEM PEMBAYARAN": the payment dialog of a sale. It is given the sales document it acts
// on, splits the amount due into cash and a part paid by another means (a card or bank of
// G6_kartubank, or the member wallet), finds the member by code, moves a member's points into
// the wallet, and saves the sale with its payment (the wallet is debited in the sale's own
// transaction). The window that opened it learns of the stored sale through saleSaved().

#include "pos/core/payment.h"
#include "pos/core/salesave.h"
#include "pos/core/wallet.h"

#include "shell/core/session.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class SalesDocument;
class TDMInventory;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmMember : public QDialog {
    Q_OBJECT
public:
    TfrmMember(TDMInventory &dm, const Session &session, SalesDocument &doc, QWidget *parent = nullptr);

    // The cashier's choices the save takes along (printing, pole display, price change).
    void setSaveOptions(const salesave::Options &options) { m_options = options; }
    const payment::Split &split() const { return m_split; }
    const wallet::Member &member() const { return m_member; }
    // The payment means the list points at ("" when none is listed).
    QString paymentMeans() const;

Q_SIGNALS:
    // After the commit of the sale saved here: the window prints, thanks and starts anew.
    void saleSaved(const salesave::Result &result);

public Q_SLOTS:
    void FormShow();
    void edtCariChange();
    void edtBayar1Change();
    void cNonTunaiChange();
    void cUangByrChange();
    void cSimpanan2Change();
    void edtCari2Change();
    void edtNoKartuChange();
    void rg1Click();
    void rg4Click();
    void btn2Click();
    void btnBayarSimpananClick();
    void dxButton1Click();
    void btnSimpanClick();
    void btnCariPelangganClick();
    // The payment means list's popup: "Tambah", "Edit", "Hapus", "Refresh".
    void T1Click();
    void E1Click();
    void H1Click();
    void R1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    // Writes the split's figures into the fields, without their change rules running.
    void showSplit();
    void showMember();
    void pushToDocument();
    void focusField(const QString &name);
    void editMeans(bool add);

    TDMInventory &m_dm;
    Session m_session;
    SalesDocument &m_doc;
    payment::Split m_split;
    wallet::Member m_member;
    salesave::Options m_options;
    QList<payment::Means> m_means;
    bool m_showing = false;

    TSadrimoEdit *edtCari = nullptr;
    QPushButton *btnCariPelanggan = nullptr;
    QLabel *pnl2 = nullptr;
    QRadioButton *rgTunai = nullptr;
    QRadioButton *rgKredit = nullptr;
    QRadioButton *rgKonsinyasi = nullptr;
    TSadrimoCurrencyEdit *cGrandTotal = nullptr;
    TSadrimoCurrencyEdit *edtBayar1 = nullptr;
    TSadrimoCurrencyEdit *cNonTunai = nullptr;
    TSadrimoEdit *edtCari2 = nullptr;
    QTableWidget *grd1 = nullptr;
    TSadrimoEdit *edtNoKartu = nullptr;
    TSadrimoCurrencyEdit *cUangByr = nullptr;
    TSadrimoCurrencyEdit *cUangSisa = nullptr;
    TSadrimoCurrencyEdit *cSimpanan2 = nullptr;
    TSadrimoCurrencyEdit *cGTSimpan = nullptr;
    TSadrimoCurrencyEdit *cSimpanan = nullptr;
    TSadrimoCurrencyEdit *cPoinNota = nullptr;
    TSadrimoCurrencyEdit *cPoinNota1 = nullptr;
    TSadrimoCurrencyEdit *cPoinbarang = nullptr;
    TSadrimoCurrencyEdit *cPoinbarang1 = nullptr;
    TSadrimoCurrencyEdit *cTotalPointRp = nullptr;
    QRadioButton *rg4Lain = nullptr;
    QRadioButton *rg4Dompet = nullptr;
    TSadrimoCurrencyEdit *cDompet = nullptr;
    TSadrimoCurrencyEdit *cDompetSaldoSisa = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *dxButton1 = nullptr;
    QPushButton *btnSimpan = nullptr;
};
