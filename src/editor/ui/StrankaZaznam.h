// The page "ZaznamAudioVideoKniha": the record dialog. It adds a record of a type or
// edits one, always through the working record (EditorZaznamu): the left column, the
// top strip and the tab sheets of the record's type show it, and saving copies the
// controls into it and it into the database. Closing without saving drops it; when
// anything changed since the dialog showed the record, the page asks first whether to
// save it.
//
// Only the sheets of the requested record type are built (the others stay nullptr). The
// sub-list editors (cast, media and tracks, chapters, covers) work on the working
// record's lists too, so closing without saving drops their changes as well; pictures
// the covers editor put into the covers folder that no stored record names are deleted
// when the page goes.
#pragma once

#include <memory>
#include <vector>

#include "CastZaznamu.h"
#include "ListMedia.h"
#include "ListStopy.h"
#include "editor/EditorZaznamu.h"
#include "users/ui/StrankaDialogu.h"

class HorniPasZaznamu;
class LevySloupecZaznamu;
class ListAudioPopis;
class ListFilm;
class ListKapitoly;
class ListKlicovaSlova;
class ListKniha;
class ListObaly;
class ListOstatni;
class ListPopis;
class ListPostavy;
class ListZakladniUdaje;
class ListZvuk;
class QTabWidget;

class StrankaZaznam : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaZaznam(TfrmUnidlg& okno);
  ~StrankaZaznam() override;

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;
  Zavreni PredZavrenim() override;

  // Fills every control from the working record (also after internet auto-fill).
  void ZobrazAktivniZaznamAudioVideoKniha();
  // Internet auto-fill (the button "Automaticky vyplnit"): asks the server with the typed
  // texts, shows what it found and, after "Použít", fills the dialog with it.
  void AutomatickyVyplnit();
  // Checks, stamps and stores the working record; false keeps the dialog open.
  bool UlozAktivniZaznamAudioVideoKniha();
  void ZobrazPujcku();

  EditorZaznamu& Editor() { return editor_; }
  // The tab sheets the current type shows, in their order.
  std::vector<CastZaznamu*> ListyTypu() const;
  void VyberList(CastZaznamu* list);

  LevySloupecZaznamu* levy;
  HorniPasZaznamu* horni;
  QTabWidget* page15Zaznam;
  ListZakladniUdaje* tab15ZakladniUdaje;
  ListPopis* tab15Popis;
  ListAudioPopis* tab15AudioPopis;
  ListFilm* tab15Video;
  ListKniha* tab15Kniha;
  ListZvuk* tab15VideoZvuk;
  ListPostavy* tab15VideoPostavy;
  ListAudioMedia* tab15AudioMedia;
  ListAudioStopy* tab15AudioStopy;
  ListVideoMedia* tab15VideoMedia;
  ListVideoStopy* tab15VideoStopy;
  ListKapitoly* tab15KnihaKapitoly;
  ListObaly* tab15Obaly;
  ListKlicovaSlova* tab15KlicovaSlova;
  ListOstatni* tab15Ostatni;

 private:
  // The next (krok 1) or previous (-1) sheet that can be used, round the end.
  void dalsiList(int krok);
  struct List {
    CastZaznamu* cast;
    int typy;  // bit 1 << type for each record type that has the sheet
  };
  void pridejList(CastZaznamu* cast, const char* titulek, int typy);
  void propoj();
  // The parts that take part in showing and saving for the current type.
  std::vector<CastZaznamu*> castiTypu() const;
  // Copies every control of the current type into the working record.
  void prevezmiOvladace();

  EditorZaznamu editor_;
  KontextZaznamu kontext_;
  std::vector<List> listy_;
  bool zobrazeno_ = false;
  bool fokusDan_ = false;
};
