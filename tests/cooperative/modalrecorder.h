#pragma once
// The cooperative window tests' record of the windows an opener shows modally, with the mode
// and the opener strings each was given, instead of running them.

#include "ledger/ui/fexcelkedbgridgl.h"
#include "shell/core/dminventory.h"
#include "shell/core/passwordhash.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmlogin.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <optional>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace {

// The opener strings and mode a window was shown with.
QString openedWith(QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->property("Mode").toString()
           + QLatin1Char(' ') + w->property("PostingMode").toString() + QLatin1Char(' ') + w->property("BalanceMode").toString()
           + QLatin1Char(' ') + w->property("GlSuffix").toString();
}

// Records each window shown modally instead of running it.
struct ModalRecorder {
    QStringList shown;
    std::function<void(QWidget *)> onShow;
    int answer = QDialog::Accepted;   // how each window closes
    ModalRecorder()
    {
        openers::setModalRunner([this](QWidget *w) {
            shown << openedWith(w);
            if (onShow)
                onShow(w);
            return answer;
        });
    }
    ~ModalRecorder() { openers::setModalRunner({}); }
    ModalRecorder(const ModalRecorder &) = delete;
    ModalRecorder &operator=(const ModalRecorder &) = delete;
};

// Logs in to a main window and runs its menu item `item`, recording what it shows in `modal`.
inline void runMenuItemLoggedIn(TestEnv &env, const QString &item, std::optional<ModalRecorder> &modal)
{
    env.dm().exec(QStringLiteral("UPDATE G1_op SET Pwd = ?"), {passwordhash::hash(QStringLiteral("rahasia"))});
    TfrmInventory main;
    QTimer::singleShot(0, [] {
        auto *login = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
        QVERIFY(login);
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("edtNama")), QStringLiteral("admin"));
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("edtPwd")), QStringLiteral("rahasia"));
        QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
    });
    main.Login2Click();
    QVERIFY(main.isItemEnabled(item));
    modal.emplace();
    main.runMenuItem(item);
}

// What item `item` of the main menu ("menu", after a login) or of the accounting window
// ("window") shows, each window with its mode and opener strings.
inline QStringList openedBy(TestEnv &env, const QString &opener, const QString &item)
{
    // The main window hands its session to the windows opened later; not beyond this call.
    const auto forget = qScopeGuard([] { windows::setContext(AppContext{}); });
    std::optional<ModalRecorder> modal;
    if (opener == QLatin1String("menu")) {
        runMenuItemLoggedIn(env, item, modal);
    } else {
        modal.emplace();
        TFExcelKeDBGridGL gl;
        gl.run(item);
    }
    return modal ? modal->shown : QStringList();
}

} // namespace
