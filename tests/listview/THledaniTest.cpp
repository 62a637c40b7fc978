/*
 * Checks the search that runs on its own thread and hands work back to the user-interface thread.
 * The fixture plays that second thread: posted work collects in `fronta` under the mutex `m`, and
 * `cekej` runs it on the test's thread until enough searches have finished. `hledej` joins the
 * steps: it posts a request, waits, builds the search tab and returns its titles.
 */
#include "listview/THledani.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>

#include "listview/SestaveniSeznamu.h"
#include "support/DatabazeFixture.h"

namespace {

// The user-interface thread of the tests: work posted by the search thread waits in a
// queue that the test drains, as the window's event loop would.
class Hledani : public DatabazeFixture {
 protected:
  Hledani()
      : hledani(
            db,
            [this](std::function<void()> prace) {
              std::lock_guard lock(m);
              fronta.push_back(std::move(prace));
            },
            {[this](int max) { maximum = max; }, [this](int) { ++kroku; }, [this] { ++hotovo; }}) {
    // Started in the body, when the queue, the mutex and the counters that the callbacks use
    // already exist.
    hledani.Spust();
  }
  // Stops the search before the members and the database of the base class are destroyed, as the
  // thread works with them.
  ~Hledani() override { hledani.Zastav(); }

  // Drains the queue until `hotovo` reaches n (bounded to five seconds).
  void cekej(int n) {
    const auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (hotovo < n && std::chrono::steady_clock::now() < konec) {
      std::deque<std::function<void()>> prace;
      {
        std::lock_guard lock(m);
        // Takes the whole queue under the lock but runs it after the lock is released, so the
        // search thread can post more meanwhile, and work that posts again does not block on its
        // own mutex.
        prace.swap(fronta);
      }
      for (auto& p : prace)
        p();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(hotovo, n);
  }
  // `pole` 0 searches all fields and 1 the title only. `hotovo` is not reset between searches, so
  // `cislo` counts the requests and gives the total to wait for.
  std::vector<std::string> hledej(const char* text, int pole) {
    hledani.Pozadej(cz(text).bytes(), pole);
    cekej(++cislo);
    seznam::SestavSeznam(db, db.Sloupce[0], dialogy);
    std::vector<std::string> out;
    for (const TNJedenFiltr& e : db.Filtry[3].Polozky)
      out.push_back(db[e.Index].Nazev.utf8());
    return out;
  }
  int pridej(int typ, const char* nazev) {
    const int i = db.PridejZaznam(typ);
    db[i].Nazev = cz(nazev);
    return i;
  }

  std::mutex m;
  std::deque<std::function<void()>> fronta;
  int maximum = -1, kroku = 0, hotovo = 0, cislo = 0;
  // Declared last so that it is built after the members its callbacks touch and destroyed before
  // them.
  THledani hledani;
};

TEST_F(Hledani, TitleSearchFoldsOnlyAsciiLetters) {
  pridej(1, "Zlatý Fénix");
  pridej(2, "Stříbrný vítr");
  EXPECT_EQ(hledej("zlat", 1), (std::vector<std::string>{"Zlatý Fénix"}));
  EXPECT_EQ(hledej("fénix", 1), (std::vector<std::string>{"Zlatý Fénix"}));
  EXPECT_TRUE(hledej("FÉNIX", 1).empty());
  EXPECT_EQ(maximum, 2);
  EXPECT_GT(kroku, 0);
  EXPECT_EQ(db.Zalozka, 3);
  EXPECT_TRUE(db.HledaniAktivni);
  EXPECT_EQ(hledani.AktualniStav(), THledani::Necinny);
}

TEST_F(Hledani, AllFieldsFindANoteAndDeletedHitsStayHidden) {
  db[pridej(1, "Album")].Poznamka = cz("koupeno v antikvariátu");
  const int smazany = pridej(3, "Kniha z antikvariátu");
  db[smazany].Smazano = true;
  pridej(2, "Film");
  EXPECT_EQ(hledej("antikvari", 0), (std::vector<std::string>{"Album"}));
  EXPECT_TRUE(db[smazany].VyhovujeHledani);     // marked, not shown
  EXPECT_TRUE(hledej("antikvari", 1).empty());  // the note is not the title
}

TEST_F(Hledani, TheSearchTabKeepsItsOwnFilters) {
  pridej(1, "Noc a den");
  pridej(2, "Noc v muzeu");
  db.Filtry[3].Audio = false;
  EXPECT_EQ(hledej("noc", 0), (std::vector<std::string>{"Noc v muzeu"}));
}

TEST_F(Hledani, ARequestDuringARunIsNotLost) {
  // Enough records to make it likely that the first search is still running when the second
  // request comes. Even indexes get "Lichý" and odd ones "Sudý", so records 0 and 1 tell which
  // request had the last word.
  for (int i = 0; i < 20000; ++i)
    pridej(1 + i % 3, i % 2 ? "Sudý" : "Lichý");
  hledani.Pozadej(cz("Sudý").bytes(), 1);
  hledani.Pozadej(cz("Lichý").bytes(), 1);
  cekej(1);
  // The first request may be dropped in favour of the second or run to its end, so one or two
  // completions are both right. If the search is not idle after the first, the second is still to
  // come.
  if (hledani.AktualniStav() != THledani::Necinny) cekej(2);
  EXPECT_TRUE(db[0].VyhovujeHledani);  // the newest request decided
  EXPECT_FALSE(db[1].VyhovujeHledani);
}

}  // namespace
