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

// Each false when the settings file could not be written.
bool writeLayout(int layout);
bool writeSpacing(int spacing);
// "drawer1" and its notation "drawer".
bool writeDrawer(int index);
// "auto" and the switch "cutter" the cashier windows read ("1" autocutter, "0" none).
bool writeCutterMode(int mode);
bool writeCutter(int index);
// The text a window shows when one of these returned false.
QString notWrittenText();

} // namespace printersettings
