#include "TNUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>

#include "PodpisAktualizace.h"
#include "TNWebData.h"
#include "WebAdresy.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/TNCommon.h"

namespace {

constexpr int32_t kNejdelsiNazev = 1023;

TNString cislo(int64_t n) {
  return TNString(std::to_string(n));
}

QString cesta(const TNString& relativni) {
  QString s = qs(relativni);
  s.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return s;
}

// Copies a staged file over the installed one. The new file keeps the permissions of
// the one it replaces (the program file stays executable); a file the server lists as
// executable may also be executed wherever it may be read.
bool kopiruj(const QString& zdroj, const QString& cil, bool spustitelny) {
  if (!QDir().mkpath(QFileInfo(cil).path())) return false;
  QFile::Permissions prava =
      QFile::exists(cil) ? QFile::permissions(cil) : QFile::permissions(zdroj);
  if (!TNCommon::KopirujSoubor(zdroj, cil)) return false;
  if (spustitelny) {
    const std::pair<QFile::Permission, QFile::Permission> dvojice[] = {
        {QFile::ReadOwner, QFile::ExeOwner},
        {QFile::ReadGroup, QFile::ExeGroup},
        {QFile::ReadOther, QFile::ExeOther}};
    for (const auto& [cteni, spusteni] : dvojice) {
      if (prava.testFlag(cteni)) prava |= spusteni;
    }
  }
  QFile::setPermissions(cil, prava);
  return true;
}

}  // namespace

TNUpdate::TNUpdate(QString slozkaProgramu, Okoli okoli)
    : slozka_(std::move(slozkaProgramu)), okoli_(std::move(okoli)) {
  if (!slozka_.endsWith(QLatin1Char('/'))) slozka_ += QLatin1Char('/');
}

QString TNUpdate::StagingSlozka() const {
  return slozka_ + QStringLiteral("Update/") + QString::number(Verze) + QLatin1Char('/');
}

QString TNUpdate::StagedSoubor(int index) const {
  return StagingSlozka() + cesta(Soubory[static_cast<size_t>(index)].Nazev);
}

QString TNUpdate::CilovySoubor(int index) const {
  const TNSouborAktualizace& s = Soubory[static_cast<size_t>(index)];
  const bool vProgramu = s.Slozka.empty() || s.Slozka.view().front() == '?';
  return slozka_ + (vProgramu ? QString() : cesta(s.Slozka) + QLatin1Char('/')) + cesta(s.Nazev);
}

bool TNUpdate::Nacti() {
  std::string data;
  if (!fileio::readWholeFile(SouborStavu(), data)) return false;
  // The base class replaces only its own fields, so Klic, SeznamPodpisu and the callbacks survive
  // the loading.
  return TNUpdateStav::Nacti(data);
}

bool TNUpdate::Uloz() const {
  return fileio::writeFileAtomic(SouborStavu(), TNUpdateStav::Uloz());
}

bool TNUpdate::ZmenPocet(int pocet) {
  if (pocet < 0) return false;
  Soubory.resize(static_cast<size_t>(pocet));
  return true;
}

int TNUpdate::PridejSoubor(const TNString& nazev) {
  TNSouborAktualizace s;
  s.Nazev = nazev;
  Soubory.push_back(std::move(s));
  return static_cast<int>(Soubory.size()) - 1;
}

std::vector<TNString> TNUpdate::RozdelSeznam(const TNString& seznam) {
  std::vector<TNString> out;
  const std::string_view s = seznam.view();
  size_t od = 0;
  // Empty parts are kept so that the later ones hold their position: "a;;b;" gives "a", "" and
  // "b".
  for (size_t i = s.find(';'); i != std::string_view::npos; i = s.find(';', od)) {
    out.emplace_back(s.substr(od, i - od));
    od = i + 1;
  }
  return out;
}

bool TNUpdate::VedeVen(const TNString& jmeno, bool jenNazev) {
  std::string s(jmeno.view());
  if (s.size() > kNejdelsiNazev) return true;
  for (char& c : s) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
    // Both separators count, because cesta also turns a backslash into a slash when the path is
    // built.
    if (c == '\\') c = '/';
  }
  // CilovySoubor drops the whole text of such a folder, so its parts need no check.
  if (!jenNazev && !s.empty() && s.front() == '?') return false;  // the program folder
  if (jenNazev && (s.empty() || s == "." || s.find('/') != std::string::npos)) return true;
  if (!s.empty() && s.front() == '/') return true;
  if (s.size() >= 2 && s[1] == ':') return true;  // a drive
  size_t od = 0;
  for (;;) {
    const size_t konec = s.find('/', od);
    // Whole parts are compared: "a/../b" is refused, "a/..b" is not. For the last part konec is
    // npos, and the length then reaches to the end of the text.
    if (s.substr(od, konec - od) == "..") return true;
    if (konec == std::string::npos) return false;
    od = konec + 1;
  }
}

