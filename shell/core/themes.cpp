/*
 * Holds the colour themes as one text table and writes a chosen one to the settings file. table()
 * parses the text once into rows of a key and its colour texts; colours() picks one text per row
 * by variant and theme number, and write() stores the variant and then that list in the same
 * order. Theme numbers count from 1, the lists from 0. A variant out of range is stored as it came
 * but gives the colours of variant 0. The count of blank grid rows is a separate setting with its
 * own store function.
 */
#include "shell/core/themes.h"

#include "shell/core/colortext.h"
#include "shell/core/seams.h"

namespace themes {

namespace {

// One line per [View] key a theme writes: the key, then for each variant (0 to 2, apart by
// "|") its colour texts for the themes pnl1 to pnl8; "-": that theme leaves the key as it
// was. The texts are written exactly as they stand, letter case included, as the files of
// other workstations hold them.
const char *const TableText = R"(
GridColorFrom  $00F3FECD clWhite $00CEF7A6 $00A6FDBC $00DFE9FD ClRed $00B7FFFF $00A8C5FF  |  $00CEFFFF clWhite $00CEFFFF $00CEFFFF clYellow $0080FFFF $00CEFFFF $00B9FFFF  |  $00C08000 clSilver $00808040 $0063B412 $000069D2 $000D9EAA $000EAADE $000078F0
GridColorTo  $00C08000 clSilver $00808040 $0063B412 $000069D2 $000078F0 $000EAADE $000078F0  |  $00FFC448 clSilver $00BCF5E8 $0084DFEC $0034D0E7 $0012D9DE $0084DFEC $0000EAEA  |  clWhite clWhite clWhite clWhite clWhite clwhite clWhite clWhite
Pnl1  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  clBtnFace clSilver $00BCF5E8 $0084DFEC clYellow $0012D9DE $0084DFEC clYellow  |  clWhite clWhite clWhite clWhite clWhite clwhite clWhite clWhite
Pnl6  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  clBtnFace clGray $009E9352 $0063B412 $001B58BE $001D928C $000EAADE $000C75E9  |  clWhite clWhite clWhite clWhite clWhite clwhite clWhite clWhite
PanelMaster  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  $00C08000 clGray $009E9352 $0063B412 $001B58BE $001D928C $000EAADE $000C75E9  |  clWhite clWhite clWhite clWhite clWhite clWhite clWhite clWhite
paneldetail  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  $00C08000 clGray $009E9352 $0063B412 $001B58BE $001D928C $000EAADE $000C75E9  |  clWhite clWhite clWhite clWhite clWhite clWhite clWhite clWhite
fontmaster  clWhite clBlack clWhite clWhite clWhite clWhite clBlack clWhite  |  $00C08000 clGray $009E9352 $0063B412 $001B58BE $001D928C $000EAADE $000078F0  |  $00C08000 clBlack $009E9352 $0063B412 $000078F0 $000D9EAA $000A7DCB clRed
fontpanel  clBlack clBlack clBlack $00408000 clBlack clBlack clBlack clBlack  |  clWhite clWhite clYellow clWhite clYellow clWhite clYellow clYellow  |  clBlack clBlack clBlack $00408000 - clBlack clBlack clBlack
Grid  clBtnFace ClBtnface clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  $00F3FECD $00FAFAFA $00CEFFFF $00CEFFFF clBtnFace $00CEFFFF clBtnFace $0069FCF9  |  $00FFE6B0 ClBtnface $00DEDEBE $00F3FECD clBtnFace $008EE2EE clBtnFace $00A8C5FF
pilihgrd  $008DFCC1 $00B8D7F5 $008DFCC1 $008DFCC1 $0066B6FD $00D7DEF2 $00B7FFFF $008DFCC1  |  $008DFCC1 $00B8D7F5 $008DFCC1 $008DFCC1 $0066B6FD $00D7DEF2 $00B7FFFF $008DFCC1  |  $008DFCC1 $00B8D7F5 $008DFCC1 $008DFCC1 $0066B6FD $00D7DEF2 $00B7FFFF $008DFCC1
panelbarang  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  $00FFC03E clSilver $00D3CDAB $0063B412 $0097B9F0 $000D9EAA $000EAADE $0075BAFF  |  $00F3FECD $00DFEEEE $00F3FECD $00A6FDBC $00DFE9FD $00ADF4FA $00CDF0FC $0079BCFF
panel2master  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace
panel3master  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace
printpanel1  $00C7BF92 clSilver $00C7BF92 $0063B412 $00004080 $001496C0 $000EAADE $00208FFF  |  $00C7BF92 clSilver $00C7BF92 $0063B412 $00004080 $001D928C $000EAADE $00208FFF  |  $00C7BF92 clSilver $00C7BF92 $0063B412 $00004080 $001496C0 $000EAADE $00208FFF
printpanel2  $00F3FECD $00DFEEEE $00F3FECD $00A6FDBC $00DFE9FD $00ADF4FA $00CDF0FC $00ADF4FA  |  $00F3FECD $00DFEEEE $00F3FECD $00A6FDBC $00DFE9FD $00ADF4FA $00CDF0FC $00ADF4FA  |  $00F3FECD $00DFEEEE $00F3FECD $00A6FDBC $00DFE9FD $0012D9DE $00CDF0FC $00ADF4FA
panelKasir1  $00C08000 clGray $009E9352 $0063B412 $00404080 clRed $000EAADE $000078F0  |  $00C08000 $00585858 $009E9352 $0063B412 $00404080 $000D9EAA $000EAADE $000078F0  |  $00C08000 clGray $009E9352 $0063B412 $00404080 $000D9EAA $000EAADE $000078F0
GridKasir1  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  $00CEFFFF clBtnface $00CEFFFF $00CEFFFF $00B7FFFF $00CEFFFF $00B7FFFF $00B7FFFF  |  clwhite clwhite clwhite clwhite clwhite clwhite clwhite clwhite
panelKasir2  clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace clBtnFace  |  $00CEFFFF clGray $00CEFFFF $00CEFFFF $00B7FFFF $00CEFFFF $00B7FFFF $00B7FFFF  |  clwhite clwhite clwhite clwhite clwhite clwhite clwhite clwhite
)";

// One parsed line of the table. The place in a list is the only link between a text and its theme,
// so each variant needs all eight entries, with "-" where a theme sets nothing.
struct KeyRow {
    QString key;
    QStringList values[VariantCount];   // SwatchCount texts each
};

const QList<KeyRow> &table()
{
    static const QList<KeyRow> rows = [] {
        QList<KeyRow> out;
        // SkipEmptyParts drops the empty pieces at the newlines that open and close the raw
        // string; without it a line with no key would reach takeFirst, which needs a list that is
        // not empty.
        for (const QString &line : QString::fromLatin1(TableText).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList variants = line.split(QLatin1Char('|'));
            // The key stands in the same part as variant 0, before the first "|"; once takeFirst
            // has removed it, that variant's eight texts are left. The double blanks between the
            // parts give no entries.
            QStringList first = variants.at(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            KeyRow row;
            row.key = first.takeFirst();
            for (int v = 0; v < VariantCount; ++v)
                row.values[v] = v == 0 ? first : variants.value(v).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            out << row;
        }
        return out;
    }();
    return rows;
}

// The same eight colours as panelKasir1 has in variant 0, with the hex ones in decimal: 12615680
// is $00C08000 and 30960 is $000078F0. The two lists are separate, so a change in one does not
// reach the other.
const char *const Swatches[SwatchCount] = {"12615680", "clGray", "10392402", "6534162",
                                           "4210816",  "clRed",  "961246",   "30960"};

// -1 or 3 becomes 0, which keeps the index into KeyRow::values inside its three lists.
int validVariant(int variant) { return variant >= 0 && variant < VariantCount ? variant : 0; }

} // namespace

QList<QPair<QString, QString>> colours(int variant, int swatch)
{
    QList<QPair<QString, QString>> out;
    // A theme number outside 1 to 8 gives an empty list, so write() then stores the variant alone.
    if (swatch < 1 || swatch > SwatchCount)
        return out;
    const int v = validVariant(variant);
    for (const KeyRow &row : table()) {
        // value() returns a copy, which the const reference keeps alive to the end of the loop
        // body.
        const QString &value = row.values[v].value(swatch - 1);
        // Theme 5 in variant 2 has "-" for fontpanel, so that key is not in its list and the file
        // keeps the colour it had.
        if (value != QLatin1String("-"))
            out.append({row.key, value});
    }
    return out;
}

QColor swatchColour(int swatch)
{
    if (swatch < 1 || swatch > SwatchCount)
        return QColor();
    return colorOr(QString::fromLatin1(Swatches[swatch - 1]), QColor());
}

// Not brought into 0 to 2 here: colours() does that at the lookup, and a caller needs the raw
// number to hand it back to write().
int storedVariant(const Settings &settings) { return settings.integer(keys::Style2); }

bool write(const Settings &settings, int variant, int swatch)
{
    // The variant goes back as it was read, so a hand-set value stays for the next choice.
    if (!settings.write(keys::Style2, variant))
        return false;
    const QString view = QStringLiteral("View");
    // Stops at the first key the file refuses; the variant and the keys before it are not taken
    // back. Writing the theme again goes through the whole list from the start.
    for (const auto &[key, value] : colours(variant, swatch)) {
        if (!settings.file().writeString(view, key, value))
            return false;
    }
    return true;
}

int storeBlankRows(const Settings &settings, int rows)
{
    if (settings.integer(keys::Style) != rows && !settings.write(keys::Style, rows))
        seams::error(settings.notWrittenText(QStringLiteral("Jumlah baris grid")));
    // Asked again and not taken from rows, so that after a refused write the caller gets the
    // stored count and not the wanted one.
    return settings.integer(keys::Style);
}

} // namespace themes
