/*
 * Builds the main window around a central QMdiArea and keeps a pointer to the latest one
 * constructed, which instance() returns, null before then.
 */
#include "frminventory.h"

#include "seams.h"

#include <QMdiArea>

namespace {
TfrmInventory *g_main = nullptr;
}

TfrmInventory::TfrmInventory(QWidget *parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    g_main = this;
    setObjectName(QStringLiteral("frmInventory"));
    setWindowTitle(seams::applicationTitle());
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
}

TfrmInventory *TfrmInventory::instance() { return g_main; }
