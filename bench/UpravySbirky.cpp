// Edits N records of a database the way a user would (a new note, the change time now)
// and saves it: the local changes for bench/synchronizace.sh to time an incremental sync.
//   sync_bench_edits FILE.dtb N
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "TicheDialogy.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "core/TNString.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "použití: %s SOUBOR.dtb POCET\n", argv[0]);
    return 2;
  }
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  TNCommon::instance().NastavSlozkuProgramu(QStringLiteral(VTLN_RESOURCE_DIR));
  TNCommon::instance().NactiZnaky();
  slozky.NastavAplikacniData(tmp.path());
  slozky.NastavSlozkuAplikace(QStringLiteral("Vitrolan 1"));
  setup.NastavCislo("PocetSpusteni", 1, typ::U32);
  TNMediaPujcky pujcky;
  TNMediaList db{kontext, pujcky};
  const QString soubor = QString::fromLocal8Bit(argv[1]);
  if (!db.OtevriDatabazi(soubor, true)) {
    std::fprintf(stderr, "Databázi nelze otevřít.\n");
    return 1;
  }
  const int pocet = std::min(std::atoi(argv[2]), db.Pocet());
  const QDateTime ted = QDateTime::currentDateTime();
  // Spread over the collection, so the changed records are not neighbours.
  for (int k = 0; k < pocet; ++k) {
    TNMediaItem& z = db[static_cast<int>(static_cast<int64_t>(k) * db.Pocet() / pocet)];
    z.Poznamka = cz("upraveno pro měření");
    z.Zmeneno.NastavDatumCas(ted);
  }
  db.OznacZmeny(true, true);
  if (!db.UlozDatabazi(soubor, true, true)) {
    std::fprintf(stderr, "Databázi nelze uložit.\n");
    return 1;
  }
  return 0;
}
