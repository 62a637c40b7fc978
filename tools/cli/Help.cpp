/*
 * Keeps the help of the subcommands in one constant table and builds both outputs from it at run
 * time. The full help joins the usage and description of each entry, while the short form looks
 * one entry up by name and falls back to a list of the names. Both go through the table from top
 * to bottom, so a new entry appears in each output without further changes.
 */
#include "Help.h"

#include <string_view>

namespace cli {
namespace {

// The views point into string literals, which live as long as the program, so entries can be
// copied or kept freely.
struct Prikaz {
  // Compared exactly, including case, with the name passed to Pouziti.
  std::string_view nazev;
  // Starts with the subcommand's name but leaves out the tool's, because Pouziti puts that in
  // front itself and the full help does without it. Further lines carry their own six-space
  // indent.
  std::string_view pouziti;
  // Has no indent on its first line and no line break at the end, since Napoveda adds both. Each
  // later line must bring its own six spaces to line up with the first.
  std::string_view popis;
};

// The order here is the order shown to the user. The ranges and option names are plain text, not
// tied to the commands that parse them: Export, for example, accepts --tab from 0 to 3 by its own
// check, so a change there needs the same change here.
constexpr Prikaz kPrikazy[] = {
    {"dump", "dump SOUBOR [--heslo TEXT]",
     "Vypíše datový soubor (databázi .dtb, soubor kontaktů, nastavení, uživatelů nebo\n"
     "      update.dat) jako JSON; druh souboru pozná podle hlavičky."},
    {"export",
     "export SOUBOR.dtb --format csv|json|sqlite|full [VYSTUP] [--tab 0..3]\n"
     "      [--type audio|video|kniha] [--separator ,|;|tab] [--bom] [--output SOUBOR]\n"
     "      [--heslo TEXT]",
     "Vypíše společné položky záznamů, jeden záznam na řádek (CSV) nebo objekt (JSON),\n"
     "      v pořadí databáze. Bez --tab všechny záznamy, jinak jen záznamy záložky\n"
     "      (0 Databáze, 1 Seznam přání, 2 Smazané, 3 Hledání). Data jsou ve tvaru\n"
     "      RRRR-MM-DD, částky v haléřích, kategorie a klíčová slova jejich názvy.\n"
     "      CSV je v UTF-8 s řádkem záhlaví; --separator zvolí oddělovač, --bom přidá\n"
     "      značku pořadí bajtů pro tabulkové procesory, --output zapíše do souboru.\n"
     "      --format sqlite zapíše do souboru VYSTUP databázi SQLite: záznamy s částmi\n"
     "      podle druhu, kategorie a klíčová slova názvy a výpůjčky (schéma v README).\n"
     "      --format full zapíše do VYSTUP.json celou databázi beze ztrát (všechny položky,\n"
     "      seznamy, sady sloupců, výpůjčky) a obrázky obalů do složky VYSTUP_obaly;\n"
     "      import z něj obnoví stejnou databázi (docs/export-json.md)."},
    {"import",
     "import VSTUP VYSTUP.dtb [--mapping SOUBOR] [--type audio|video|kniha]\n"
     "      [--separator ,|;|tab] [--no-header] [--heslo TEXT]",
     "Přidá záznamy ze souboru CSV (UTF-8 nebo Windows-1250) nebo ze souboru jiného\n"
     "      katalogu (Tellico, GCstar, Data Crow, Collectorz, Griffith, Delicious Library;\n"
     "      pozná podle obsahu) do databáze; neexistující databázi vytvoří. Sloupce CSV\n"
     "      se jmény položek exportu se převezmou samy, jiné přiřadí soubor --mapping\n"
     "      (řádky \"záhlaví = položka\", \"*typ = kniha\"); s --no-header je i první\n"
     "      řádek daty a sloupce se jmenují 1, 2, ... Druh záznamů dá sloupec Typ nebo\n"
     "      volba --type. Chybný soubor nepřidá nic. Úplný export (export --format full)\n"
     "      obnoví celou databázi do nového souboru VYSTUP.dtb."},
    {"report",
     "report SOUBOR.dtb VYSTUP.pdf [--tab 0..3] [--columns Nazev,Interpret,...]\n"
     "      [--no-covers] [--heslo TEXT]",
     "Zapíše sestavu záznamů do PDF (A4): tabulka zvolených sloupců s náhledy obalů,\n"
     "      název databáze v záhlaví a čísla stran. Bez --tab všechny záznamy.\n"
     "      Sloupce: Nazev, PuvodniNazev, Interpret, DatumVydani, Kategorie, Keywords,\n"
     "      Jazyk, ZemePuvodu, Kod, EAN, PorizovaciCena, Umisteni, Poznamka."},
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
     "      [--extreme-texts] [--odd-columns] [--lookup-entries M] [--text-factor K]",
     "Vytvoří databázi s N záznamy (audio, video, knihy, seznamy, kategorie, klíčová\n"
     "      slova, výpůjčky) pro zkoušky a měření; stejné semínko dá stejný soubor.\n"
     "      --covers přidá obaly s obrázky ve složce obaly_ vedle databáze.\n"
     "      --text-factor K (1 až 4) dá K-krát delší texty, pro měření větších souborů.\n"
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

// Each entry becomes its usage, indented by two spaces, and its description below, indented by
// six. For info this gives "  info SOUBOR.dtb [--heslo TEXT]", then "      Vypíše název, ..." on
// the next line.
std::string Napoveda() {
  std::string s = "Použití: vitrolan-cli PŘÍKAZ [ARGUMENTY]\n\nPříkazy:\n";
  for (const Prikaz& p : kPrikazy) {
    s += "  ";
    s += p.pouziti;
    s += "\n      ";
    s += p.popis;
    s += "\n";
  }
  // The exit codes named in this text repeat the values of the enum Navrat in Environment.h and
  // have to change together with them.
  s += "\nvitrolan-cli --help vypíše tuto nápovědu, vitrolan-cli --version verzi.\n"
       "Databázi chráněnou heslem otevře jen správné heslo zadané volbou --heslo.\n"
       "Návratový kód: 0 úspěch, 1 odmítnutý nebo poškozený soubor, 2 chybné použití.\n";
  return s;
}

// An empty or mistyped name matches no entry and gets the list of names, so the caller need not
// check the name first. The result ends with a line break in both cases.
std::string Pouziti(const std::string& prikaz) {
  for (const Prikaz& p : kPrikazy) {
    // The explicit std::string is needed because a literal and a string_view cannot be joined with
    // +. For a usage written over several lines, such as that of export, the whole text is
    // returned.
    if (p.nazev == prikaz) return "Použití: vitrolan-cli " + std::string(p.pouziti) + "\n";
  }
  // No space or line break after the colon: the loop puts a space before each name, which gives
  // "Příkazy: dump export import" and so on, all on one line.
  std::string s = "Použití: vitrolan-cli PŘÍKAZ [ARGUMENTY]\nPříkazy:";
  for (const Prikaz& p : kPrikazy) {
    s += " ";
    s += p.nazev;
  }
  return s + "\nNápověda: vitrolan-cli --help\n";
}

}  // namespace cli
