#pragma once
// Printed bytes compared with the golden files of tests/pos/golden byte for byte;
// INVENTORY_UPDATE_GOLDEN=1 rewrites them.

#include "tests/support/golden.h"

inline void compareGolden(const QByteArray &actual, const QString &name)
{
    golden::compare(actual, QStringLiteral("tests/pos/golden"), name);
}