bool TNUpdate::RozdelSoubory() {
  // The entries are appended, so Soubory has to be empty before the call; Stahni clears it first.
  for (const TNString& nazev : RozdelSeznam(SeznamSouboru)) {
    if (VedeVen(nazev, true) || PridejSoubor(nazev) < 0) return false;
  }
  return true;
}

bool TNUpdate::RozdelSlozky() {
  const std::vector<TNString> slozky = RozdelSeznam(SeznamSlozek);
  // Folders beyond the last file are ignored, and a file without one keeps an empty folder, which
  // means the program folder.
  for (size_t i = 0; i < slozky.size() && i < Soubory.size(); ++i) {
    if (VedeVen(slozky[i], false)) return false;
    Soubory[i].Slozka = slozky[i];
  }
  return true;
}

bool TNUpdate::JeSpustitelny(const TNString& prava) {
  const std::string_view s = prava.view();
  if (s.empty() || s.size() > 4) return false;
  int mod = 0;
  for (char c : s) {
    if (c < '0' || c > '7') return false;
    mod = mod * 8 + (c - '0');
  }
  return (mod & 0111) != 0;
}

bool TNUpdate::Priprav(const Nabidka& n) {
  Vymaz();
  Verze = n.Verze;
  Adresa = n.Adresa;
  SeznamSouboru = n.SeznamSouboru;
  SeznamSlozek = n.SeznamSlozek;
  if (!RozdelSoubory() || !RozdelSlozky()) {
    Vymaz();
    return false;
  }
  // The n-th signature and mode belong to the n-th file; a missing signature fails the
  // file's check later.
  const std::vector<TNString> podpisy = RozdelSeznam(n.SeznamPodpisu);
  const std::vector<TNString> prava = RozdelSeznam(n.SeznamPrav);
  for (size_t i = 0; i < Soubory.size(); ++i) {
    if (i < podpisy.size() && podpisy[i].Delka() <= kNejdelsiNazev) Soubory[i].Podpis = podpisy[i];
    if (i < prava.size()) Soubory[i].Spustitelny = JeSpustitelny(prava[i]);
  }
  Pripraveno = true;
  Dokonceno = false;
  return true;
}

bool TNUpdate::patriK(const TNUpdateStav& n) const {
  if (Verze != n.Verze || SeznamSouboru != n.SeznamSouboru || SeznamSlozek != n.SeznamSlozek ||
      Soubory.size() != n.Soubory.size())
    return false;
  for (size_t i = 0; i < Soubory.size(); ++i) {
    const TNSouborAktualizace &a = Soubory[i], &b = n.Soubory[i];
    if (a.Nazev != b.Nazev || a.Slozka != b.Slozka || a.Podpis != b.Podpis ||
        a.Spustitelny != b.Spustitelny)
      return false;
  }
  return true;
}

void TNUpdate::Zahod() {
  QDir(StagingSlozka()).removeRecursively();
  QFile::remove(SouborStavu());
  static_cast<TNUpdateStav&>(*this) = TNUpdateStav();
}

void TNUpdate::zahod(std::optional<Zahozeni> oznamit) {
  Zahod();
  if (oznamit && okoli_.zahozeno) okoli_.zahozeno(*oznamit);
}

bool TNUpdate::Stahni(const Nabidka& n) {
  TNUpdate nabidka(slozka_, {});
  if (!nabidka.Priprav(n)) return false;  // a refused list leaves any staging alone
  Nacti();
  if (Pripraveno && !patriK(nabidka)) {
    // Staged for another offer (another version, files republished, or a state of an
    // earlier program without signatures): of no use. The user hears of it only when
    // he had been told that it would be installed.
    const Zahozeni proc = Verze != n.Verze ? Zahozeni::NovaVerze : Zahozeni::Neovereno;
    zahod(Dokonceno ? std::optional(proc) : std::nullopt);
  } else if (Pripraveno && Dokonceno) {
    if (PodpisyPlati()) return true;  // a complete download waits for the exit
    zahod(Zahozeni::Neovereno);
  }
  if (!Pripraveno) {
    static_cast<TNUpdateStav&>(*this) = nabidka;
    Uloz();
  }
  for (int i = 0; i < static_cast<int>(Soubory.size()); ++i) {
    if (!StahniSoubor(i)) return false;  // the rest waits for the next run
  }
  // What arrived is not what was signed: the next run starts again from nothing.
  if (!PodpisyPlati()) {
    zahod(Zahozeni::Neovereno);
    return false;
  }
  Dokonceno = true;
  Uloz();
  return true;
}

