#pragma once
// The login dialog: user name and password checked against G1_Op, the work shift proposed
// from the shift schedule, the role fixed by the opener.

#include <QDialog>

// The longest password the login box and the rights editor take. Passwords are stored only as
// hashes, so the length costs nothing in the table; an old password kept as typed has at most
// 10 characters and fits as well.
inline constexpr int MaxPasswordLength = 128;

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);

    // "Admin" or "Kasir"; the opener sets it and the operator cannot change it.
    void setRole(const QString &role);
    QString role() const;
    // The chosen shift, 1 to 3.
    int shift() const;
    void setShift(int shift);

    // The operator that passed the check (valid after the OK result).
    QString userName() const { return m_userName; }
    int operatorId() const { return m_operatorId; }
    int employeeId() const { return m_employeeId; }

public Q_SLOTS:
    void FormShow();
    void btnLoginClick();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    void tick();

    QLineEdit *edtNama;
    QLineEdit *edtPwd;
    QGroupBox *rg1;
    QList<QRadioButton *> m_shifts;
    QGroupBox *rg2;
    QRadioButton *m_admin;
    QRadioButton *m_kasir;
    QPushButton *btnLogin;
    QPushButton *btnBatal;
    QLabel *pnl1;
    QLabel *lbl4;
    QLabel *lbl5;
    QLabel *lbl6;
    QLabel *m_clock;
    QTimer *m_clockTimer;

    QString m_userName;
    int m_operatorId = 0;
    int m_employeeId = 0;
};
