#include "shell/ui/frmpesaneror.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmPesanEror::TfrmPesanEror(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mmo1(new QPlainTextEdit(this)),
      lblPesan(new QLabel(QStringLiteral("Informasi"), this)), btnOK(new QPushButton(QStringLiteral("&Tutup"), this))
{
    setObjectName(QStringLiteral("frmPesanEror"));
    setWindowTitle(QStringLiteral("Informasi !!"));

    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setReadOnly(true);
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = mmo1->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    mmo1->setPalette(pal);

    lblPesan->setObjectName(QStringLiteral("lblPesan"));
    QFont heading = lblPesan->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    lblPesan->setFont(heading);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter moves between the controls; only a click or Esc closes.
    btnOK->setAutoDefault(false);

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblPesan, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mmo1, 1);
    layout->addLayout(bottom);
    resize(460, 300);

    connect(btnOK, &QPushButton::clicked, this, &TfrmPesanEror::btnOKClick);
}

void TfrmPesanEror::clearLines()
{
    m_lines.clear();
    mmo1->clear();
}

void TfrmPesanEror::addLine(const QString &line)
{
    // Appending to an empty memo would swallow a first empty line: the memo shows the list.
    m_lines << line;
    mmo1->setPlainText(m_lines.join(QLatin1Char('\n')));
}

void TfrmPesanEror::btnOKClick() { reject(); }

void TfrmPesanEror::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
