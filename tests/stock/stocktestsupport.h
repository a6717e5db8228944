#pragma once
// What the stock tests share: the session a save runs under.

#include "shell/core/session.h"

inline Session adminSession()
{
    Session s;
    s.operatorId = 1;
    s.userName = QStringLiteral("ADMIN");
    s.role = QStringLiteral("Admin");
    return s;
}
