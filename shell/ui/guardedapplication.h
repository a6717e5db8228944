#pragma once
// The program's application object. Every entry and save is built to refuse what it cannot
// do; should an exception still come out of an event handler, it ends here instead of ending
// the program: the user is told in a message box (through the message seam) that the last
// action was not carried out, and the program goes on with its windows as they were. A window
// the operator's rights refuse is told as the refusal it is.

#include <QApplication>

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The text the user is shown for an exception that escaped an event handler.
    static QString escapedText(const QString &detail);

private:
    void tell(const QString &detail);
    void refuse(const QString &refusal);

    bool m_telling = false;
};
