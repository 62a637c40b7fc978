// The child of the kill-during-save test: generates a database, says "pripraveno",
// saves it through the program's own writer over the given file and says "ulozeno".
//   ukladani_dite WORK_FOLDER TARGET.dtb RECORDS SEED
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "GeneratorDatabaze.h"
#include "TicheDialogy.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const QString prace = QString::fromLocal8Bit(argv[1]);
  const QString cil = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(prace + "/program");
  QFile::copy(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat"), prace + "/program/znaky.dat");
  TNCommon::instance().NastavSlozkuProgramu(prace + "/program/");
  TNCommon::instance().NactiZnaky();
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky(TNCommon::instance(), dialogy);
  slozky.NastavAplikacniData(prace + "/appdata");
  slozky.NastavSlozkuAplikace("Vitrolan 1");
  Kontext kontext{dialogy, setup, slozky};
  TNMediaPujcky pujcky;
  TNMediaList db(kontext, pujcky);
  GenerujDatabazi(db, {std::atoi(argv[3]), static_cast<uint32_t>(std::atoi(argv[4])), false});
  std::puts("pripraveno");
  std::fflush(stdout);
  if (!db.UlozDatabazi(cil, true, true)) return 1;
  std::puts("ulozeno");
  std::fflush(stdout);
  return 0;
}
