#include "shell/ui/guardedapplication.h"

#include "shell/core/helpers.h"
#include "shell/core/money.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"

#include "schema/sqlexec.h"

#include <QTimer>
#include <QtDebug>
#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

QString GuardedApplication::escapedText(const QString &detail)
{
    return QStringLiteral("Terjadi kesalahan, tindakan terakhir tidak dijalankan.\r%1\rProgram tetap berjalan; "
                          "periksa kembali data yang sedang diisi.")
        .arg(detail);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const rights::Refused &e) {
        // A door the operator may not pass: said as it is, nothing went wrong.
        refuse(QString::fromUtf8(e.what()));
    } catch (const MoneyRangeError &) {
        tell(moneyRangeRefusal());
    } catch (const schema::DbError &e) {
        // A statement failed where no window expected it (the server went away while a
        // window opened or a timer ran).
        tell(QStringLiteral("Perintah ke database gagal.\r\nPesan kesalahan : ") + e.message());
    } catch (const std::exception &e) {
        tell(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        tell(QStringLiteral("Kesalahan tidak dikenal"));
    }
    return false;
}

void GuardedApplication::refuse(const QString &refusal)
{
    QTimer::singleShot(0, this, [refusal] { seams::messages().show(refusal, QStringLiteral("Peringatan"), MsgIcon::Warning); });
}

void GuardedApplication::tell(const QString &detail)
{
    qWarning().noquote() << "An exception escaped an event handler:" << detail;
    // Told once the event that failed has returned, never from inside it (a paint, a
    // focus change); a burst of failures is told once.
    if (m_telling)
        return;
    m_telling = true;
    QTimer::singleShot(0, this, [this, detail] {
        seams::messages().show(escapedText(detail), QStringLiteral("Error"), MsgIcon::Error);
        m_telling = false;
    });
}
