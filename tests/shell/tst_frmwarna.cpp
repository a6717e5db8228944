// The colour themes: what a theme writes into the settings file, the chooser window, the
// windows it recolours at once and the ones opened afterwards, and who may open it.

#include "tests/shell/mainwindowfakes.h"

#include "shell/core/colortext.h"
#include "shell/core/passwordhash.h"
#include "shell/core/rights.h"
#include "shell/core/themes.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmmaster.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/gradientpanel.h"
#include "shell/ui/registeradmin.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

QColor colour(const char *text) { return *colorFromText(QString::fromLatin1(text)); }

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The "key=value" lines of one section of the settings file, as they stand in it.
QStringList sectionLines(const QString &path, const QString &section)
{
    QStringList out;
    bool inside = false;
    for (const QString &raw : QString::fromUtf8(fileBytes(path)).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inside && !line.isEmpty())
            out << line;
    }
    return out;
}

// A list window as the real ones are: the base colours on activation, then it marks itself
// as the main window's active list.
class ThemedList : public TfrmMaster {
    Q_OBJECT
public:
    ThemedList(int code, QWidget *parent) : TfrmMaster(parent), m_code(code) {}
    void FormActivate() override
    {
        TfrmMaster::FormActivate();
        if (TfrmInventory *main = TfrmInventory::instance())
            main->ActiveListCode = m_code;
    }

protected:
    void FormShow() override
    {
        BaseSql = QStringLiteral("SELECT IDOperator, Nama FROM G1_op");
        TfrmMaster::FormShow();
    }

private:
    int m_code;
};

// A window that is no list but has an activation handler of its own, as the cashier has.
class ThemedWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int BlankRowCount MEMBER BlankRowCount)
public:
    using QWidget::QWidget;
    int BlankRowCount = 1;
    int activations = 0;
    QColor panelKasir1;

public Q_SLOTS:
    void FormActivate()
    {
        ++activations;
        panelKasir1 = Settings().color(keys::PanelKasir1, QColor());
    }
};

template <typename Window>
Window *childWindow(TfrmInventory &main, const char *name)
{
    return qobject_cast<Window *>(openers::findChildWindow(main.mdiArea(), QString::fromLatin1(name)));
}

// The main window on a till screen with the administrator logged in.
struct AdminAtWork {
    TestEnv env;
    ModalScript script;
    TfrmInventory main;

    AdminAtWork()
    {
        static const QString hash = passwordhash::hash(QStringLiteral("rahasia"));
        env.dm().exec(QStringLiteral("UPDATE G1_op SET Pwd = ?"), {hash});
        script.install();
        main.resize(1366, 768);
        main.show();
        script.login(QStringLiteral("ADMIN"), QStringLiteral("rahasia"));
        main.Login2Click();
    }
};

// Runs the chooser the main menu opens: `act` plays the user's part, then the chooser closes.
void runChooser(TfrmInventory &main, const std::function<void(Tfrmwarna &)> &act)
{
    bool ran = false;
    openers::setModalRunner([&](QWidget *w) {
        auto *chooser = qobject_cast<Tfrmwarna *>(w);
        if (!chooser)
            return 0;
        ran = true;
        chooser->show();
        act(*chooser);
        chooser->reject();
        return chooser->result();
    });
    main.runMenuItem(QStringLiteral("W2"));
    QVERIFY(ran);
}

// The chooser on its own, handed a cashier window as the cashier opens it, or as the menu does.
struct ChooserAlone {
    TestEnv env{TestEnv::Options{false, false}};
    ThemedWindow cashier;
    Tfrmwarna chooser;

    void open(bool fromCashier, int cashierRows)
    {
        cashier.BlankRowCount = cashierRows;
        chooser.WarnaFromCashier = fromCashier;
        chooser.setTargets({&cashier});
        if (fromCashier)
            chooser.setBlankRows(cashierRows);
        chooser.show();
    }
    QByteArray file() const { return fileBytes(env.settings().file().path()); }
};

void clickSwatch(Tfrmwarna &chooser, int n) { QTest::mouseClick(chooser.swatch(n), Qt::LeftButton); }

} // namespace

