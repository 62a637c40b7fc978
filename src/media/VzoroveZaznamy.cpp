/*
 * Fills a database with three invented records of types 1, 2 and 3. Each block appends a record
 * through pridej and then writes its fields in place through the returned reference. Fields that
 * are not assigned keep whatever PridejZaznam gave them.
 */
#include "VzoroveZaznamy.h"

#include "media/TNMediaList.h"

namespace {

// PridejZaznam returns the index of the new record, which is used at once to reach it.
TNMediaItem& pridej(TNMediaList& db, int typ) {
  return db[db.PridejZaznam(typ)];
}

}  // namespace

// Does not look for records already present, so a second call adds the three again. Each reference
// is used only before the next pridej call, so nothing here depends on it surviving the growth of
// the list.
void PridejVzoroveZaznamy(TNMediaList& db) {
  TNMediaItem& album = pridej(db, 1);
  album.Nazev = cz("Světla nad přístavem");
  album.PuvodniNazev = cz("Lights over the Harbour");
  album.Interpret = cz("Modrý kočár");
  album.DatumVydani.Rok = 2005;
  album.Poznamka = cz("Druhé studiové album pražské kapely, nahrané za jediný týden v Rudolfinu.");
  // The track list is plain text with one title per line: nine titles parted by CR LF, with none
  // after the last.
  album.Popis = cz(
      "Ranní vlak\r\nSvětla nad přístavem\r\nKde končí mapa\r\nPapírový drak\r\nZimní zahrada\r\n"
      "Dvanáct kroků\r\nPoslední tramvaj\r\nTicho po bouřce\r\nDomů");
  album.Jazyk = cz("Česky");
  album.ZemePuvodu = cz("Česká republika");
  album.Homepage = cz("http://www.modrykocar.cz");
  album.EAN = cz("859400123456");
  // Code 1 of the Original table, "Originál"; the book below uses 2, "Kopie".
  album.Original = 1;

  TNMediaItem& film = pridej(db, 2);
  film.Nazev = cz("Dlouhá cesta k moři");
  film.PuvodniNazev = cz("The Long Road to the Sea");
  film.Interpret = cz("Tomáš Veselý");
  film.DatumVydani.Den = 28;
  film.DatumVydani.Mesic = 11;
  film.DatumVydani.Rok = 2007;
  film.Poznamka = cz("Road movie o dvou bratrech, natáčené na Moravě a v Chorvatsku.");
  film.Popis =
      cz("Bratři Karel a Jan spolu nemluví od pohřbu svého otce.\r\n"
         "Když Jan najde v otcově dílně starý obytný vůz, rozhodne se splnit mu poslední přání.\r\n"
         "Otec chtěl ještě jednou vidět moře, u kterého se kdysi seznámil s jejich matkou.\r\n"
         "Karel se k cestě přidá jen proto, aby bratra od nápadu odradil.\r\n"
         "Vůz se porouchá hned za Brnem a bratři musejí přespat u cizích lidí.\r\n"
         "Na hranicích se k nim připojí stopařka Ema, která utíká před vlastní svatbou.\r\n"
         "Cesta přes hory prověří jejich trpělivost i zbytky peněz.\r\n"
         "V malém přístavu najdou dům, o kterém otec celý život vyprávěl.\r\n"
         "Bratři pochopí, proč se otec nikdy nevrátil, a poprvé si otevřeně promluví.\r\n"
         "Domů se vracejí jinou cestou, každý s vlastním plánem na další léto.\r\n");
  film.Jazyk = cz("Česky, anglicky");
  film.Original = 1;

  TNMediaItem& kniha = pridej(db, 3);
  kniha.Nazev = cz("Zahrada za zdí");
  kniha.PuvodniNazev = cz("The Garden Behind the Wall");
  kniha.Interpret = cz("Harperová, Ellen");
  kniha.DatumVydani.Rok = 2004;
  // The second and third literals join without a line break between them, so the text has three
  // lines, not four.
  kniha.Popis =
      cz("Po smrti tety zdědí mladá knihovnice Clara starý dům na předměstí Bostonu.\r\n"
         "Za zdí zarostlé zahrady objeví dopisy, které odhalují rodinné tajemství starší než ona "
         "sama.\r\n"
         "Román o odpuštění, paměti a o tom, jak se z cizího místa může stát domov.\r\n");
  kniha.Jazyk = cz("Česky");
  kniha.ZemePuvodu = cz("USA");
  kniha.EAN = cz("978802040123");
  kniha.Original = 2;
}
