// Opening and saving the database file.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "core/AutomatickaKopie.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "core/HesloHash.h"
#include "core/Identita.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/CteniZaznamu.h"
#include "media/SdileniDatabaze.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"
#include "media/VzoroveZaznamy.h"

namespace {

TNString zprava(const char* pred, const QString& cesta, const char* za) {
  return cz(pred) + tn(cesta) + cz(za);
}

TNString chybnaVerze(const QString& cesta) {
  return zprava("Soubor ", cesta,
                " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\nSoubor může "
                "být poškozen nebo používáte zastaralou verzi aplikace.");
}

// The shortest stored record of a file version: a bound for the record count.
size_t minDelkaZaznamu(int verze) {
  // Measures a default record, which has no part, empty texts and empty lists.
  TNMediaItem z;
  z.Inicializuj();
  ByteWriter w;
  z.Uloz(w, verze);
  // Uloz writes nothing for an unknown version; the floor of 1 keeps the bound from becoming zero.
  return std::max<size_t>(w.size(), 1);
}

}  // namespace

// What nactiObsah needs from OtevriDatabazi: the reader placed just behind the header, the buffer
// it reads from, the file version and the record count taken from the header.
struct TNMediaList::Cteni {
  ByteReader& in;
  fileio::FileBytes& soubor;  // the bytes in reads; the records' texts are packed into them
  int verze;
  int32_t pocet = 0;
};

QString TNMediaList::efektivniCesta(const QString& cesta, bool svazat) const {
  return svazat ? k_.slozky.SkutecnaCesta(cesta) : cesta;
}

std::optional<TNString> TNMediaList::zkontrolujZacatek(const QString& soubor,
                                                       const QString& cesta) {
  // The header comes from the first bytes: a file of another kind (gigabytes of zeros
  // named .dtb) is refused before a byte more is read.
  QFile f(soubor);
  if (!f.open(QIODevice::ReadOnly)) {
    return zprava("Soubor ", cesta,
                  " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\n"
                  "Databázi můžete otevřít také přes menu Soubor.");
  }
  const QByteArray zacatek = f.read(64);
  ByteReader in(std::string_view(zacatek.constData(), static_cast<size_t>(zacatek.size())));
  const int verze = TNCommon::NactiHlavicku(in, kHlavicka, nullptr);
  if (verze != 1 && verze != 2) return chybnaVerze(cesta);
  if (f.size() > kNejvetsiSoubor) {
    return zprava("Soubor ", cesta,
                  " se nepodařilo otevřít.\nJe větší, než může být kterákoli databáze, a je "
                  "pravděpodobně poškozen.");
  }
  return std::nullopt;
}

