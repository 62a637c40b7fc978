// Showing the working record in the record dialog (ZobrazAktivniZaznamAudioVideoKniha).
#include <QTabWidget>

#include "CiselnaEdit.h"
#include "HorniPasZaznamu.h"
#include "LevySloupecZaznamu.h"
#include "ListKlicovaSlova.h"
#include "ListOstatni.h"
#include "ListZakladniUdaje.h"
#include "StrankaZaznam.h"
#include "media/TNMediaItem.h"

void StrankaZaznam::ZobrazAktivniZaznamAudioVideoKniha() {
  setUpdatesEnabled(false);
  levy->Zobraz();
  horni->Zobraz();
  tab15ZakladniUdaje->Zobraz();
  // The release year and date: the year field shows the year only while it counts.
  const TNDatumCas datum = editor_.ZobrazDatumVydani();
  tab15ZakladniUdaje->edit15RokVydani->NastavHodnotu(
      editor_.DatumVydaniNastaveno ? editor_.Zaznam().DatumVydani.Rok : 0);
  tab15Ostatni->NastavDatumVydani(datum);
  tab15Ostatni->Zobraz();
  ZobrazPujcku();
  levy->NaplnKategorie();
  tab15KlicovaSlova->Zobraz();

  // Every type's sheets are hidden and disabled, then the current type's shown; a sheet
  // whose editor is still to come stays disabled.
  const std::vector<CastZaznamu*> typu = ListyTypu();
  for (const List& l : listy_) {
    const int i = page15Zaznam->indexOf(l.cast);
    const bool ukazat = std::find(typu.begin(), typu.end(), l.cast) != typu.end();
    page15Zaznam->setTabVisible(i, ukazat);
    page15Zaznam->setTabEnabled(i, ukazat && l.cast->Hotova());
  }
  for (CastZaznamu* c : typu) {
    if (c != tab15ZakladniUdaje && c != tab15Ostatni && c != tab15KlicovaSlova) c->Zobraz();
  }
  horni->ObnovUpozorneni();
  setUpdatesEnabled(true);
}

void StrankaZaznam::ZobrazPujcku() {
  tab15Ostatni->ZobrazPujcku();
}
