/*
 * Supplies the fixed choice lists of the printer windows and keeps the chosen positions in the
 * settings file. What is stored is the zero-based index into those lists, so reordering a list
 * changes the meaning of settings already saved.
 */
#include "cashier/core/printersettings.h"

#include "shell/core/settings.h"

namespace printersettings {

QStringList layoutNames()
{
    return {QStringLiteral("Generic/Text Only (75 mm 1 brs)"),          QStringLiteral("Generic/Text Only (75 mm 2 brs)"),
            QStringLiteral("Generic/Text Only (60 mm 2 brs)"),          QStringLiteral("Driver disesuaikan Printer (75 mm 1 brs)"),
            QStringLiteral("Driver disesuaikan Printer (60 mm 2 brs)"), QStringLiteral("Driver disesuaikan Printer (Faktur Kecil)"),
            QStringLiteral("Driver disesuaikan Printer (Faktur Besar)")};
}

// Depends on the order of layoutNames: 0 to 2 are the "Generic/Text Only" entries, 3 to 6 the
// driver ones.
bool isRawTextLayout(int layout) { return layout < 3; }

namespace {
QStringList numbered(const QString &head, int count)
{
    QStringList names;
    // Numbering starts at 1 while the stored index starts at 0, so index 0 shows as "Open
    // Cashdrawer 1".
    for (int i = 1; i <= count; ++i)
        names << head + QString::number(i);
    return names;
}
} // namespace

QStringList drawerNames() { return numbered(QStringLiteral("Open Cashdrawer "), 9); }
QStringList cutterNames() { return numbered(QStringLiteral("Autocutter "), 8); }

QString drawerNotation(int index)
{
    static const QStringList notations{
        QStringLiteral("#7"),
        QStringLiteral("#27 + #7 + #10 + # 50 + #7"),
        QStringLiteral("#27 + #112 + #0 + #48 + #50"),
        QStringLiteral("#27 + #112 + #0 + #25 + #250"),
        QStringLiteral("#27 + #112 + #32 + #25"),
        QStringLiteral("#27 + #112 + #48 + #55 + #121"),
        QStringLiteral("#27 + #112 + #0 + #50 + #250"),
        QStringLiteral("#27 + #110 + #0 + #25 + #250"),
        QStringLiteral("#27 + #112 + #0 + #64 + #240"),
    };
    // value() returns an empty text for an index outside the list instead of failing.
    return notations.value(index);
}

Values load()
{
    const Settings s;
    // The values fill the struct by position, so this order must follow the fields of Values.
    return {s.integer(keys::Xl), s.integer(keys::Reverse), s.integer(keys::Drawer1), s.integer(keys::Auto),
            s.integer(keys::Cutter1)};
}

bool writeLayout(int layout) { return Settings().write(keys::Xl, layout); }
bool writeSpacing(int spacing) { return Settings().write(keys::Reverse, spacing); }

bool writeDrawer(int index)
{
    const Settings s;
    // The notation is written only once the index has been stored; if either write fails the
    // result is false.
    return s.write(keys::Drawer1, index) && s.write(keys::Drawer, drawerNotation(index));
}

bool writeCutterMode(int mode)
{
    const Settings s;
    // Any mode other than 1 stores "0" in the switch.
    return s.write(keys::Auto, mode) && s.write(keys::Cutter, mode == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

bool writeCutter(int index) { return Settings().write(keys::Cutter1, index); }

QString notWrittenText() { return Settings().notWrittenText(QStringLiteral("Setting printer")); }

} // namespace printersettings
