/*
 * Asks for a user name, password, shift and role and checks them against the main database. The
 * constructor builds the widgets, starts the clock and ends with FormCreate, which proposes a
 * shift; each show then runs FormShow, which empties the entry fields and refreshes the shop name
 * and usage texts. The login button either reports why the check failed and leaves the dialog
 * open, or stores the operator's name and ids, accepts, and counts the login in the usage log. An
 * opener can fix the role beforehand with setRole.
 */
#include "shell/ui/frmlogin.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/core/loginlogic.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"
#include "shell/core/usagelog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// User names are kept in capitals: letters become capitals as they are typed.
class CapitalsValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts it whatever it holds, so no key is refused: "budi"
    // becomes "BUDI".
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The usage-log key of a login, or an empty string while the data module does not exist.
QString loginKey()
{
    return TDMInventory::instance() ? TDMInventory::instance()->LoginLogKey : QString();
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here, so rg2
// must be declared before m_admin and m_kasir, which take it as parent. Shift and role buttons
// have different group boxes as parents, which keeps the two choices independent.
TfrmLogin::TfrmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), edtNama(new QLineEdit(this)), edtPwd(new QLineEdit(this)),
      rg1(new QGroupBox(this)), rg2(new QGroupBox(this)), m_admin(new QRadioButton(QStringLiteral("Admin"), rg2)),
      m_kasir(new QRadioButton(QStringLiteral("Kasir"), rg2)), btnLogin(new QPushButton(QStringLiteral("&Login"), this)),
      btnBatal(new QPushButton(QStringLiteral("&Batal"), this)), pnl1(label(QStringLiteral("pnl1"), QString(), this)),
      lbl4(label(QStringLiteral("lbl4"), QString(), this)), lbl5(label(QStringLiteral("lbl5"), QString(), this)),
      lbl6(label(QStringLiteral("lbl6"), QString(), this)), m_clock(label(QStringLiteral("lblJam"), QString(), this)),
      m_clockTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmLogin"));
    edtNama->setObjectName(QStringLiteral("edtNama"));
    edtNama->setMaxLength(10);
    edtNama->setValidator(new CapitalsValidator(edtNama));
    edtPwd->setObjectName(QStringLiteral("edtPwd"));
    edtPwd->setMaxLength(MaxPasswordLength);
    edtPwd->setEchoMode(QLineEdit::Password);

    rg1->setObjectName(QStringLiteral("rg1"));
    auto *shifts = new QHBoxLayout(rg1);
    // The button for shift i lands at index i - 1 of m_shifts; shift() and setShift() rely on this
    // order.
    for (int i = 1; i <= 3; ++i) {
        auto *b = new QRadioButton(QStringLiteral("Shift %1").arg(i), rg1);
        b->setObjectName(QStringLiteral("rbShift%1").arg(i));
        shifts->addWidget(b);
        m_shifts << b;
    }
    // Stays the choice when the shift proposed later lies outside 1 to 3.
    m_shifts.first()->setChecked(true);

    rg2->setObjectName(QStringLiteral("rg2"));
    m_admin->setObjectName(QStringLiteral("rbAdmin"));
    m_kasir->setObjectName(QStringLiteral("rbKasir"));
    auto *roles = new QHBoxLayout(rg2);
    roles->addWidget(m_admin);
    roles->addWidget(m_kasir);
    m_admin->setChecked(true);

    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setDefault(true);
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    // Keeps Enter on the login button even while this button has the focus.
    btnBatal->setAutoDefault(false);
    pnl1->setFrameShape(QFrame::Panel);
    pnl1->setAlignment(Qt::AlignCenter);
    m_clock->setAlignment(Qt::AlignRight);

    auto *form = new QGridLayout;
    form->addWidget(label(QString(), QStringLiteral("Username"), this), 0, 0);
    form->addWidget(edtNama, 0, 1);
    form->addWidget(label(QString(), QStringLiteral("Password"), this), 1, 0);
    form->addWidget(edtPwd, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLogin);
    buttons->addWidget(btnBatal);
    auto *top = new QHBoxLayout;
    top->addWidget(label(QString(), QStringLiteral("Masukkan username dan password"), this));
    top->addStretch();
    top->addWidget(m_clock);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(lbl6);
    main->addLayout(form);
    main->addWidget(rg1);
    main->addWidget(rg2);
    main->addLayout(buttons);
    main->addWidget(lbl4);
    main->addWidget(lbl5);
    main->addWidget(pnl1);
    resize(420, 320);

    connect(btnLogin, &QPushButton::clicked, this, &TfrmLogin::btnLoginClick);
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_clockTimer, &QTimer::timeout, this, &TfrmLogin::tick);
    m_clockTimer->start(1000);
    // Fills the clock at once instead of leaving it blank for the first second.
    tick();
    FormCreate();
}

