// Run under an English system locale: the program's dates keep their one Czech form.
#include <gtest/gtest.h>

#include <QDate>

#include "core/Cp1250.h"
#include "core/TNDatumCas.h"
#include "listview/ObsahBunky.h"

namespace {

struct Pripad {
  QDate datum;
  const char* text;
};

TEST(CeskeDatum, OneFormInListsAndPickersWhateverTheSystemLocale) {
  for (const Pripad& p :
       {Pripad{QDate(2027, 1, 2), "2.1.2027"}, Pripad{QDate(1980, 1, 1), "1.1.1980"},
        Pripad{QDate(1999, 12, 31), "31.12.1999"}}) {
    EXPECT_EQ(KratkyTextData(p.datum).toStdString(), p.text);
    TNDatumCas d;
    d.NastavDatum(p.datum);
    EXPECT_EQ(qs(TextDatumu(d)).toStdString(), p.text);
    EXPECT_EQ(QDate::fromString(QString::fromLatin1(p.text), KratkyFormatData()), p.datum);
  }
}

}  // namespace
