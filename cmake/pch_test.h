// What every test includes, and the project's headers that most tests include, compiled once
// for all of them: their parsing, and the templates their inline code instantiates, are then
// done once instead of in each of two hundred test files (a third of the tests' compile time).
// Not the whole Qt Test module (<QtTest>, which brings in the whole of Qt Core). Every test sees
// what is here: a header that declares a short name at the top level (a struct `Item`, a
// namespace `receipt`) would meet the tests' own names, and stays out.
#pragma once
#include "cmake/pch.h"
#include <QSignalSpy>
#include <QTest>
#include "masters/core/itempricing.h"
#include "pos/core/basketline.h"
#include "pos/core/postingeffects.h"
#include "pos/core/saleamounts.h"
#include "pos/core/salesdocumentkind.h"
#include "schema/ddl.h"
#include "schema/schema.h"
#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/report.h"
#include "shell/core/rights.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/saletexts.h"
#include "shell/core/saveresult.h"
#include "shell/core/session.h"
#include "stock/core/stockrecords.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
