#pragma once
// "Setting Program": the shop profile (G1_X), the logo (G1_logo) and the invoice note
// "pesannota.txt" of the print folder.

#include "shell/ui/admindialog.h"
#include "shell/core/shopprofile.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmSettingProgram : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmSettingProgram(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QWidget *TabSheet4;
    QLineEdit *dbedt2;
    QLineEdit *dbedt3;
    QLineEdit *dbedt4;
    QLineEdit *dbedt5;
    QLineEdit *dbedt6;
    QLabel *imgGambar;
    QPushButton *btnFileImage;
    QPushButton *btnHapusImage;
    QCheckBox *DBCheckBox1;
    QCheckBox *DBCheckBox4;
    QCheckBox *DBCheckBox5;
    QLineEdit *dbedt7;
    QLineEdit *dbedtc;
    QLineEdit *dbedt8;
    QPlainTextEdit *mmo1;
    QLineEdit *dbedt1;
    // The labels that count the characters of their input ("lbl" + the input's name).
    QLabel *lbldbedt2;
    QLabel *lbldbedt4;
    QLabel *lbldbedt5;
    QLabel *lbldbedt6;
    QLabel *lbldbedt7;
    QLabel *lbldbedtc;
    QLabel *lbldbedt8;
    QLabel *lblmmo1;
    QLabel *lbldbedt1;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;

    static constexpr int NoteMaxLength = 220;

    shopprofile::Profile currentProfile() const;
    // The logo the window shows now (the bytes as loaded); empty when none.
    const QByteArray &logo() const { return m_logo; }
    bool isModified() const override;

public Q_SLOTS:
    void FormShow();
    // Saves and closes; false (window stays open) when something could not be written.
    bool btnSimpanClick();
    void btnBatalClick();
    void btnFileImageClick();
    void btnHapusImageClick();
    void TabSheet3Show();

protected:
    bool saveAndClose() override { return btnSimpanClick(); }
    void showEvent(QShowEvent *event) override;

private:
    void showProfile();
    void showLogo();
    void countInto(QLabel *label, const QString &caption, int length);
    void countNoteLine(QLabel *label, int length, const QString &emptyText);

    shopprofile::Profile m_loaded;
    QByteArray m_storedLogo;
    QByteArray m_logo;
    QString m_loadedNote;
    bool m_noteShown = false;
};
