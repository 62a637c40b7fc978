// A database with its loans, settings and folders in a temporary place, for tests.
#pragma once

#include <gtest/gtest.h>

#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

class DatabazeFixture : public ::testing::Test {
 protected:
  DatabazeFixture() {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    TNCommon::instance().NactiZnaky();
    slozky.NastavAplikacniData(env.appData);
    slozky.NastavSlozkuAplikace("Vitrolan 1");
    setup.NastavCislo("PocetSpusteni", 5, typ::U32);  // not the first start: no samples
  }
  ~DatabazeFixture() override { TNCommon::instance().NastavSlozkuProgramu({}); }

  QString file(const QString& name = "db.dtb") const { return env.tmp.path() + "/" + name; }

  TestProstredi env;
  FakeDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  TNMediaPujcky pujcky;
  TNMediaList db{kontext, pujcky};
};