bool TNMediaList::OtevriDatabazi(const QString& cesta, bool svazat) {
  CekaNaHeslo = false;
  OtevreniZruseno = false;
  const QString soubor = efektivniCesta(cesta, svazat);
  const auto hotovo = [&](bool vysledek) {
    // An empty database on the very first start gets the sample records.
    if (!CekaNaHeslo && k_.setup.Cislo("PocetSpusteni") == 0 && Pocet() == 0) {
      PridejVzoroveZaznamy(*this);
      OznacZmeny(true, true);
    }
    Zalozka = 0;
    k_.setup.NastavCislo("ZalozkaMediaListu", 0, typ::U8);
    return vysledek;
  };
  const auto prazdna = [&] {
    NovaDatabaze();
    pujcky_.Vymaz();
  };

  if (soubor.size() <= 3 || !QFileInfo(soubor).isFile()) {
    if (k_.setup.JeZapnuto("PrvniSouborMediaListUspesneOtevren")) {
      k_.dialogy.Zprava(
          zprava("Soubor ", cesta,
                 " se nepodařilo otevřít!\nPříkazem menu Soubor - Otevřít... otevřete "
                 "jiný soubor.\nNyní bude vytvořena nová databáze."),
          cz("Databázi nelze otevřít"), Ikona::Chyba);
      // Told once; the new database is written only when it gets something.
      k_.setup.NastavCislo("PrvniSouborMediaListUspesneOtevren", 0, typ::Bool);
    }
    // An empty database is nothing the user changed (the first start's samples are).
    prazdna();
    // No file holds anything to lose: the new database is saved under the name asked for.
    if (svazat && soubor.size() > 3) k_.setup.NastavText("SouborMediaList", tn(soubor), typ::Str16);
    OznacZmeny(true, false);
    return hotovo(false);
  }
  fileio::FileBytes data;
  // A refused file is not the database's: the new one is bound to no file, so that
  // nothing is ever saved over the refused one unless the user picks it.
  const auto odmitni = [&](const TNString& text) {
    prazdna();
    data = {};  // the file's bytes go back before the message waits for the user
    k_.dialogy.Zprava(text, cz("Soubor nelze otevřít"), Ikona::Chyba);
    k_.setup.NastavText("SouborMediaList", {}, typ::Str16);
    return hotovo(false);
  };
  if (const auto chyba = zkontrolujZacatek(soubor, cesta)) return odmitni(*chyba);

  ZamekSouboru zamek;
  sdileni::Pristup pristup = sdileni::Pristup::Upravy;
  if (svazat && PouzivatZamky) {
    pristup = sdileni::ZamkniPriOtevreni(k_.dialogy, soubor, cesta, zamek);
    if (pristup == sdileni::Pristup::Zruseno) {
      // Not opened: its name must not stay where a later save would go over it unasked.
      if (efektivniCesta(qs(k_.setup.Text("SouborMediaList")), true) == soubor)
        k_.setup.NastavText("SouborMediaList", {}, typ::Str16);
      OtevreniZruseno = true;
      return false;
    }
  }
  // Taken before the read: a write by someone else from now on shows at the next save.
  const fileio::Stamp otisk = fileio::stampOf(soubor);
  if (!data.read(soubor)) {
    return odmitni(zprava("Soubor ", cesta,
                          " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\n"
                          "Databázi můžete otevřít také přes menu Soubor."));
  }
  ByteReader in(data.view());
  int idAplikace = 0;  // any writer's id is accepted
  const int verze = TNCommon::NactiHlavicku(in, kHlavicka, &idAplikace);
  if (verze != 1 && verze != 2) return odmitni(chybnaVerze(cesta));

  prazdna();
  VerzeSouboru = verze;
  const auto svaz = [&] {
    CestaSouboru = svazat ? tn(soubor) : TNString();
    k_.setup.NastavText("SouborMediaList", CestaSouboru, typ::Str16);
    if (!svazat) return;
    zamek_ = std::move(zamek);
    JenProCteni = pristup == sdileni::Pristup::JenCteni;
    nactenySoubor_ = soubor;
    nactenyOtisk_ = otisk;
  };

  // The password serves one open: the typed one is forgotten right away.
  const TNString heslo = k_.setup.JeZapnuto("PamatovatHesloDB")
                             ? k_.setup.Text("ZapamatovaneHesloDB")
                             : k_.setup.Text("VlozeneHesloDB");
  k_.setup.NastavText("VlozeneHesloDB", {}, typ::Str8);

  Cteni c{in, data, verze};
  bool ok = in.u32(c.pocet) && in.u32(DalsiID) && Aplikace.Nacti(in, true, 8, true) &&
            Vytvoreno.Nacti(in) && Ulozeno.Nacti(in) && NazevDatabaze.Nacti(in, true, 8, true) &&
            JmenoVlastnika.Nacti(in, true, 8, true) && in.bool8(ChranitHeslem) &&
            HesloDatabaze.Nacti(in, true, 8, true);
  if (ok && ChranitHeslem && !heslo::Over(HesloDatabaze, heslo)) {
    // Only the header is shown until the right password opens the file again.
    CekaNaHeslo = true;
    svaz();
    return hotovo(true);
  }
  if (!ok || !nactiObsah(c)) {
    return odmitni(
        zprava("Soubor ", cesta, " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen."));
  }
  svaz();
  if (svazat) {
    OznacZmeny(true, false);
    OznacUlozeno();
    OtevrenJakoKopie = false;
  } else {
    OznacZmeny(true, true);
    if (verze == 2) {
      OtevrenJakoKopie = true;
      PuvodniSoubor = tn(soubor);
    }
  }
  k_.setup.NastavCislo("PrvniSouborMediaListUspesneOtevren", 1, typ::Bool);
  DoplnID();
  return hotovo(true);
}

