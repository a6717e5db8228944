#pragma once
// Who works at this workstation now: the logged-in operator, the employee behind the
// account, the shift, the branch and the program folder. Logic receives it as a value; the
// main window holds the current one and shows it, and nothing reads it from a window.

#include <QString>

struct Session {
    int operatorId = 0;
    QString userName;          // empty before the first login
    int employeeId = 0;
    int shift = 0;
    int branch = 1;            // [Setting] Cabang
    QString programFolder;     // with trailing "/"
    QString role;              // "Admin" or "Kasir"
    // Usage-log key of the menu action being run; the audit log records saves under it.
    QString menuKey;
    // A session of the setup's own work (a test's fixture): its doors pass only while the
    // process does setup work (rights::setupWork()); the program never makes one.
    bool setupWork = false;

    bool isLoggedIn() const { return !userName.isEmpty(); }
    bool isCashier() const { return role == QLatin1String("Kasir"); }
};
