#pragma once
// "Data Jurnal": every way of turning records into journals on one page of buttons, each
// showing how many records of its kind still wait (journals::journalMenuCounts), red when
// some do. Opened from the accounting window (MenuMode 2) its buttons open the forms in their
// ledger setting, as the window's own items do; opened from the cash list (MenuMode 1) the
// cash buttons run the main menu's cash items and the admin cash entry, and the ledger-only
// parts are hidden. The page "Laporan" docks the ledger report picker.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTabWidget;

class TfrmMenuJurnal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int MenuMode READ menuMode WRITE setMenuMode)
public:
    explicit TfrmMenuJurnal(QWidget *parent = nullptr);

    int menuMode() const { return m_mode; }
    void setMenuMode(int mode);

    QTabWidget *PageControl1;
    QGroupBox *grpKasMasuk;
    QGroupBox *grpKasKeluar;
    QGroupBox *grpPersediaan;
    QGroupBox *grpJurnalUmum;
    QPushButton *btnRefresh;

    // The button `name` (its objectName).
    QPushButton *button(const QString &name) const;

public Q_SLOTS:
    void btnRefreshClick();
    void PageControl1Change(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void run(const QString &name);
    void openAdminCash(const QString &direction);

    int m_mode = 2;
};