// Reads everything behind the header in the order UlozDatabazi writes it. On false, members read
// so far keep their new values and the caller resets them.
bool TNMediaList::nactiObsah(Cteni& c) {
  ByteReader& in = c.in;
  if (!PoznamkaDatabaze.Nacti(in, true, 16, true)) return false;
  // The single set of a version 1 file is read even though defaults replace it below, because the
  // reader has to get past its bytes.
  const int sad = c.verze == 1 ? 1 : kPocetSad;
  for (int i = 0; i < sad; ++i) {
    if (!Sloupce[static_cast<size_t>(i)].Nacti(in)) return false;
  }
  // Older files keep a single set; every view mode starts from its defaults.
  if (c.verze == 1) VytvorVychoziSloupce(-1);
  if (!pujcky_.Nacti(in, c.verze)) return false;
  // Taken only here because Zamek guards the lookup lists and the records, not the columns or the
  // loans.
  std::lock_guard lock(Zamek);
  if (!SeznamKategorii.Nacti(in) || !SeznamKlicovychSlov.Nacti(in)) return false;
  if (c.verze == 2 &&
      (!SeznamRegionu.Nacti(in) || !SeznamZvuku.Nacti(in) || !SeznamTitulku.Nacti(in)))
    return false;
  // Checks the count before the records are read: that many of the shortest records must fit in
  // the remaining bytes, and there may be no more than 100000.
  if (!in.fits(c.pocet, minDelkaZaznamu(c.verze)) || c.pocet > kKapacita) return false;
  // The records' texts go to one arena that keeps them in the file's own bytes.
  TextArena texty;
  // Records are read into locals, so a failure part way leaves zaznamy_ and texty_ untouched.
  std::vector<TNMediaItem> zaznamy;
  if (!cteni_zaznamu::NactiZaznamy(in, c.verze, static_cast<size_t>(c.pocet), zaznamy, texty,
                                   c.soubor.data()))
    return false;
  // The packed texts point into the file's bytes, so the arena takes them over; otherwise they
  // would go away with the buffer in OtevriDatabazi.
  texty.keepSource(c.soubor.take());
  // The old records go before the old arena they borrow from, so no record is left pointing at
  // freed text.
  zaznamy_ = std::move(zaznamy);
  texty_ = std::move(texty);
  return true;
}

bool TNMediaList::smiPrepsat(const QString& soubor) {
  if (soubor.isEmpty() || soubor != nactenySoubor_) return true;
  if (JenProCteni) {
    sdileni::ZpravaJenProCteni(k_.dialogy);
    return false;
  }
  // A file gone meanwhile holds nothing to lose.
  const fileio::Stamp ted = fileio::stampOf(soubor);
  return !ted.exists || ted == nactenyOtisk_ || sdileni::PrepsatZmeneny(k_.dialogy, soubor);
}

