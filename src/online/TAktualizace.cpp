/*
 * Runs the update check on a thread of its own and connects a TNUpdate to the server and the
 * window. The check fetches the offer, copies it into a Nabidka, leaves download and signature
 * check to TNUpdate::Stahni, and queues a notice on success. OkoliAktualizace builds the callbacks
 * that TNUpdate uses on the way. Dialogs and the information bar are reached through naUI, while
 * the queue is filled directly.
 */
#include "TAktualizace.h"

#include "TNFrontaInformaci.h"
#include "TNWebData.h"
#include "TOnline.h"
#include "WebKlient.h"
#include "core/Dialogy.h"
#include "core/Identita.h"

TAktualizace::TAktualizace(WebKlient& web, TNUpdate& update, SpojeniSeServerem& spojeni,
                           TNFrontaInformaci& fronta, Dialogy& dialogy, NaUI naUI,
                           std::function<void(int)> zobrazInformaci)
    : web_(web),
      update_(update),
      spojeni_(spojeni),
      fronta_(fronta),
      dialogy_(dialogy),
      naUI_(std::move(naUI)),
      zobrazInformaci_(std::move(zobrazInformaci)) {}

TAktualizace::~TAktualizace() {
  // The thread works on this object's members, and destroying a std::thread that is still joinable
  // would terminate the program.
  Pockej();
}

void TAktualizace::Spust() {
  // A thread that has finished stays joinable until it is joined, so a second call does nothing
  // even after the check has ended.
  if (vlakno_.joinable()) return;
  vlakno_ = std::thread([this] {
    // An exception leaving the thread's function would terminate the program.
    try {
      ZkontrolujAktualizaci();
    } catch (...) {
      // A failed download waits for the next run; staged files keep what arrived.
    }
  });
}

void TAktualizace::Pockej() {
  if (vlakno_.joinable()) vlakno_.join();
}

bool TAktualizace::ZkontrolujAktualizaci() {
  TNWebData data;
  const TNString zaklad = web_.ZakladniAdresa();
  const TNString odpoved = web_.HttpSend(
      zaklad + "aktualizace.php?verze=" + TNString(std::to_string(identita::CisloVerze)), false,
      true, &data);
  if (odpoved.empty()) return false;
  if (const TNWebDataItem* chyba = data.NajdiPolozku("ErrorCode")) {
    // The text is copied into the closure because `data` is local and may be gone when the
    // window's thread runs it; the dialogs are held by reference and must still exist then.
    naUI_([&d = dialogy_, text = chyba->Hodnota] {
      d.Zprava(text, cz(kTitulekChyby), Ikona::Chyba);
    });
    return false;
  }
  const TNWebDataItem* verze = data.NajdiPolozku("NovaVerze");
  const TNWebDataItem* soubory = data.NajdiPolozku("SeznamSouboru");
  const TNWebDataItem* slozky = data.NajdiPolozku("SeznamSlozek");
  if (verze == nullptr || soubory == nullptr || slozky == nullptr) return false;
  if (spojeni_.Zavirani) return false;
  TNUpdate::Nabidka nabidka;
  nabidka.Verze = verze->Cislo;
  nabidka.Adresa = zaklad;
  nabidka.SeznamSouboru = soubory->Hodnota;
  nabidka.SeznamSlozek = slozky->Hodnota;
  // These two lists are optional: an absent one leaves its field empty and the offer still goes to
  // Stahni.
  for (auto [nazev, seznam] : {std::pair("SeznamPodpisu", &nabidka.SeznamPodpisu),
                               std::pair("SeznamPrav", &nabidka.SeznamPrav)}) {
    if (const TNWebDataItem* p = data.NajdiPolozku(nazev)) *seznam = p->Hodnota;
  }
  // True also for a complete download kept from an earlier run, so the notice is queued in this
  // run too; the queue itself does not outlive the program.
  if (!update_.Stahni(nabidka)) return false;
  const int i = fronta_.Pridej(cz("Byla stažena data pro aktualizaci aplikace. Při ukončení bude "
                                  "program aktualizován."),
                               cz("Kliknutím získáte více informací."), true, 0,
                               TNFrontaInformaci::kAktualizace);
  if (i >= 0 && zobrazInformaci_) {
    naUI_([z = zobrazInformaci_, i] { z(i); });
  }
  return true;
}

// The callbacks outlive this call, so the function objects are captured by value. `web`, `spojeni`
// and `fronta` are captured by reference and must live as long as the returned Okoli is used.
TNUpdate::Okoli OkoliAktualizace(WebKlient& web, SpojeniSeServerem& spojeni,
                                 TNFrontaInformaci& fronta, TAktualizace::NaUI naUI,
                                 std::function<void(bool)> hvezdicka,
                                 std::function<void(int)> zobrazInformaci) {
  TNUpdate::Okoli o;
  o.posli = [&web](const TNString& skript, TNWebData& data) {
    return web.HttpSend(web.ZakladniAdresa() + skript, false, true, &data);
  };
  o.hvezdicka = [naUI, hvezdicka](bool zobrazit) {
    if (hvezdicka) naUI([hvezdicka, zobrazit] { hvezdicka(zobrazit); });
  };
  o.upozorni = [&spojeni, &fronta, naUI, zobrazInformaci] {
    const int i = TOnline::UpozorniNaNovouVerzi(spojeni, fronta);
    if (i >= 0 && zobrazInformaci) naUI([zobrazInformaci, i] { zobrazInformaci(i); });
  };
  o.zahozeno = [&fronta, naUI, zobrazInformaci](TNUpdate::Zahozeni proc) {
    const char* text = proc == TNUpdate::Zahozeni::NovaVerze
                           ? "Server nabízí novější verzi aplikace, dříve stažená data pro "
                             "aktualizaci byla zahozena."
                           : "Stažená data pro aktualizaci aplikace neprošla kontrolou, proto "
                             "byla zahozena.";
    const int i = fronta.Pridej(cz(text), cz("Data pro aktualizaci se stáhnou znovu."), true, 0,
                                TNFrontaInformaci::kZahozenaAktualizace);
    if (i >= 0 && zobrazInformaci) naUI([zobrazInformaci, i] { zobrazInformaci(i); });
  };
  // A pointer, not a copy of the value, so that a change of the flag is seen while a download is
  // running.
  o.zavirani = &spojeni.Zavirani;
  return o;
}
