/*
 * Reads a whole data file into memory, recognises its kind by the name at its start and passes it
 * to the matching dump, which writes JSON to stdout. Each dump returns either nothing or a
 * refusal, and that alone decides between the success code and a message on stderr with the
 * refusal code.
 */
#include <QFileInfo>
#include <cstdio>

#include "Args.h"
#include "Commands.h"
#include "DumpDatabase.h"
#include "DumpKinds.h"
#include "Environment.h"
#include "Messages.h"
#include "contacts/TNKontakty.h"
#include "core/Binary.h"
#include "core/FileIO.h"
#include "core/TNSetup.h"
#include "media/TNMediaList.h"
#include "online/TNUpdateStav.h"
#include "users/TNUzivatele.h"

namespace cli {

// The file starts with a 16-bit length and that many bytes of name, which must match exactly. Data
// too short for either is an unknown kind. The reader is local, so the chosen dump starts again
// from the first byte.
Druh DruhSouboru(std::string_view data) {
  ByteReader in(data);
  uint16_t delka = 0;
  std::string nazev;
  if (!in.u16(delka) || !in.bytes(delka, nazev)) return Druh::Neznamy;
  if (nazev == TNMediaList::kHlavicka) return Druh::Databaze;
  if (nazev == TNKontakty::kHlavicka) return Druh::Kontakty;
  if (nazev == TNSetup::kHlavicka) return Druh::Nastaveni;
  if (nazev == TNUzivatele::kHlavicka) return Druh::Uzivatele;
  if (nazev == TNUpdateStav::kHlavicka) return Druh::Aktualizace;
  return Druh::Neznamy;
}

// The environment has loaded the collation table, by which a version-1 database's
// built-in subtitles are sorted.
int Dump(Environment&, const Argumenty& args) {
  const Args a(args, {"heslo"}, {});
  a.expectPositional(1);
  dump::Vstup vstup;
  vstup.cesta = Cesta(a.positional()[0]);
  // The password stays unset without the option, while "--heslo=" sets an empty one.
  if (const auto heslo = a.value("heslo")) vstup.heslo = Text(*heslo);
  // A folder or a path that does not exist is told apart here from a file that exists but cannot
  // be read.
  if (!QFileInfo(vstup.cesta).isFile()) {
    PrintMessage(messages::FileMissing(vstup.cesta));
    return kOdmitnuto;
  }
  if (!fileio::readWholeFile(vstup.cesta, vstup.data)) {
    PrintMessage(messages::FileUnreadable(vstup.cesta));
    return kOdmitnuto;
  }
  JsonWriter w(stdout);
  dump::Odmitnuti odmitnuti;
  switch (DruhSouboru(vstup.data)) {
    case Druh::Databaze:
      odmitnuti = dump::Databaze(vstup, w);
      break;
    case Druh::Kontakty:
      odmitnuti = dump::Kontakty(vstup, w);
      break;
    case Druh::Nastaveni:
      odmitnuti = dump::Nastaveni(vstup, w);
      break;
    case Druh::Uzivatele:
      odmitnuti = dump::Uzivatele(vstup, w);
      break;
    case Druh::Aktualizace:
      odmitnuti = dump::Aktualizace(vstup, w);
      break;
    case Druh::Neznamy:
      odmitnuti = messages::UnknownKind(vstup.cesta);
      break;
  }
  if (!odmitnuti) return kUspech;
  PrintMessage(*odmitnuti);
  return kOdmitnuto;
}

}  // namespace cli
