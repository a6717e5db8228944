// What every test includes; compiled once for all of them. Not the whole Qt Test module
// (<QtTest>, which brings in the whole of Qt Core): the compiler instantiates, in every file
// that uses a precompiled header, the templates the header's own inline code asks for, and
// Qt Core whole added two thirds of a second to every test file.
#pragma once
#include "cmake/pch.h"
#include <QSignalSpy>
#include <QTest>
