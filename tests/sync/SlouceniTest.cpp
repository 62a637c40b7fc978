/*
 * Checks a three-way merge of JSON documents, in which a common base shows which of two copies,
 * mine and theirs, changed a field. Table rows are parsed, merged and compared with the expected
 * document, the conflicting paths and the flags saying which side must be updated. Separate tests
 * cover the two values a conflict keeps and the text form of a value. The last table covers lookup
 * lists, whose names merge as sets and yield just a document.
 */
#include "sync/Slouceni.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "sync/Synchronizace.h"

using slouceni::Sloucit;
using slouceni::Volby;

namespace {

// Malformed text parses to an empty object instead of failing, so a typing slip in a literal would
// quietly turn that side into {}.
QJsonObject obj(const char* json) {
  return QJsonDocument::fromJson(json).object();
}

struct Pripad {
  const char* nazev;
  const char* zaklad;
  const char* moje;
  const char* jejich;
  // Matters only for a field that both sides changed to different values: base 1, mine 2, theirs 3
  // gives 3 when false and 2 when true.
  bool mojeNovejsi;
  const char* ocekavany;
  std::vector<std::string> rozporna;  // paths of the conflicting fields
};

}  // namespace

TEST(Slouceni, TableOfCases) {
  const Pripad pripady[] = {
      {"nothing changed", R"({"a":1})", R"({"a":1})", R"({"a":1})", false, R"({"a":1})", {}},
      {"only mine changed",
       R"({"a":1,"b":2})",
       R"({"a":5,"b":2})",
       R"({"a":1,"b":2})",
       false,
       R"({"a":5,"b":2})",
       {}},
      {"only theirs changed", R"({"a":1})", R"({"a":1})", R"({"a":7})", true, R"({"a":7})", {}},
      {"different fields merge",
       R"({"a":1,"b":2})",
       R"({"a":5,"b":2})",
       R"({"a":1,"b":9})",
       false,
       R"({"a":5,"b":9})",
       {}},
      {"same change on both sides",
       R"({"a":1})",
       R"({"a":3})",
       R"({"a":3})",
       false,
       R"({"a":3})",
       {}},
      {"same field: theirs newer wins",
       R"({"a":1})",
       R"({"a":2})",
       R"({"a":3})",
       false,
       R"({"a":3})",
       {"a"}},
      {"same field: mine newer wins",
       R"({"a":1})",
       R"({"a":2})",
       R"({"a":3})",
       true,
       R"({"a":2})",
       {"a"}},
      {"field added on one side", R"({})", R"({"n":"x"})", R"({})", false, R"({"n":"x"})", {}},
      {"field removed on one side",
       R"({"n":"x","a":1})",
       R"({"a":1})",
       R"({"n":"x","a":2})",
       false,
       R"({"a":2})",
       {}},
      {"removed here, changed there",
       R"({"n":"x"})",
       R"({})",
       R"({"n":"y"})",
       true,
       R"({})",
       {"n"}},
      {"kind part merges field by field",
       R"({"video":{"delka":90,"rezie":"A"}})",
       R"({"video":{"delka":95,"rezie":"A"}})",
       R"({"video":{"delka":90,"rezie":"B"}})",
       false,
       R"({"video":{"delka":95,"rezie":"B"}})",
       {}},
      {"nested conflict names its path",
       R"({"video":{"delka":90}})",
       R"({"video":{"delka":91}})",
       R"({"video":{"delka":92}})",
       false,
       R"({"video":{"delka":92}})",
       {"video.delka"}},
      {"sub-list changed on one side is taken whole",
       R"({"stopy":[{"n":"a"},{"n":"b"}]})",
       R"({"stopy":[{"n":"a"},{"n":"b"},{"n":"c"}]})",
       R"({"stopy":[{"n":"a"},{"n":"b"}]})",
       false,
       R"({"stopy":[{"n":"a"},{"n":"b"},{"n":"c"}]})",
       {}},
      {"sub-list changed on both is one conflict",
       R"({"stopy":[{"n":"a"}]})",
       R"({"stopy":[{"n":"a"},{"n":"m"}]})",
       R"({"stopy":[{"n":"t"}]})",
       true,
       R"({"stopy":[{"n":"a"},{"n":"m"}]})",
       {"stopy"}},
      {"new on both sides without a base",
       R"({})",
       R"({"a":1,"b":2})",
       R"({"a":1,"b":3})",
       false,
       R"({"a":1,"b":3})",
       {"b"}},
      {"change time follows the winner silently",
       R"({"zmeneno":"1","a":1})",
       R"({"zmeneno":"2","a":2})",
       R"({"zmeneno":"3","b":1,"a":1})",
       false,
       R"({"zmeneno":"3","a":2,"b":1})",
       {}},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.nazev);
    Volby volby;
    volby.mojeNovejsi = p.mojeNovejsi;
    // In the last row zmeneno goes from 1 to 2 here and to 3 there. The newer side's 3 is used,
    // and this setting keeps the path out of the conflicts.
    volby.bezRozporu = {"zmeneno"};
    const auto v = Sloucit(obj(p.zaklad), obj(p.moje), obj(p.jejich), volby);
    // QJsonObject equality ignores the order of keys, but arrays such as stopy must match element
    // by element.
    EXPECT_EQ(v.dokument, obj(p.ocekavany))
        << QJsonDocument(v.dokument).toJson(QJsonDocument::Compact).toStdString();
    std::vector<std::string> pole;
    for (const auto& r : v.rozpory)
      pole.push_back(r.pole.toStdString());
    EXPECT_EQ(pole, p.rozporna);
    // A side needs updating just when the result differs from its own copy. When only mine
    // changed, {a:5,b:2} equals mine and differs from theirs, so zmenaProMe is false and
    // zmenaProNe is true.
    EXPECT_EQ(v.zmenaProMe, v.dokument != obj(p.moje));
    EXPECT_EQ(v.zmenaProNe, v.dokument != obj(p.jejich));
  }
}

