#pragma once
// Who works the till: the values of the login that a sales document records (operator,
// user name, employee, shift) and the branch of the workstation. The main window holds them
// and hands them to the document; the document never reads them from a window.

#include <QString>

struct TillSession {
    int operatorId = 0;
    QString userName;
    int employeeId = 0;
    int shiftNo = 0;
    int branch = 1;
};
