// TNUpdate: the automatic update's download and installation. A newer version's files
// come in portions of at most 65536 bytes into the staging folder "Update/<version>/"
// below the program folder; update.dat keeps the progress, so an interrupted download
// resumes from the size of each staged file. The files are copied over the installed
// ones only at exit (Dokonci), and only when every one matches the signature of the
// vendor's key that came with it and is kept with it in update.dat (PodpisAktualizace);
// names leading out of the program folder are refused when the lists are split. A
// staging that belongs to another offer than the server's current one, or that fails
// its check, is discarded and downloaded again.
//
// The download runs on the update thread, Dokonci on the user-interface thread after
// the update thread has ended; what the window shows goes through the callbacks.
#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "TNUpdateStav.h"
#include "core/TNString.h"

class TNWebData;

class TNUpdate : public TNUpdateStav {
 public:
  static constexpr int32_t kPorce = 65536;
  using VerejnyKlic = std::array<unsigned char, 32>;

  // One answer of "aktualizace.php": the version offered and its lists as received.
  struct Nabidka {
    int32_t Verze = 0;
    TNString Adresa;
    TNString SeznamSouboru;
    TNString SeznamSlozek;
    TNString SeznamPodpisu;  // a signature per file
    TNString SeznamPrav;     // a mode per file (octal); may be missing
  };
  // Why a staging was discarded, for the one notice to the user.
  enum class Zahozeni { NovaVerze, Neovereno };

  struct Okoli {
    // Sends one parsed request (HttpSend without the hourglass); the answer's text.
    std::function<TNString(const TNString& adresa, TNWebData& data)> posli;
    // Shows or hides the "*" of the status bar's online panel.
    std::function<void(bool)> hvezdicka;
    // The kind 0 notice: fetch the update from the web page.
    std::function<void()> upozorni;
    // A staging the user had been told about was discarded.
    std::function<void(Zahozeni)> zahozeno;
    const std::atomic<bool>* zavirani = nullptr;
    std::chrono::milliseconds pauza{700};
  };

  TNUpdate(QString slozkaProgramu, Okoli okoli);

  // The key the signatures must verify with; without it nothing is ever installed.
  std::optional<VerejnyKlic> Klic;

  QString SouborStavu() const { return slozka_ + QStringLiteral("update.dat"); }
  QString StagingSlozka() const;
  QString StagedSoubor(int index) const;
  // The installed file an entry replaces.
  QString CilovySoubor(int index) const;

  bool Nacti();
  bool Uloz() const;
  void Vymaz() { Soubory.clear(); }
  bool ZmenPocet(int pocet);
  int PridejSoubor(const TNString& nazev);
  bool RozdelSoubory();
  bool RozdelSlozky();
  // Fresh entries for an offer, with each file's signature and mode; false (and no
  // entries) when a list is refused.
  bool Priprav(const Nabidka& nabidka);
  // Downloads the offer's files into the staging, resuming one made for the same offer;
  // true at once for a complete staging of the same offer that passes its check.
  bool Stahni(const Nabidka& nabidka);
  bool StahniSoubor(int index);
  // The finishing step at exit. zacatek/konec frame the copying (caption, hourglass).
  bool Dokonci(const std::function<void(bool)>& probiha = {});
  // Every staged file matches the signature stored with it.
  bool PodpisyPlati() const;
  // Deletes update.dat and the staged files of Verze and forgets the entries.
  void Zahod();

  // A list of names each followed by ";"; text after the last ";" is ignored.
  static std::vector<TNString> RozdelSeznam(const TNString& seznam);
  // A name or folder that would lead out of the program folder: absolute, with a ".."
  // part or a drive; a file name must also be a plain name.
  static bool VedeVen(const TNString& cesta, bool jenNazev);
  // A mode of "SeznamPrav" (octal digits) with an execute bit.
  static bool JeSpustitelny(const TNString& prava);

 private:
  bool porce(TNSouborAktualizace& s, bool& hotovo);
  // The staging was made for these entries (same version, files, signatures, modes).
  bool patriK(const TNUpdateStav& nabidka) const;
  void zahod(std::optional<Zahozeni> oznamit);
  bool zavira() const { return okoli_.zavirani != nullptr && okoli_.zavirani->load(); }

  QString slozka_;  // the program folder, with a trailing separator
  Okoli okoli_;
};
