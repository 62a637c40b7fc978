#include "Help.h"

#include <string_view>

namespace cli {
namespace {

struct Prikaz {
  std::string_view nazev;
  std::string_view pouziti;
  std::string_view popis;
};

constexpr Prikaz kPrikazy[] = {
    {"dump", "dump SOUBOR [--heslo TEXT]",
     "Vypíše datový soubor (databázi .dtb, soubor kontaktů, nastavení, uživatelů nebo\n"
     "      update.dat) jako JSON; druh souboru pozná podle hlavičky."},
    {"export",
     "export SOUBOR.dtb --format csv|json [--tab 0..3] [--type audio|video|kniha] "
     "[--heslo TEXT]",
     "Vypíše společné položky záznamů, jeden záznam na řádek (CSV) nebo objekt (JSON),\n"
     "      v pořadí databáze. Bez --tab všechny záznamy, jinak jen záznamy záložky\n"
     "      (0 Databáze, 1 Seznam přání, 2 Smazané, 3 Hledání). Data jsou ve tvaru\n"
     "      RRRR-MM-DD, částky v haléřích, kategorie a klíčová slova jejich názvy."},
    {"list",
     "list SOUBOR.dtb [--tab N] [--sort SLOUPEC] [--desc] [--type audio|video|kniha]\n"
     "      [--pujcene 0|1|2] [--heslo TEXT]",
     "Vypíše seznam záložky tak, jak jej sestaví a seřadí hlavní okno: ID, název a\n"
     "      původní název oddělené tabulátorem. Řadí podle sloupců zobrazení Základní\n"
     "      s náhledy, --sort vybere sloupec podle jména (například slNazev, slRokVydani)\n"
     "      a --desc sestupné pořadí. --pujcene 1 jen nepůjčené, 2 jen půjčené."},
    {"search", "search SOUBOR.dtb TEXT [--pole 0..7] [--heslo TEXT]",
     "Vypíše nesmazané záznamy, které obsahují text, v pořadí databáze. Pole: 0 všechny\n"
     "      položky, 1 název, 2 původní název, 3 interpret, 4 popis, 5 poznámka,\n"
     "      6 jazyk, 7 země původu. Velikost písmen se nerozlišuje jen u A-Z."},
    {"generate",
     "generate VYSTUP.dtb --records N [--seed S] [--covers] [--damaged-covers P]\n"
     "      [--extreme-texts] [--odd-columns] [--lookup-entries M]",
     "Vytvoří databázi s N záznamy (audio, video, knihy, seznamy, kategorie, klíčová\n"
     "      slova, výpůjčky) pro zkoušky a měření; stejné semínko dá stejný soubor.\n"
     "      --covers přidá obaly s obrázky ve složce obaly_ vedle databáze.\n"
     "      Poškozená a neobvyklá data pro zkoušky odolnosti: --damaged-covers P dá P %\n"
     "      záznamů obal s náhledem, který nelze dekódovat; --extreme-texts texty krajních\n"
     "      délek a texty podobné značkám; --odd-columns sloupce nezvyklých šířek;\n"
     "      --lookup-entries M přidá M položek do každého číselníku."},
    {"resave", "resave VSTUP VYSTUP [--heslo TEXT]",
     "Otevře soubor kódem programu a znovu jej uloží (databázi v nejnovější verzi)."},
    {"info", "info SOUBOR.dtb [--heslo TEXT]",
     "Vypíše název, vlastníka, verzi, počty záznamů podle záložek a druhů, výpůjčky\n"
     "      a velikost souboru."},
};

}  // namespace

std::string Napoveda() {
  std::string s = "Použití: vitrolan-cli PŘÍKAZ [ARGUMENTY]\n\nPříkazy:\n";
  for (const Prikaz& p : kPrikazy) {
    s += "  ";
    s += p.pouziti;
    s += "\n      ";
    s += p.popis;
    s += "\n";
  }
  s += "\nDatabázi chráněnou heslem otevře jen správné heslo zadané volbou --heslo.\n"
       "Návratový kód: 0 úspěch, 1 odmítnutý nebo poškozený soubor, 2 chybné použití.\n";
  return s;
}

std::string Pouziti(const std::string& prikaz) {
  for (const Prikaz& p : kPrikazy) {
    if (p.nazev == prikaz) return "Použití: vitrolan-cli " + std::string(p.pouziti) + "\n";
  }
  std::string s = "Použití: vitrolan-cli PŘÍKAZ [ARGUMENTY]\nPříkazy:";
  for (const Prikaz& p : kPrikazy) {
    s += " ";
    s += p.nazev;
  }
  return s + "\nNápověda: vitrolan-cli --help\n";
}

}  // namespace cli
