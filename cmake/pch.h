// Headers nearly every translation unit includes; compiled once. Kept small on purpose:
// a precompiled header of whole Qt modules costs more to load than it saves.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