// Reads the clock once, so the time shown in lbl6 and the proposed shift belong to the same
// moment. Needs the labels and shift buttons to exist already.
void TfrmLogin::FormCreate()
{
    const QTime now = seams::clock().time();
    lbl6->setText(usagelog::timeText(now));
    setShift(login::proposedShift(TDMInventory::mainDb(), now));
}

void TfrmLogin::tick() { m_clock->setText(usagelog::timeText(seams::clock().time())); }

// Any text other than exactly "Kasir" selects Admin. The group is then disabled so the user cannot
// switch, while role() still reads the checked button.
void TfrmLogin::setRole(const QString &role)
{
    (role == QLatin1String("Kasir") ? m_kasir : m_admin)->setChecked(true);
    rg2->setEnabled(false);
}

QString TfrmLogin::role() const { return m_kasir->isChecked() ? QStringLiteral("Kasir") : QStringLiteral("Admin"); }

int TfrmLogin::shift() const
{
    for (int i = 0; i < m_shifts.size(); ++i) {
        if (m_shifts.at(i)->isChecked())
            return i + 1;
    }
    return 1;
}

// A number outside 1 to 3 is ignored and the current choice stays; 2 checks the button at index 1.
void TfrmLogin::setShift(int shift)
{
    if (shift >= 1 && shift <= m_shifts.size())
        m_shifts.at(shift - 1)->setChecked(true);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Clears and focuses the fields before touching the database, so a failed read still leaves the
// dialog ready for typing, with the texts not yet reached unchanged.
void TfrmLogin::FormShow()
{
    // Whatever was typed before the dialog was shown again is gone.
    edtNama->clear();
    edtPwd->clear();
    edtNama->setFocus();
    try {
        const QSqlDatabase db = TDMInventory::mainDb();
        pnl1->setText(shopprofile::load(db).namaToko);
        const usagelog::LoginUsage usage = usagelog::loginUsage(db, loginKey());
        lbl4->setText(usage.daysText());
        lbl5->setText(usage.loginsText());
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
    }
}

// The chosen role decides whether the check demands administrator rights. Every failure returns
// before anything is stored, with the dialog still open; after a refused check the focus goes to
// the field to correct.
void TfrmLogin::btnLoginClick()
{
    login::Result r;
    try {
        r = login::check(TDMInventory::mainDb(), edtNama->text(), edtPwd->text(), role() == QLatin1String("Admin"));
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
        return;
    }
    if (r.outcome == login::Outcome::UnknownUser) {
        seams::error(QStringLiteral("Nama login salah !"));
        edtNama->setFocus();
        return;
    }
    if (r.outcome == login::Outcome::WrongPassword) {
        seams::error(QStringLiteral("Password  salah !"));
        edtPwd->setFocus();
        return;
    }
    if (r.outcome == login::Outcome::NotAdmin) {
        seams::error(rights::NotAdminText);
        edtNama->setFocus();
        return;
    }
    // Stored before accept(), because slots connected to its signals run inside that call and may
    // already read them.
    m_userName = edtNama->text();
    m_operatorId = r.operatorId;
    m_employeeId = r.employeeId;
    // Hides the dialog but does not leave this method. The login therefore stands even if the
    // counting below fails, which only shows an error.
    accept();
    try {
        if (TfrmInventory *main = TfrmInventory::instance()) {
            // Must come before LogMenuClick, which counts under the session's current menu key.
            main->setMenuKey(loginKey());
            main->LogMenuClick();
        } else {
            // Without a main window there is no session to carry the key, so the use is counted
            // directly.
            usagelog::countUse(loginKey(), seams::clock().now());
        }
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
    }
}

// Fills the whole dialog from white at the top to the palette's window colour at the bottom,
// following its current size.
void TfrmLogin::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, palette().color(QPalette::Window));
    p.fillRect(rect(), g);
    QDialog::paintEvent(event);
}
