#pragma once
// The reports that the report picker lists for a group, each with the window that prints it
// and the title that window is opened with (its title label chooses the report).

#include <QList>
#include <QString>

namespace analysis {

struct PickerEntry {
    QString text;        // the tree's node text
    QString className;   // the report window, opened by class name
    QString title;       // written into the window's title label; empty: left alone
};

// The report group of the journal menu.
inline constexpr char JournalGroup[] = "jurnal";

// The entries of a group in the tree's order; none for an unknown group.
QList<PickerEntry> pickerEntries(const QString &group);

} // namespace analysis
