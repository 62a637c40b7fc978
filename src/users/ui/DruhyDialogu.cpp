/*
 * Builds the list of dialog kinds once and finds rows in it by name. The table holds what differs
 * from kind to kind as plain literals; sestav turns each row into a DruhDialogu with default
 * buttons, then overwrites the exceptions. The first NajdiDruh call triggers this build and later
 * calls only search the finished list. The pointers handed out lead into that list, which stays
 * unchanged after the build, so callers may keep them without owning them.
 */
#include "DruhyDialogu.h"

#include <vector>

#include "core/Identita.h"

namespace {

struct Radek {
  const char* typ;
  const char* titulek;
  const char* nadpis;  // nullptr: the caption
  const char* podnadpis;
  // Width comes first, then height: both go into a QSize in this order, and swapped numbers would
  // still compile.
  int sirka;
  int vyska;
};

// Captions, titles, subtitles and content sizes of every kind.
const Radek kRadky[] = {
    {"Proxy", "Proxy server", nullptr, "Pokud používáte proxy server, nastavte jej zde", 341, 276},
    {"OnlineSluzby", "Online služby", nullptr,
     "Zde nastavíte server, se kterým program spolupracuje", 441, 121},
    {"KontaktNaVyrobce", "Kontakt na výrobce", nullptr, "Kontaktujte nás, rádi Vám pomůžeme", 445,
     169},
    {"PridatZaznam", "Přidat nový záznam", nullptr,
     "Zvolte typ záznamu, který chcete přidat do databáze", 483, 149},
    {"NovyKontakt", "Přidat nový kontakt do adresáře", "Nový kontakt",
     "Vyplňte údaje pro vytvoření nového kontaktu", 597, 374},
    {"SkupinyKontaktu", "Skupiny kontaktů", nullptr, "Zde nastavíte skupiny kontaktů", 401, 294},
    {"VlastnostiDatabaze", "Vlastnosti databáze", nullptr,
     "Zde můžete nastavit vlastnosti Vaší databáze", 333, 377},
    {"Narozeniny", "Připomenutí narozenin", nullptr,
     "Osoba z Vašeho adresáře má narozeniny, pošlete mu SMS!", 393, 217},
    {"NastavitHesloDatabaze", "Nastavení hesla databáze", nullptr,
     "Zde můžete změnit přístupové heslo k databázi", 389, 273},
    {"ZadatHesloDatabaze", "Databáze je chráněna heslem", nullptr,
     "Zadejte heslo pro přístup do databáze", 313, 113},
    {"DoporucitProgram", "Doporučit program známému", nullptr,
     "Zde můžete snadno a rychle doporučit Orbenta Vitrolan", 481, 369},
    // The record editor sets its caption and title by record type.
    {"ZaznamAudioVideoKniha", "", "", "Vyplňte údaje pro vytvoření nového záznamu", 742, 425},
    // A little wider than 353: the database check box's caption needs the room.
    {"AutomatickeZalohovani", "Nastavení automatického zálohování", nullptr,
     "Zde zadejte složku, kam má být zálohováno", 383, 73},
    {"Pujcky", "Přehled půjček", nullptr, "Přehled půjček Vašich médií", 745, 433},
    {"SeznamRegionu", "Seznam regionů videa", nullptr, "Zde nastavíte seznam regionů videa", 401,
     294},
    {"SeznamZvuku", "Seznam zvukových stop videa", nullptr, "Zde nastavíte seznam zvukových stop",
     401, 294},
    {"SeznamTitulku", "Seznam titulků videa", nullptr, "Zde nastavíte seznam titulků videa", 401,
     294},
    {"Pujcka", "Nová půjčka", nullptr, "Vyplňte údaje pro přidání nové půjčky", 609, 405},
    {"AutomatickyZaznam", "Byl nalezen záznam v internetové databázi", nullptr,
     "Pokud Vám načtené informace vyhovují, klikněte na tlačítko Použít", 637, 409},
    {"KlicovaSlova", "Klíčová slova", nullptr, "Zde nastavíte seznam klíčových slov obsahu", 401,
     294},
    {"Kategorie", "Kategorie", nullptr, "Zde nastavíte seznam kategorií obsahu", 401, 294},
    {"Login", "Přihlášení uživatele", nullptr,
     "Přihlašte se do aplikace nebo si vytvořte nový účet", 425, 229},
    {"NovyUzivatel", "Nový lokální uživatelský účet", nullptr,
     "Zadejte údaje pro vytvoření nového účtu", 393, 277},
    {"NastaveniUzivatele", "Nastavení lokálního uživatelského účtu", nullptr,
     "Zde můžete změnit heslo, návodný text či celé jméno", 409, 177},
    {"Adresar", "Adresář kontaktů", nullptr,
     "Zde můžete spravovat Vaše kontakty, skupiny kontaktů a příjemce pošty", 745, 433},
    {"ViteZe", "Víte, že...", nullptr, "...Orbenta Vitrolan můžete legálně šířit?", 541, 369},
    {"Sloupce", "Sloupce zobrazení", nullptr, "Zde nastavíte sloupce zobrazení záznamů", 398, 294},
};

// The literals contain Czech letters, so they are decoded as UTF-8 explicitly.
QString u(const char* s) {
  return QString::fromUtf8(s);
}

// Only a null nadpis falls back to the caption; an empty string stays empty. "SkupinyKontaktu"
// thus gets "Skupiny kontaktů" twice, "NovyKontakt" keeps its own "Nový kontakt", and the record
// editor starts with both texts blank.
TextyDialogu texty(const char* titulek, const char* nadpis, const char* podnadpis) {
  return {u(titulek), u(nadpis ? nadpis : titulek), u(podnadpis)};
}

// Gives a kind both buttons and leaves the header shown and textyUpravy unset, as the struct's
// defaults have it. Whatever differs has to be set after this call.
DruhDialogu zakladni(const QString& typ, const TextyDialogu& t, QSize velikost) {
  DruhDialogu d;
  d.typ = typ;
  d.texty = t;
  d.velikost = velikost;
  // The values follow the member order of TlacitkoDialogu: visible, text, hint, width. The "%1" is
  // left in the hint here.
  d.ulozit = {true, QStringLiteral("Uložit"),
              QStringLiteral("Uloží provedené změny a zavře okno %1"), 93};
  d.zavrit = {true, QStringLiteral("Zavřít"), QStringLiteral("Zavře okno %1 bez uložení změn"), 93};
  return d;
}

// The kinds whose bottom buttons differ from "Uložit" and "Zavřít".
void upravTlacitka(DruhDialogu& d) {
  // The branches exclude each other, so a kind that needs several changes must make them all in
  // one branch. A name that matches no branch silently keeps the default buttons, so renaming a
  // kind in the table means renaming it here as well.
  const QString& t = d.typ;
  if (t == u("OProgramu")) {
    d.ulozit.viditelne = false;
    // Replaces the default hint, which speaks of closing without saving changes.
    d.zavrit.napoveda = QStringLiteral("Zavře okno %1");
  } else if (t == u("KontaktNaVyrobce") || t == u("Narozeniny") || t == u("PridatZaznam") ||
             t == u("NastavitHesloDatabaze") || t == u("ViteZe") || t == u("Pujcky")) {
    d.ulozit.viditelne = false;
  } else if (t == u("NovyKontakt")) {
    d.ulozit.sirka = d.zavrit.sirka = 69;
  } else if (t == u("ZadatHesloDatabaze")) {
    d.ulozit.text = QStringLiteral("OK");
  } else if (t == u("DoporucitProgram")) {
    d.ulozit.text = QStringLiteral("Odeslat");
  } else if (t == u("Login")) {
    d.ulozit.text = QStringLiteral("Přihlásit");
    d.ulozit.napoveda = QStringLiteral("Provede přihlášení do aplikace");
    d.zavrit.text = QStringLiteral("Ukončit program");
    // The caption is longer than "Zavřít", so the button gets 140 instead of 93.
    d.zavrit.sirka = 140;
  } else if (t == u("NovyUzivatel")) {
    d.ulozit.text = QStringLiteral("Vytvořit nový uživatelský účet");
    d.ulozit.napoveda = QStringLiteral("Vytvoří nový lokální účet pro používání aplikace");
    d.ulozit.sirka = 200;
  } else if (t == u("NastaveniUzivatele")) {
    d.ulozit.text = QStringLiteral("Provést zadanou změnu");
    d.ulozit.sirka = 180;
  } else if (t == u("Adresar")) {
    d.ulozit.text = QStringLiteral("OK");
    d.ulozit.napoveda = QStringLiteral("Použít vybraný kontakt");
  } else if (t == u("AutomatickyZaznam")) {
    d.ulozit.text = QStringLiteral("Použít");
  }
}

std::vector<DruhDialogu> sestav() {
  std::vector<DruhDialogu> druhy;
  // The name is taken by pointer and length, so it need not end with a zero byte.
  const QString produkt = QString::fromUtf8(identita::NazevProduktu.data(),
                                            static_cast<qsizetype>(identita::NazevProduktu.size()));
  // This kind is built apart from kRadky because its caption is joined with the product name at
  // run time, which a row of literals cannot hold. The header's title is the product name alone.
  druhy.push_back(zakladni(QStringLiteral("OProgramu"),
                           {QStringLiteral("O programu ") + produkt, produkt,
                            QStringLiteral("Vytvořila společnost Halvorsk, www.halvorsk.cz")},
                           {429, 286}));
  // The "Proxy" row, for example, becomes a kind with "Proxy server" as both caption and title and
  // a content size of 341 by 276.
  for (const Radek& r : kRadky)
    druhy.push_back(
        zakladni(u(r.typ), texty(r.titulek, r.nadpis, r.podnadpis), {r.sirka, r.vyska}));
  // The loop variable is a reference, so the changes land in the list itself; with a copy they
  // would be lost.
  for (DruhDialogu& d : druhy) {
    upravTlacitka(d);
    if (d.typ == u("NovyKontakt")) {
      // The null title makes the header repeat "Upravit kontakt", while a new contact has a title
      // different from its caption. Kinds without a branch that sets textyUpravy leave it empty,
      // so it must be tested before use.
      d.textyUpravy =
          texty("Upravit kontakt", nullptr, "Upravte údaje kontaktu, které chcete změnit");
    } else if (d.typ == u("Pujcka")) {
      d.textyUpravy = texty("Upravit půjčku", nullptr, "Upravte údaje půjčky, které chcete změnit");
    } else if (d.typ == u("ZaznamAudioVideoKniha")) {
      // Caption and title stay blank as in the table row; only the subtitle tells editing from
      // adding.
      d.textyUpravy = texty("", "", "Upravte údaje záznamu, které chcete změnit");
    } else if (d.typ == u("Adresar")) {
      // This is the flag that shows the header, not the title in texty.nadpis, which stays filled
      // in.
      d.nadpis = false;
    }
  }
  return druhy;
}

}  // namespace

const DruhDialogu* NajdiDruh(const QString& typ) {
  // A static local is initialised once, even if several threads make the first call together.
  static const std::vector<DruhDialogu> druhy = sestav();
  for (const DruhDialogu& d : druhy) {
    // The loop must go by reference, since the address of a copy would dangle after the return. If
    // two rows had the same name, the first would win.
    if (d.typ == typ) return &d;
  }
  // An empty name or one in another case, such as "login", ends here too.
  return nullptr;
}
