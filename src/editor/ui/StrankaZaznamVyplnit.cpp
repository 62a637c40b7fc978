// Internet auto-fill in the record dialog (AutomatickyVyplnit).
#include <QLineEdit>
#include <QTabWidget>

#include "HorniPasZaznamu.h"
#include "LevySloupecZaznamu.h"
#include "ListKlicovaSlova.h"
#include "ListZakladniUdaje.h"
#include "Ovladace.h"
#include "StrankaZaznam.h"
#include "app/Program.h"
#include "editor/AutomatickeVyplneni.h"
#include "users/ui/TfrmUnidlg.h"

void StrankaZaznam::AutomatickyVyplnit() {
  Program& p = program_;
  const HledanyZaznam h{
      p.ucty.IDInstalace.load(), editor_.Typ(), ovladace::Text(horni->edit15Nazev),
      ovladace::Text(horni->edit15PuvodniNazev), ovladace::Text(horni->edit15Autor)};
  const vyplneni::Vysledek v =
      vyplneni::Vyhledej(p.dialogy, p.web, p.databaze, h, p.SouhrnAutomatickehoZaznamu);
  // Names the answer brought may have joined the lookup lists.
  levy->NaplnKategorie();
  tab15KlicovaSlova->Zobraz();
  if (v == vyplneni::kNicKZobrazeni) return;
  p.PouzitAutomatickyZaznam = false;
  okno_.UniDialog(QStringLiteral("AutomatickyZaznam"), 0, 0);
  if (!p.PouzitAutomatickyZaznam) return;
  // What the user has typed goes into the working record first, so that only the found
  // values replace it.
  for (CastZaznamu* c : castiTypu())
    c->Uloz();
  vyplneni::Pouzij(p.databaze.NalezenyZaznam, editor_.Zaznam());
  ZobrazAktivniZaznamAudioVideoKniha();
  page15Zaznam->setCurrentWidget(tab15ZakladniUdaje);
  horni->edit15Nazev->setFocus(Qt::OtherFocusReason);
}
