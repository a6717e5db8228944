#pragma once
// The receipt printer, cash drawer and cutter settings of the cashier windows, in the section
// [Setting] of the settings file. Each choice is written at once, so leaving the window by
// any way keeps what was chosen.

#include <QString>
#include <QStringList>

namespace printersettings {

// The receipt layouts; the first three print raw text and use spacing, drawer and cutter codes.
QStringList layoutNames();
bool isRawTextLayout(int layout);
// "Open Cashdrawer 1" .. "Open Cashdrawer 9": every drawer command the cashier windows know.
QStringList drawerNames();
// "Autocutter 1" .. "Autocutter 8".
QStringList cutterNames();
// The notation of drawer command `index` as kept in "drawer"; empty outside the table.
QString drawerNotation(int index);

struct Values {
    int layout = 0;      // xl
    int spacing = 0;     // Reverse
    int drawer = 0;      // drawer1
    int cutterMode = 0;  // auto: 0 none, 1 autocutter
    int cutter = 0;      // cutter1
};
// The stored values, 0 where a key is missing.
Values load();

void writeLayout(int layout);
void writeSpacing(int spacing);
// "drawer1" and its notation "drawer".
void writeDrawer(int index);
// "auto" and the switch "cutter" the cashier windows read ("1" autocutter, "0" none).
void writeCutterMode(int mode);
void writeCutter(int index);

} // namespace printersettings
