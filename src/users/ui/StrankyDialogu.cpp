// The pages of the dialog kinds: one line per page. A kind missing here has no page
// yet, and the dialog window does not open for it.
#include <QHash>

#include "StrankaAutomatickeZalohovani.h"
#include "StrankaDialogu.h"
#include "StrankaKontaktNaVyrobce.h"
#include "StrankaLogin.h"
#include "StrankaNastaveniUzivatele.h"
#include "StrankaNastavitHesloDatabaze.h"
#include "StrankaNovyUzivatel.h"
#include "StrankaOProgramu.h"
#include "StrankaProxy.h"
#include "StrankaSloupce.h"
#include "StrankaViteZe.h"
#include "StrankaVlastnostiDatabaze.h"
#include "StrankaZadatHesloDatabaze.h"
#include "TfrmUnidlg.h"
#include "contacts/ui/StrankaAdresar.h"
#include "contacts/ui/StrankaNarozeniny.h"
#include "contacts/ui/StrankaNovyKontakt.h"
#include "contacts/ui/StrankaSkupinyKontaktu.h"
#include "editor/ui/StrankaAutomatickyZaznam.h"
#include "editor/ui/StrankaCiselnik.h"
#include "editor/ui/StrankaPridatZaznam.h"
#include "editor/ui/StrankaZaznam.h"
#include "loans/ui/StrankaPujcka.h"
#include "loans/ui/StrankaPujcky.h"
#include "online/ui/StrankaDoporucitProgram.h"
#include "online/ui/StrankaOnlineSluzby.h"

// The window is the page's first parent, so the page is owned from the start; AktivujDialog later
// moves it into the stack or a scroll area. Both references stay usable because the page lives
// inside the window.
StrankaDialogu::StrankaDialogu(TfrmUnidlg& okno)
    : QWidget(&okno), okno_(okno), program_(okno.program()) {}

namespace stranky_dialogu {

namespace {

// The keys are the dialog kinds as passed to UniDialog and must match to the letter. Five kinds
// share StrankaCiselnik; the factory is handed nothing but the window, so a shared page can tell
// the kinds apart by the window's TypDialogu.
QHash<QString, TovarnaStranky> vestavene() {
  return {
      {QStringLiteral("OProgramu"), Tovarna<StrankaOProgramu>()},
      {QStringLiteral("KontaktNaVyrobce"), Tovarna<StrankaKontaktNaVyrobce>()},
      {QStringLiteral("ViteZe"), Tovarna<StrankaViteZe>()},
      {QStringLiteral("Sloupce"), Tovarna<StrankaSloupce>()},
      {QStringLiteral("PridatZaznam"), Tovarna<StrankaPridatZaznam>()},
      {QStringLiteral("ZaznamAudioVideoKniha"), Tovarna<StrankaZaznam>()},
      {QStringLiteral("AutomatickyZaznam"), Tovarna<StrankaAutomatickyZaznam>()},
      {QStringLiteral("KlicovaSlova"), Tovarna<StrankaCiselnik>()},
      {QStringLiteral("Kategorie"), Tovarna<StrankaCiselnik>()},
      {QStringLiteral("SeznamRegionu"), Tovarna<StrankaCiselnik>()},
      {QStringLiteral("SeznamZvuku"), Tovarna<StrankaCiselnik>()},
      {QStringLiteral("SeznamTitulku"), Tovarna<StrankaCiselnik>()},
      {QStringLiteral("Login"), Tovarna<StrankaLogin>()},
      {QStringLiteral("NovyUzivatel"), Tovarna<StrankaNovyUzivatel>()},
      {QStringLiteral("NastaveniUzivatele"), Tovarna<StrankaNastaveniUzivatele>()},
      {QStringLiteral("VlastnostiDatabaze"), Tovarna<StrankaVlastnostiDatabaze>()},
      {QStringLiteral("NastavitHesloDatabaze"), Tovarna<StrankaNastavitHesloDatabaze>()},
      {QStringLiteral("ZadatHesloDatabaze"), Tovarna<StrankaZadatHesloDatabaze>()},
      {QStringLiteral("AutomatickeZalohovani"), Tovarna<StrankaAutomatickeZalohovani>()},
      {QStringLiteral("Proxy"), Tovarna<StrankaProxy>()},
      {QStringLiteral("OnlineSluzby"), Tovarna<StrankaOnlineSluzby>()},
      {QStringLiteral("DoporucitProgram"), Tovarna<StrankaDoporucitProgram>()},
      {QStringLiteral("Pujcka"), Tovarna<StrankaPujcka>()},
      {QStringLiteral("Pujcky"), Tovarna<StrankaPujcky>()},
      {QStringLiteral("Adresar"), Tovarna<StrankaAdresar>()},
      {QStringLiteral("NovyKontakt"), Tovarna<StrankaNovyKontakt>()},
      {QStringLiteral("SkupinyKontaktu"), Tovarna<StrankaSkupinyKontaktu>()},
      {QStringLiteral("Narozeniny"), Tovarna<StrankaNarozeniny>()},
  };
}

// Built at the first call and not at program start, so a Registruj that runs during static
// initialisation still finds the built-in pages in place. There is no lock around later changes.
QHash<QString, TovarnaStranky>& registr() {
  static QHash<QString, TovarnaStranky> r = vestavene();
  return r;
}

}  // namespace

// Returns null for an unknown kind, which AktivujDialog turns into a refusal to open. The pointer
// leads into the hash itself: use it at once, as a later Registruj or Odeber can make it invalid.
const TovarnaStranky* Najdi(const QString& typ) {
  const auto it = registr().constFind(typ);
  return it == registr().constEnd() ? nullptr : &it.value();
}

// An existing key is replaced, built-in ones included: registering "Proxy" makes later dialogs of
// that kind use the new page.
void Registruj(const QString& typ, TovarnaStranky tovarna) {
  registr().insert(typ, std::move(tovarna));
}

// Removing a replaced kind does not bring the built-in page back; after Registruj and Odeber of
// "Proxy" that dialog no longer opens.
void Odeber(const QString& typ) {
  registr().remove(typ);
}

}  // namespace stranky_dialogu
