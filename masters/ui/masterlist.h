#pragma once
// What the party and employee lists share: the search panel above the list ("Pencarian": the
// field, "Kode" or "Nama", and the text, searched on Enter) with its colours, and the print
// of the listed rows.

#include <QColor>
#include <QString>

class QAbstractItemModel;
class QComboBox;
class QFrame;
class QGroupBox;
class TfrmMaster;
class TSadrimoEdit;

struct SearchPanel {
    QFrame *panel;        // "pnlCari"
    QGroupBox *group;     // "rg1"
    QComboBox *field;     // "cbb1"
    TSadrimoEdit *text;   // "edtCari"
};

// Builds the panel and places it above the tabs of `list`; the list connects the text's
// Enter (returnPressed) to its search.
SearchPanel addSearchPanel(TfrmMaster *list);
// The settings file's [View] PanelMaster colours the panel and the group; the group's caption
// takes `font`.
void colourSearchPanel(const SearchPanel &search, const QColor &font);

// The print "fr_Data_Pelanggan.frf" of the rows a list shows, "pss" naming what they are
// ("Pelanggan", "Supplier", "Karyawan"), in the preview window; a failure is shown.
void previewListedRows(QAbstractItemModel &rows, const QString &pss);
