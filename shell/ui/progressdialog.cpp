#include "shell/ui/progressdialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How often the program's events are handled while a run goes on.
constexpr qint64 BreathEveryMs = 40;

class DialogDisplay final : public ProgressDisplay {
public:
    std::unique_ptr<core::Progress> start(const QString &title) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return nullptr;
        return std::make_unique<TfrmProgress>(title, QApplication::activeWindow());
    }
};

} // namespace

TfrmProgress::TfrmProgress(const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(420);
    auto *box = new QVBoxLayout(this);
    lblLangkah = new QLabel(this);
    lblLangkah->setObjectName(QStringLiteral("lblLangkah"));
    lblLangkah->setWordWrap(true);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(false);
    lblJumlah = new QLabel(this);
    lblJumlah->setObjectName(QStringLiteral("lblJumlah"));
    btnBatal = new QPushButton(QStringLiteral("&Batal"), this);
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    btnBatal->setAutoDefault(false);
    btnBatal->setEnabled(false);
    box->addWidget(lblLangkah);
    box->addWidget(pbProgress);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblJumlah, 1);
    bottom->addWidget(btnBatal);
    box->addLayout(bottom);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmProgress::btnBatalClick);
}

TfrmProgress::~TfrmProgress()
{
    if (m_cursorSet)
        QGuiApplication::restoreOverrideCursor();
}

QString TfrmProgress::countText(qint64 done, qint64 total, const QString &unit)
{
    const QLocale id(QLocale::Indonesian);
    QString text = id.toString(done);
    if (total > 0)
        text += QStringLiteral(" dari ") + id.toString(total);
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

void TfrmProgress::stage(const QString &text, qint64 total, const QString &unit, bool cancellable)
{
    // The run's time counts from its first stage: a question before it (the printer) is no
    // part of it.
    if (!m_started.isValid())
        m_started.start();
    m_total = std::max<qint64>(0, total);
    m_unit = unit;
    m_cancellable = cancellable;
    lblLangkah->setText(text);
    // A bar without a known end shows that work goes on.
    pbProgress->setRange(0, m_total > 0 ? 1000 : 0);
    pbProgress->setValue(0);
    lblJumlah->setText(m_total > 0 || !unit.isEmpty() ? countText(0, m_total, unit) : QString());
    btnBatal->setEnabled(cancellable && !m_cancel);
    breathe(true);
}

void TfrmProgress::advance(qint64 done)
{
    if (m_total > 0)
        pbProgress->setValue(int(std::clamp<qint64>(done * 1000 / m_total, 0, 1000)));
    if (m_total > 0 || !m_unit.isEmpty())
        lblJumlah->setText(countText(done, m_total, m_unit));
    breathe();
}

void TfrmProgress::breathe(bool now)
{
    if (!now && m_lastBreath.isValid() && m_lastBreath.elapsed() < BreathEveryMs)
        return;
    m_lastBreath.start();
    // Shown from the run's first stage on: a stage may be one long statement, with no count
    // to show the dialog at before its end.
    if (!isVisible() && m_started.isValid()) {
        show();
        // Over the wait cursor of the window that started the run: "Batal" can be clicked.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorSet = true;
    }
    // Until the modal dialog is up the events wait: a click into a window meanwhile would
    // start other work in the middle of this run.
    if (isVisible())
        QCoreApplication::processEvents();
}

void TfrmProgress::btnBatalClick()
{
    if (!m_cancellable || m_cancel)
        return;
    m_cancel = true;
    btnBatal->setEnabled(false);
    lblLangkah->setText(QStringLiteral("Membatalkan ..."));
}

void TfrmProgress::closeEvent(QCloseEvent *event)
{
    // The dialog goes with its run; closing it asks the run to stop where that is safe.
    event->ignore();
    btnBatalClick();
}

void TfrmProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btnBatalClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace ui {

void installProgressDialog()
{
    static DialogDisplay display;
    seams::setDefaultProgressDisplay(&display);
}

} // namespace ui