bool TNMediaList::UlozDatabazi(const QString& cesta, bool zobrazitChyby, bool svazat) {
  (void)zobrazitChyby;  // a failed write is always reported
  const QString soubor = cesta.size() > 3 ? efektivniCesta(cesta, svazat) : QString();
  if (!smiPrepsat(soubor)) return false;
  // A database saved under a new name takes the lock of its new file, unless another
  // program has that file open.
  const bool novySoubor = svazat && !soubor.isEmpty() && soubor != nactenySoubor_;
  ZamekSouboru novyZamek;
  if (novySoubor && PouzivatZamky && novyZamek.Zamkni(soubor) == ZamekSouboru::Vysledek::Obsazeno) {
    sdileni::ZpravaObsazeno(k_.dialogy, soubor, novyZamek.Obsadil());
    return false;
  }
  const TNString predchozi = CestaSouboru;
  const QString staraSlozka = obaly::SlozkaObalu(*this, false);

  if (!PonechatUlozeno) Ulozeno.NastavDatumCas(QDateTime::currentDateTime());
  HesloDatabaze = heslo::Aktualizuj(HesloDatabaze);
  ByteWriter out;
  // The last file's size is a good guess of the new one's.
  if (!CestaSouboru.empty()) {
    out.reserve(
        static_cast<size_t>(std::max<int64_t>(TNCommon::VelikostSouboru(qs(CestaSouboru)), 0)) +
        4096);
  }
  TNCommon::UlozHlavicku(out, kHlavicka, kVerze, identita::IDAplikace);
  bool ok = true;
  {
    std::lock_guard lock(Zamek);
    out.u32(static_cast<uint32_t>(zaznamy_.size()));
    out.i32(DalsiID);
    Aplikace.Uloz(out, true, 8, true, true);
    Vytvoreno.Uloz(out);
    Ulozeno.Uloz(out);
    NazevDatabaze.Uloz(out, true, 8, true, true);
    JmenoVlastnika.Uloz(out, true, 8, true, true);
    out.bool8(ChranitHeslem);
    HesloDatabaze.Uloz(out, true, 8, true, true);
    PoznamkaDatabaze.Uloz(out, true, 16, true, true);
    for (const TNSloupce& s : Sloupce)
      s.Uloz(out);
    pujcky_.Uloz(out);
    SeznamKategorii.Uloz(out);
    SeznamKlicovychSlov.Uloz(out);
    SeznamRegionu.Uloz(out);
    SeznamZvuku.Uloz(out);
    SeznamTitulku.Uloz(out);
    for (const TNMediaItem& z : zaznamy_)
      ok = z.Uloz(out, kVerze) && ok;
  }
  if (soubor.isEmpty() || !ok || !fileio::writeFileAtomic(soubor, out.data())) {
    k_.dialogy.Zprava(
        cz("Soubor \"") + tn(soubor.isEmpty() ? cesta : soubor) +
            cz("\" nelze otevřít pro zápis!\nDisk může být plný, chráněn proti zápisu nebo "
               "nemáte právo zápisu do dané složky.\n\nDoporučujeme uložit databázi do jiného "
               "souboru položkou menu Soubor - Uložit jako..."),
        cz("Soubor nelze uložit"), Ikona::Chyba);
    return false;
  }
  VerzeSouboru = kVerze;
  if (novySoubor) {
    zamek_ = std::move(novyZamek);
    JenProCteni = false;
    nactenySoubor_ = soubor;
  }
  if (soubor == nactenySoubor_) nactenyOtisk_ = fileio::stampOf(soubor);
  if (svazat) {
    CestaSouboru = tn(soubor);
    k_.setup.NastavText("SouborMediaList", CestaSouboru, typ::Str16);
    OznacUlozeno();
    // A database saved under a new name takes its pictures along.
    if (!(predchozi == CestaSouboru)) {
      obaly::KopirujObrazky(*this, staraSlozka, obaly::SlozkaObalu(*this, false), false);
    }
    smazOdebraneObaly();
  } else {
    obaly::KopirujObalyDo(*this, soubor);
  }
  if (OtevrenJakoKopie) {
    obaly::KopirujObalyZ(*this, qs(PuvodniSoubor));
    OtevrenJakoKopie = false;
  }
  // The copy is of the window's own file; a database without one (after a restore)
  // has only the file just written.
  const QString vlastni = qs(k_.setup.Text("SouborMediaList"));
  const QString kopie =
      AutomatickaKopie(k_, vlastni.size() > 3 ? vlastni : soubor,
                       {"PovolitZalohovaniMediaListu", "SlozkaZalohovaniMediaListu",
                        cz("Složka pro automatické zálohování databáze Orbenta Vitrolan "
                           "neexistuje!\nAutomatické zálohování bude "
                           "nyní vypnuto."),
                        cz("Automatické zálohování databáze Orbenta Vitrolan se nezdařilo!\nDisk "
                           "může být plný nebo nemáte "
                           "dostatečná přístupová práva do složky pro zálohování.Automatické "
                           "zálohování bude nyní vypnuto.")});
  if (!kopie.isEmpty()) obaly::KopirujObalyDo(*this, kopie);
  return true;
}
