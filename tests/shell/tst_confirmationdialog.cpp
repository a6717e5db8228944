/*
 * Checks the message box built by ConfirmationDialog: its button captions, the result for each
 * press, its icon and its background colour. The box is answered through env.messages, which is
 * told beforehand which button to press and afterwards holds what was shown. The first test runs
 * once per data row, while the second changes the View/Grid setting between two dialogs in one
 * environment.
 */
#include "shell/ui/confirmationdialog.h"
#include "tests/support/testenv.h"

#include <QTest>

class TestConfirmationDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsAndResults_data()
    {
        QTest::addColumn<QList<DialogButton>>("buttons");
        QTest::addColumn<QStringList>("captions");
        // Position of the button in the shown row, counted from 0; -1 stands for Escape.
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("result");
        // The order given here is not the order shown. Captions and presses follow Yes, No,
        // Cancel, so "Backup" at position 0 yields mrYes although Cancel is listed first.
        const QList<DialogButton> exit{DialogButton::Cancel, DialogButton::Yes, DialogButton::No};
        const QStringList exitCaptions{QStringLiteral("Backup"), QStringLiteral("Keluar"), QStringLiteral("Batal")};
        QTest::newRow("backup") << exit << exitCaptions << 0 << exitCaptions << int(mrYes);
        QTest::newRow("keluar") << exit << exitCaptions << 1 << exitCaptions << int(mrNo);
        QTest::newRow("batal") << exit << exitCaptions << 2 << exitCaptions << int(mrCancel);
        QTest::newRow("escape gives cancel") << exit << exitCaptions << -1 << exitCaptions << int(mrCancel);
        const QList<DialogButton> okCancel{DialogButton::Ok, DialogButton::Cancel};
        const QStringList yaTidak{QStringLiteral("Ya"), QStringLiteral("Tidak")};
        QTest::newRow("ya") << okCancel << yaTidak << 0 << yaTidak << int(mrOk);
        QTest::newRow("tidak") << okCancel << yaTidak << 1 << yaTidak << int(mrCancel);
        // The single caption goes to Ok, and Cancel, left without one, shows its standard text;
        // pressing 1 still gives mrCancel.
        QTest::newRow("fewer captions keep standard ones")
            << okCancel << QStringList{QStringLiteral("Ya")} << 1 << QStringList{QStringLiteral("Ya"), QStringLiteral("Cancel")}
            << int(mrCancel);
        QTest::newRow("surplus captions ignored")
            << QList<DialogButton>{DialogButton::Ok} << yaTidak << 0 << QStringList{QStringLiteral("Ya")} << int(mrOk);
        // With no Cancel button in the set, Escape falls back to No.
        QTest::newRow("escape without cancel gives no")
            << QList<DialogButton>{DialogButton::Yes, DialogButton::No} << yaTidak << -1 << yaTidak << int(mrNo);
    }

    void captionsAndResults()
    {
        QFETCH(QList<DialogButton>, buttons);
        QFETCH(QStringList, captions);
        QFETCH(int, pressed);
        QFETCH(QStringList, shown);
        QFETCH(int, result);
        TestEnv env({.createDatabase = false, .startDataModule = false});
        // The answer has to be set before the call, because ConfirmationDialog returns the result
        // of the press.
        env.messages.answer(pressed);
        QCOMPARE(ConfirmationDialog(QStringLiteral("Lanjut?"), DialogKind::Warning, buttons, captions,
                                    QStringLiteral("Peringatan")),
                 result);
        // Checked ahead of first(), which must not be called on an empty list; a failed QCOMPARE
        // leaves the function.
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().buttons, shown);
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Warning);
    }

    void backgroundFollowsTheGridColour()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        env.setSetting(QStringLiteral("View"), QStringLiteral("Grid"), QStringLiteral("$00F3FECD"));
        env.messages.answer(0);
        ConfirmationDialog(QStringLiteral("x"), DialogKind::Confirmation, {DialogButton::Ok, DialogButton::Cancel},
                           {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"));
        // The setting holds its bytes as blue, green, red: $00F3FECD has blue F3, green FE and red
        // CD, which QColor takes in reverse order.
        QCOMPARE(env.messages.shown.first().background, QColor(0xCD, 0xFE, 0xF3));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Question);

        // An empty or bad colour keeps the dialog's own colour instead of failing.
        env.setSetting(QStringLiteral("View"), QStringLiteral("Grid"), QStringLiteral("nonsense"));
        env.messages.answer(0);
        QCOMPARE(ConfirmationDialog(QStringLiteral("x"), DialogKind::Confirmation, {DialogButton::Ok},
                                    {QStringLiteral("Ya")}, QStringLiteral("Konfirmasi")),
                 int(mrOk));
        // The list still holds the first dialog, so last() picks the second. An invalid QColor
        // means that no background was set.
        QVERIFY(!env.messages.shown.last().background.isValid());
    }
};

QTEST_MAIN(TestConfirmationDialog)
#include "tst_confirmationdialog.moc"