TEST(Slouceni, ConflictKeepsBothValues) {
  Volby volby;
  volby.mojeNovejsi = false;
  // The x delimiter is needed because this title ends in a bracket followed by a quote, which
  // would close a plain raw literal early.
  const auto v = Sloucit(obj(R"({"nazev":"Kytice"})"), obj(R"x({"nazev":"Kytice (1. vyd.)"})x"),
                         obj(R"({"nazev":"Kytice – Erben"})"), volby);
  // Stops the test on a wrong count, since the lines below index the first conflict.
  ASSERT_EQ(v.rozpory.size(), 1u);
  EXPECT_EQ(v.rozpory[0].pouzita.toString(), QString::fromUtf8("Kytice – Erben"));
  EXPECT_EQ(v.rozpory[0].odlozena.toString(), QStringLiteral("Kytice (1. vyd.)"));
  EXPECT_TRUE(v.zmenaProMe);
  EXPECT_FALSE(v.zmenaProNe);
}

TEST(Slouceni, ValueTexts) {
  EXPECT_EQ(slouceni::TextHodnoty(QJsonValue("abc")), "abc");
  EXPECT_EQ(slouceni::TextHodnoty(QJsonValue(42)), "42");
  EXPECT_EQ(slouceni::TextHodnoty(QJsonValue(true)), "true");
  EXPECT_EQ(slouceni::TextHodnoty(QJsonValue(QJsonValue::Undefined)), "");
  // Strings inside an array keep their quotes, while a bare string is given without them.
  EXPECT_EQ(slouceni::TextHodnoty(QJsonArray{1, "b"}), "[1,\"b\"]");
}

TEST(Slouceni, LookupListNamesMergeAsSets) {
  struct Nazvy {
    const char* nazev;
    const char* zaklad;
    const char* moje;
    const char* jejich;
    const char* ocekavany;
  };
  // A name stays if both sides have it or one side added it since the base; a removal beats an
  // untouched copy. Base [A], mine [A,D], theirs [Á] gives [D,Á]: A was dropped there and each
  // side added one name. With an empty base nothing counts as removed, hence the union. A side
  // without the list counts as having no names.
  const Nazvy pripady[] = {
      {"first sync: the union", R"({})", R"({"Nazvy":["A","B"]})", R"({"Nazvy":["B","C"]})",
       R"({"Nazvy":["A","B","C"]})"},
      {"added on both sides", R"({"Nazvy":["A"]})", R"({"Nazvy":["A","B"]})",
       R"({"Nazvy":["A","C"]})", R"({"Nazvy":["A","B","C"]})"},
      {"removed here, untouched there", R"({"Nazvy":["A","B"]})", R"({"Nazvy":["A"]})",
       R"({"Nazvy":["A","B"]})", R"({"Nazvy":["A"]})"},
      {"removed there, untouched here", R"({"Nazvy":["A","B"]})", R"({"Nazvy":["A","B"]})",
       R"({"Nazvy":["B"]})", R"({"Nazvy":["B"]})"},
      {"renamed there, another added here", R"({"Nazvy":["A"]})", R"({"Nazvy":["A","D"]})",
       R"({"Nazvy":["Á"]})", R"({"Nazvy":["D","Á"]})"},
      {"removed on both sides", R"({"Nazvy":["A","B"]})", R"({"Nazvy":["B"]})",
       R"({"Nazvy":["B"]})", R"({"Nazvy":["B"]})"},
      {"a name given back after removal elsewhere", R"({"Nazvy":["A"]})", R"({"Nazvy":["A"]})",
       R"({"Nazvy":[]})", R"({"Nazvy":[]})"},
      {"empty and odd entries are no names", R"({})", R"({"Nazvy":["",7,"A"]})", R"({"x":1})",
       R"({"Nazvy":["A"]})"},
  };
  for (const Nazvy& p : pripady) {
    SCOPED_TRACE(p.nazev);
    EXPECT_EQ(Synchronizace::SlucCiselnik(obj(p.zaklad), obj(p.moje), obj(p.jejich)),
              obj(p.ocekavany));
  }
}
