// What every test includes; compiled once for all of them. Qt Test is most of what a test
// file costs to compile: its header brings in the whole of Qt Core.
#pragma once
#include "cmake/pch.h"
#include <QSignalSpy>
#include <QTest>
#include <QtTest>