bool TNUpdate::StahniSoubor(int index) {
  TNSouborAktualizace& s = Soubory[static_cast<size_t>(index)];
  if (s.Stazen) return true;
  bool vysledek = false;
  for (;;) {
    // A failed request leaves hotovo false, so the loop asks again after the pause until the file
    // is finished or the program closes.
    if (zavira()) return false;  // the file stays unfinished for the next run
    bool hotovo = false;
    if (porce(s, hotovo)) vysledek = true;
    if (hotovo) break;
    // The pause between portions, cut short when the program closes.
    for (auto cekano = std::chrono::milliseconds(0); cekano < okoli_.pauza && !zavira();
         cekano += std::chrono::milliseconds(50)) {
      // Sleeps at most 50 ms at a time to notice the closing flag soon: a pause of 120 ms becomes
      // 50, 50 and 20.
      std::this_thread::sleep_for(std::min(okoli_.pauza - cekano, std::chrono::milliseconds(50)));
    }
  }
  s.Stazen = true;
  Uloz();
  return vysledek;
}

// One request for the rest of a file from the size of its staged copy on. True when a
// portion was appended (or the staged file was already whole).
bool TNUpdate::porce(TNSouborAktualizace& s, bool& hotovo) {
  QDir().mkpath(StagingSlozka());
  const QString staged = StagingSlozka() + cesta(s.Nazev);
  // The size on the disk, not the saved number, decides where the download goes on; a negative
  // size counts as 0.
  s.StazenoBajtu = static_cast<int32_t>(std::max<int64_t>(TNCommon::VelikostSouboru(staged), 0));
  if (okoli_.hvezdicka) okoli_.hvezdicka(true);
  TNWebData data;
  const TNString odpoved =
      okoli_.posli ? okoli_.posli(TNString("download.php?soubor=") + ZakodujUrl(s.Nazev) +
                                      "&verze=" + cislo(Verze) + "&odkud=" + cislo(s.StazenoBajtu) +
                                      "&maxlength=" + cislo(kPorce),
                                  data)
                   : TNString();
  bool pripojeno = false;
  if (!odpoved.empty()) {
    const TNWebDataItem* velikost = data.NajdiPolozku("Velikost");
    const TNWebDataItem* stazenoVse = data.NajdiPolozku("StazenoVse");
    const TNWebDataItem* obsah = data.NajdiPolozku("Data");
    if (data.NajdiPolozku("ErrorCode") != nullptr) {
      if (okoli_.upozorni) okoli_.upozorni();
    } else if (velikost != nullptr) {
      s.Velikost = velikost->Cislo;
      if (data.NajdiPolozku("Delka") != nullptr && stazenoVse != nullptr) {
        hotovo = stazenoVse->Cislo != 0;
        // A portion longer than asked for is not taken: the request repeats.
        if (obsah != nullptr && obsah->Hodnota.Delka() > kPorce) {
          hotovo = false;
        } else if (obsah != nullptr && s.StazenoBajtu < s.Velikost) {
          QFile f(staged);
          if (!f.open(QIODevice::WriteOnly | QIODevice::Append) ||
              f.write(obsah->Hodnota.Data(), obsah->Hodnota.Delka()) != obsah->Hodnota.Delka()) {
            hotovo = false;
            if (okoli_.upozorni) okoli_.upozorni();
          } else {
            // Closing writes out the buffered bytes; without it the size read next could be too
            // small.
            f.close();
            // With 65536 of 100000 bytes staged, a portion of 34464 brings the size to 100000.
            // While the size is below Velikost the file is not finished, even if StazenoVse says
            // so.
            s.StazenoBajtu = static_cast<int32_t>(TNCommon::VelikostSouboru(staged));
            if (s.StazenoBajtu < s.Velikost) hotovo = false;
            pripojeno = true;
          }
        } else if (obsah != nullptr) {
          pripojeno = true;  // the staged file is already whole
        }
      }
    }
  }
  if (okoli_.hvezdicka) okoli_.hvezdicka(false);
  return pripojeno;
}

bool TNUpdate::PodpisyPlati() const {
  if (!Klic) return false;
  for (size_t i = 0; i < Soubory.size(); ++i) {
    const TNSouborAktualizace& s = Soubory[i];
    if (!podpis_aktualizace::Plati(*Klic, Verze, s.Slozka, s.Nazev,
                                   StagedSoubor(static_cast<int>(i)), s.Podpis))
      return false;
  }
  return true;
}

bool TNUpdate::Dokonci(const std::function<void(bool)>& probiha) {
  if (Pripraveno && Dokonceno) {
    if (probiha) probiha(true);
    // Nothing is copied unless every file is the vendor's, unchanged.
    bool uspech = PodpisyPlati();
    for (int i = 0; uspech && i < static_cast<int>(Soubory.size()); ++i) {
      uspech =
          kopiruj(StagedSoubor(i), CilovySoubor(i), Soubory[static_cast<size_t>(i)].Spustitelny);
      if (uspech) {
        Soubory[static_cast<size_t>(i)].Nainstalovan = true;
        Uloz();
      }
    }
    if (probiha) probiha(false);
    if (!uspech) return false;  // update.dat stays
  }
  QFile::remove(SouborStavu());
  return true;
}