class TestFrmWarna : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerAdminWindows();
        windows::registerWindow(QStringLiteral("TfrmMasterPelanggan"),
                                [](QWidget *parent) -> QWidget * { return new ThemedList(1, parent); });
        windows::registerWindow(QStringLiteral("TfrmMasterSupplier"),
                                [](QWidget *parent) -> QWidget * { return new ThemedList(3, parent); });
        windows::registerWindow(QStringLiteral("TfrmMonitorJual"),
                                [](QWidget *parent) -> QWidget * { return new ThemedWindow(parent); });
    }

    // A theme writes its [View] keys exactly as spelt, in one pass, and style2 back as read.
    void themeWritesItsKeys_data()
    {
        QTest::addColumn<QString>("style2");     // stored before; null: no such key
        QTest::addColumn<int>("swatch");
        QTest::addColumn<QString>("written");    // style2 afterwards
        QTest::addColumn<QString>("view");       // the [View] lines, blank-separated

        QTest::newRow("no style2, theme 1") << QString() << 1 << "0"
            << "GridColorFrom=$00F3FECD GridColorTo=$00C08000 Pnl1=clBtnFace Pnl6=clBtnFace PanelMaster=clBtnFace "
               "paneldetail=clBtnFace fontmaster=clWhite fontpanel=clBlack Grid=clBtnFace pilihgrd=$008DFCC1 "
               "panelbarang=clBtnFace panel2master=clBtnFace panel3master=clBtnFace printpanel1=$00C7BF92 "
               "printpanel2=$00F3FECD panelKasir1=$00C08000 GridKasir1=clBtnFace panelKasir2=clBtnFace";
        QTest::newRow("variant 0, theme 2") << "0" << 2 << "0"
            << "GridColorFrom=clWhite GridColorTo=clSilver Pnl1=clBtnFace Pnl6=clBtnFace PanelMaster=clBtnFace "
               "paneldetail=clBtnFace fontmaster=clBlack fontpanel=clBlack Grid=ClBtnface pilihgrd=$00B8D7F5 "
               "panelbarang=clBtnFace panel2master=clBtnFace panel3master=clBtnFace printpanel1=clSilver "
               "printpanel2=$00DFEEEE panelKasir1=clGray GridKasir1=clBtnFace panelKasir2=clBtnFace";
        QTest::newRow("variant 0, theme 6") << "0" << 6 << "0"
            << "GridColorFrom=ClRed GridColorTo=$000078F0 Pnl1=clBtnFace Pnl6=clBtnFace PanelMaster=clBtnFace "
               "paneldetail=clBtnFace fontmaster=clWhite fontpanel=clBlack Grid=clBtnFace pilihgrd=$00D7DEF2 "
               "panelbarang=clBtnFace panel2master=clBtnFace panel3master=clBtnFace printpanel1=$001496C0 "
               "printpanel2=$00ADF4FA panelKasir1=clRed GridKasir1=clBtnFace panelKasir2=clBtnFace";
        QTest::newRow("variant 1, theme 2") << "1" << 2 << "1"
            << "GridColorFrom=clWhite GridColorTo=clSilver Pnl1=clSilver Pnl6=clGray PanelMaster=clGray "
               "paneldetail=clGray fontmaster=clGray fontpanel=clWhite Grid=$00FAFAFA pilihgrd=$00B8D7F5 "
               "panelbarang=clSilver panel2master=clBtnFace panel3master=clBtnFace printpanel1=clSilver "
               "printpanel2=$00DFEEEE panelKasir1=$00585858 GridKasir1=clBtnface panelKasir2=clGray";
        QTest::newRow("variant 1, theme 5") << "1" << 5 << "1"
            << "GridColorFrom=clYellow GridColorTo=$0034D0E7 Pnl1=clYellow Pnl6=$001B58BE PanelMaster=$001B58BE "
               "paneldetail=$001B58BE fontmaster=$001B58BE fontpanel=clYellow Grid=clBtnFace pilihgrd=$0066B6FD "
               "panelbarang=$0097B9F0 panel2master=clBtnFace panel3master=clBtnFace printpanel1=$00004080 "
               "printpanel2=$00DFE9FD panelKasir1=$00404080 GridKasir1=$00B7FFFF panelKasir2=$00B7FFFF";
        QTest::newRow("variant 1, theme 8") << "1" << 8 << "1"
            << "GridColorFrom=$00B9FFFF GridColorTo=$0000EAEA Pnl1=clYellow Pnl6=$000C75E9 PanelMaster=$000C75E9 "
               "paneldetail=$000C75E9 fontmaster=$000078F0 fontpanel=clYellow Grid=$0069FCF9 pilihgrd=$008DFCC1 "
               "panelbarang=$0075BAFF panel2master=clBtnFace panel3master=clBtnFace printpanel1=$00208FFF "
               "printpanel2=$00ADF4FA panelKasir1=$000078F0 GridKasir1=$00B7FFFF panelKasir2=$00B7FFFF";
        // Variant 2 leaves fontpanel of theme 5 as it was.
        QTest::newRow("variant 2, theme 5") << "2" << 5 << "2"
            << "GridColorFrom=$000069D2 GridColorTo=clWhite Pnl1=clWhite Pnl6=clWhite PanelMaster=clWhite "
               "paneldetail=clWhite fontmaster=$000078F0 Grid=clBtnFace pilihgrd=$0066B6FD panelbarang=$00DFE9FD "
               "panel2master=clBtnFace panel3master=clBtnFace printpanel1=$00004080 printpanel2=$00DFE9FD "
               "panelKasir1=$00404080 GridKasir1=clwhite panelKasir2=clwhite";
        QTest::newRow("variant 2, theme 6") << "2" << 6 << "2"
            << "GridColorFrom=$000D9EAA GridColorTo=clwhite Pnl1=clwhite Pnl6=clwhite PanelMaster=clWhite "
               "paneldetail=clWhite fontmaster=$000D9EAA fontpanel=clBlack Grid=$008EE2EE pilihgrd=$00D7DEF2 "
               "panelbarang=$00ADF4FA panel2master=clBtnFace panel3master=clBtnFace printpanel1=$001496C0 "
               "printpanel2=$0012D9DE panelKasir1=$000D9EAA GridKasir1=clwhite panelKasir2=clwhite";
        QTest::newRow("variant 2, theme 8") << "2" << 8 << "2"
            << "GridColorFrom=$000078F0 GridColorTo=clWhite Pnl1=clWhite Pnl6=clWhite PanelMaster=clWhite "
               "paneldetail=clWhite fontmaster=clRed fontpanel=clBlack Grid=$00A8C5FF pilihgrd=$008DFCC1 "
               "panelbarang=$0079BCFF panel2master=clBtnFace panel3master=clBtnFace printpanel1=$00208FFF "
               "printpanel2=$00ADF4FA panelKasir1=$000078F0 GridKasir1=clwhite panelKasir2=clwhite";
        // A variant no theme has (a hand-edited file): the default colours, the value kept.
        QTest::newRow("unknown variant") << "7" << 2 << "7"
            << "GridColorFrom=clWhite GridColorTo=clSilver Pnl1=clBtnFace Pnl6=clBtnFace PanelMaster=clBtnFace "
               "paneldetail=clBtnFace fontmaster=clBlack fontpanel=clBlack Grid=ClBtnface pilihgrd=$00B8D7F5 "
               "panelbarang=clBtnFace panel2master=clBtnFace panel3master=clBtnFace printpanel1=clSilver "
               "printpanel2=$00DFEEEE panelKasir1=clGray GridKasir1=clBtnFace panelKasir2=clBtnFace";
        QTest::newRow("style2 not a number") << "dua" << 7 << "0"
            << "GridColorFrom=$00B7FFFF GridColorTo=$000EAADE Pnl1=clBtnFace Pnl6=clBtnFace PanelMaster=clBtnFace "
               "paneldetail=clBtnFace fontmaster=clBlack fontpanel=clBlack Grid=clBtnFace pilihgrd=$00B7FFFF "
               "panelbarang=clBtnFace panel2master=clBtnFace panel3master=clBtnFace printpanel1=$000EAADE "
               "printpanel2=$00CDF0FC panelKasir1=$000EAADE GridKasir1=clBtnFace panelKasir2=clBtnFace";
    }

    void themeWritesItsKeys()
    {
        QFETCH(QString, style2);
        QFETCH(int, swatch);
        QFETCH(QString, written);
        QFETCH(QString, view);
        TestEnv env(TestEnv::Options{false, false});
        if (!style2.isNull())
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("style2"), style2);
        const QString path = env.settings().file().path();
        const QStringList settingBefore = sectionLines(path, QStringLiteral("Setting"));

        Tfrmwarna chooser;
        chooser.show();
        clickSwatch(chooser, swatch);

        QCOMPARE(sectionLines(path, QStringLiteral("View")), view.split(QLatin1Char(' ')));
        QStringList settingAfter = settingBefore;
        settingAfter.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("style2=")); });
        settingAfter << QStringLiteral("style2=") + written;
        QCOMPARE(sectionLines(path, QStringLiteral("Setting")), settingAfter);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // Keys are the same whatever their letter case: a theme replaces a key spelt otherwise in
    // its place, and a key its variant does not write keeps its value.
    void themeReplacesKeysWhateverTheirCase()
    {
        TestEnv env(TestEnv::Options{false, false});
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style2"), QStringLiteral("2"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("PANELKASIR1"), QStringLiteral("clBlue"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("FontPanel"), QStringLiteral("$00123456"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("Custom"), QStringLiteral("clLime"));

        QVERIFY(themes::write(env.settings(), 2, 5));

        const QStringList view = sectionLines(env.settings().file().path(), QStringLiteral("View"));
        QCOMPARE(view.mid(0, 3), (QStringList{QStringLiteral("PANELKASIR1=$00404080"), QStringLiteral("FontPanel=$00123456"),
                                             QStringLiteral("Custom=clLime")}));
        QCOMPARE(view.size(), 3 + 16);   // the 17 keys of the theme, one of them already there
        QCOMPARE(env.settings().text(keys::PanelKasir1), QStringLiteral("$00404080"));
        QCOMPARE(env.settings().text(keys::FontPanel), QStringLiteral("$00123456"));
        QCOMPARE(sectionLines(env.settings().file().path(), QStringLiteral("Setting")).filter(QStringLiteral("tyle2")),
                 QStringList{QStringLiteral("Style2=2")});
    }

    // Every key a theme writes is one that windows read, and every colour text is a colour:
    // "ClBtnface" and "clwhite" read as the button face and white.
    void everyThemeIsReadable()
    {
        const QList<TextKey> read{keys::Grid, keys::GridColorFrom, keys::GridColorTo, keys::GridKasir1,
                                  keys::PanelKasir1, keys::PanelKasir2, keys::PanelMaster, keys::PanelDetail,
                                  keys::Panel2Master, keys::Panel3Master, keys::PilihGrd, keys::Pnl1, keys::Pnl6,
                                  keys::FontMaster, keys::FontPanel, keys::PrintPanel1, keys::PrintPanel2,
                                  keys::PanelBarang};
        for (int v = 0; v < themes::VariantCount; ++v) {
            for (int s = 1; s <= themes::SwatchCount; ++s) {
                const auto theme = themes::colours(v, s);
                QStringList written;
                for (const auto &[key, value] : theme) {
                    written << key;
                    QVERIFY2(colorFromText(value), qPrintable(QStringLiteral("%1 %2 %3=%4").arg(v).arg(s).arg(key, value)));
                }
                // Only fontpanel of theme 5 in variant 2 is left as it was.
                QCOMPARE(written.size(), v == 2 && s == 5 ? read.size() - 1 : read.size());
                for (const TextKey &k : read) {
                    const bool kept = v == 2 && s == 5 && qstrcmp(k.key, "fontpanel") == 0;
                    QVERIFY2(written.contains(QString::fromLatin1(k.key), Qt::CaseInsensitive) != kept, k.key);
                }
            }
        }
        QCOMPARE(*colorFromText(QStringLiteral("ClBtnface")), colour("clBtnFace"));
        QCOMPARE(*colorFromText(QStringLiteral("clwhite")), QColor(Qt::white));
        // Each swatch shows its theme by the colour of the cashier's top panel.
        for (int s = 1; s <= themes::SwatchCount; ++s) {
            const auto theme = themes::colours(0, s);
            const auto top = std::find_if(theme.cbegin(), theme.cend(), [](const auto &kv) { return kv.first == QStringLiteral("panelKasir1"); });
            QVERIFY(top != theme.cend());
            QCOMPARE(themes::swatchColour(s), *colorFromText(top->second));
        }
    }

    // The open list windows take a chosen theme at once, the active one staying active.
    void openListsRecolouredAtOnce()
    {
        AdminAtWork at;
        TfrmInventory &main = at.main;
        QVERIFY(main.isMainMenuShown());
        at.env.setSetting(QStringLiteral("Setting"), QStringLiteral("style2"), QStringLiteral("2"));
        main.runMenuItem(QStringLiteral("Pelanggan"));
        main.runMenuItem(QStringLiteral("Supplier"));
        auto *customers = childWindow<ThemedList>(main, "frmMasterPelanggan");
        auto *suppliers = childWindow<ThemedList>(main, "frmMasterSupplier");
        QVERIFY(customers && suppliers);
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(customers->parentWidget()));
        QCOMPARE(main.ActiveListCode, 1);
        QCOMPARE(customers->GradientPanel1->colorFrom(), QColor(Qt::white));   // design colours

        QList<QWidget *> given;
        QString title;
        bool fromCashier = true;
        QList<QColor> seen;
        runChooser(main, [&](Tfrmwarna &chooser) {
            given = chooser.targets();
            title = chooser.windowTitle();
            fromCashier = chooser.WarnaFromCashier;
            QVERIFY(chooser.pnltempo->isHidden());
            QVERIFY(chooser.rg1->isHidden());
            clickSwatch(chooser, 4);
            for (ThemedList *list : {customers, suppliers})
                seen << list->GradientPanel1->colorFrom() << list->GradientPanel1->colorTo()
                     << list->pnl1->palette().color(QPalette::Window)
                     << list->lblMaster->palette().color(QPalette::WindowText);
        });

        QCOMPARE(title, QStringLiteral("Pilih Warna"));
        QVERIFY(!fromCashier);
        QCOMPARE(given, (QList<QWidget *>{suppliers, customers}));
        const QList<QColor> theme{colour("$0063B412"), QColor(Qt::white), QColor(Qt::white), colour("$0063B412")};
        QCOMPARE(seen, theme + theme);
        QCOMPARE(main.ActiveListCode, 1);
        QCOMPARE(at.env.settings().text(keys::GridColorFrom), QStringLiteral("$0063B412"));
        QVERIFY(at.env.messages.shown.isEmpty());
    }

    // With nothing open a theme recolours nothing and is still written; windows opened
    // afterwards take it, a list as well as a window with an activation handler of its own.
    void windowsOpenedAfterwardsTakeTheStoredTheme()
    {
        AdminAtWork at;
        TfrmInventory &main = at.main;
        QVERIFY(main.isMainMenuShown());
        QList<QWidget *> given{&main};
        runChooser(main, [&](Tfrmwarna &chooser) {
            given = chooser.targets();
            clickSwatch(chooser, 7);
        });
        QVERIFY(given.isEmpty());
        QCOMPARE(at.env.settings().text(keys::PanelKasir1), QStringLiteral("$000EAADE"));

        main.runMenuItem(QStringLiteral("Pelanggan"));
        main.runMenuItem(QStringLiteral("mniMonitorJual"));
        auto *customers = childWindow<ThemedList>(main, "frmMasterPelanggan");
        auto *monitor = childWindow<ThemedWindow>(main, "frmMonitorJual");
        QVERIFY(customers && monitor);
        QCOMPARE(customers->GradientPanel1->colorFrom(), colour("$00B7FFFF"));
        QCOMPARE(customers->GradientPanel1->colorTo(), colour("$000EAADE"));
        QCOMPARE(customers->lblMaster->palette().color(QPalette::WindowText), colour("clBlack"));
        QCOMPARE(monitor->activations, 1);
        QCOMPARE(monitor->panelKasir1, colour("$000EAADE"));
    }

    // Opened by the cashier: the cashier is recoloured at once, a click on the background
    // recolours again without writing, the row count is written on each change and handed
    // back on closing. Opened from the menu, closing hands nothing back.
    void cashierRowsAndRecolouring_data()
    {
        QTest::addColumn<bool>("fromCashier");
        QTest::addColumn<int>("rowsAfterClosing");
        QTest::newRow("cashier") << true << 5;
        QTest::newRow("main menu") << false << 3;
    }

    void cashierRowsAndRecolouring()
    {
        QFETCH(bool, fromCashier);
        QFETCH(int, rowsAfterClosing);
        ChooserAlone at;
        at.env.setSetting(QStringLiteral("Setting"), QStringLiteral("style2"), QStringLiteral("1"));
        at.env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("3"));
        at.open(fromCashier, 3);
        QCOMPARE(at.chooser.rxGrid1->value(), 3);

        QTest::keyClick(at.chooser.rxGrid1, Qt::Key_Up);
        QTest::keyClick(at.chooser.rxGrid1, Qt::Key_Up);
        QCOMPARE(at.env.settings().integer(keys::Style), 5);
        QCOMPARE(at.cashier.activations, 0);

        clickSwatch(at.chooser, 6);
        QCOMPARE(at.cashier.activations, 1);
        QCOMPARE(at.cashier.panelKasir1, colour("$000D9EAA"));
        QCOMPARE(at.env.settings().integer(keys::Style2), 1);

        const QByteArray before = at.file();
        QTest::mouseClick(&at.chooser, Qt::LeftButton, {}, QPoint(2, at.chooser.height() - 2));
        QCOMPARE(at.cashier.activations, 2);
        QCOMPARE(at.file(), before);

        QTest::keyClick(&at.chooser, Qt::Key_Escape);
        QVERIFY(!at.chooser.isVisible());
        QCOMPARE(at.cashier.BlankRowCount, rowsAfterClosing);
        QCOMPARE(at.file(), before);
    }

    // Closing without a choice writes nothing: not the cashier's row count it was handed,
    // not the stored count the menu's chooser shows.
    void escapeWritesNothing()
    {
        for (const bool fromCashier : {true, false}) {
            ChooserAlone at;
            at.env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("7"));
            const QByteArray before = at.file();
            at.open(fromCashier, 4);
            QCOMPARE(at.chooser.rxGrid1->value(), fromCashier ? 4 : 7);
            QTest::keyClick(&at.chooser, Qt::Key_Escape);
            QCOMPARE(at.chooser.result(), int(QDialog::Rejected));
            QCOMPARE(at.file(), before);
            QCOMPARE(at.cashier.activations, 0);
        }
    }

    // A theme the settings file cannot take is told, and no window is recoloured as if it
    // had been stored.
    void unwritableSettingsAreTold()
    {
        ChooserAlone at;
        const QString path = at.env.settings().file().path();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        at.open(true, 3);
        clickSwatch(at.chooser, 2);
        QCOMPARE(at.env.messages.texts(),
                 QStringList{QStringLiteral("Warna tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.").arg(path)});
        QCOMPARE(at.env.messages.shown.at(0).icon, MsgIcon::Error);
        QCOMPARE(at.cashier.activations, 0);
        QVERIFY(at.chooser.isVisible());
    }

    // The chooser rewrites the settings of the workstation: a cashier without the right finds
    // it disabled and is refused on any path around the menu.
    void cashierIsRefused()
    {
        TestEnv env;
        const QString password = QStringLiteral("kasir-sore");
        env.dm().exec(QStringLiteral("INSERT INTO G1_op (Nama, Username, Pwd, id_karyawan, JualCatat) VALUES (?, ?, ?, ?, 1)"),
                      {QStringLiteral("kasir"), QStringLiteral("KASIR"), passwordhash::hash(password), 5});
        ModalScript script;
        script.install();
        TfrmInventory main;
        main.show();
        script.login(QStringLiteral("kasir"), password);
        main.mniL1Click();
        QVERIFY(main.isMainMenuShown());
        const QByteArray before = fileBytes(env.settings().file().path());

        QVERIFY(!main.isItemEnabled(QStringLiteral("W2")));
        main.runMenuItem(QStringLiteral("W2"));
        QVERIFY(script.shown.isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 delete openers::create(QStringLiteral("Tfrmwarna"), &main, QStringLiteral("Warna")));
        QCOMPARE(rights::windowRefusal(env.db(), QStringLiteral("KASIR"), QStringLiteral("Tfrmwarna"), QStringLiteral("Warna")),
                 QStringLiteral("Anda tidak memiliki hak akses \"Setting Program\", jadi \"Warna\" tidak dapat dibuka."));
        QVERIFY(main.findChildren<Tfrmwarna *>().isEmpty());
        QCOMPARE(fileBytes(env.settings().file().path()), before);
    }
};

QTEST_MAIN(TestFrmWarna)
#include "moc_mainwindowfakes.cpp"
#include "tst_frmwarna.moc"
