// TNUpdate: the automatic update's download and installation. A newer version's files
// come in portions of at most 65536 bytes into the staging folder "Update/<version>/"
// below the program folder; update.dat keeps the progress, so an interrupted download
// resumes from the size of each staged file. The files are copied over the installed
// ones only at exit (Dokonci), and only when every one carries a valid signature of
// the vendor's key (PodpisAktualizace); names leading out of the program folder are
// refused when the lists are split.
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

  struct Okoli {
    // Sends one parsed request (HttpSend without the hourglass); the answer's text.
    std::function<TNString(const TNString& adresa, TNWebData& data)> posli;
    // Shows or hides the "*" of the status bar's online panel.
    std::function<void(bool)> hvezdicka;
    // The kind 0 notice: fetch the update from the web page.
    std::function<void()> upozorni;
    const std::atomic<bool>* zavirani = nullptr;
    std::chrono::milliseconds pauza{700};
  };

  TNUpdate(QString slozkaProgramu, Okoli okoli);

  // The signatures of this run's answer, one per file ("SeznamPodpisu"), and the key
  // they must verify with; without a key nothing is ever installed.
  TNString SeznamPodpisu;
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
  bool Stahni(int32_t verze, const TNString& adresa, const TNString& slozky,
              const TNString& soubory);
  bool StahniSoubor(int index);
  // The finishing step at exit. zacatek/konec frame the copying (caption, hourglass).
  bool Dokonci(const std::function<void(bool)>& probiha = {});
  // Every staged file matches its signature; false names nothing installed.
  bool PodpisyPlati() const;

  // A list of names each followed by ";"; text after the last ";" is ignored.
  static std::vector<TNString> RozdelSeznam(const TNString& seznam);
  // A name or folder that would lead out of the program folder: absolute, with a ".."
  // part or a drive; a file name must also be a plain name.
  static bool VedeVen(const TNString& cesta, bool jenNazev);

 private:
  bool porce(TNSouborAktualizace& s, bool& hotovo);
  bool zavira() const { return okoli_.zavirani != nullptr && okoli_.zavirani->load(); }

  QString slozka_;  // the program folder, with a trailing separator
  Okoli okoli_;
};
