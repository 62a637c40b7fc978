/*
 * Edits the media of one audio or video record together with the tracks of whichever medium is
 * selected. The inherited selection picks the medium; stopy holds a second selection inside that
 * medium's track list, reached through a pointer that obnovStopy sets. Changes to the media list
 * therefore end in obnovStopy before a track operation can follow. The length helpers bring both
 * kinds of track to seconds, which Souhrn adds up.
 */
#include "EditorMedii.h"

#include <cstdio>

#include "core/PocetTvaru.h"
#include "media/TabulkyKodu.h"

namespace delka {

// Widened to 64 bits before the multiplication, so the product cannot overflow an int.
int64_t Stopy(const TNMediaAudioStopa& s) {
  return int64_t{s.DelkaMinuty} * 60 + s.DelkaSekundy;
}

int64_t Stopy(const TNMediaVideoStopa& s) {
  return int64_t{s.Delka} * 60;
}

TNString Text(int64_t sekund) {
  if (sekund < 0) sekund = 0;
  char buf[48];
  // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, so "1:02:05"; 725 seconds give "12:05"
  // with the hour left out.
  const long long h = sekund / 3600, m = sekund / 60 % 60, s = sekund % 60;
  if (h > 0)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
  return TNString(buf);
}

TNString PocetStop(int n) {
  return cz(PocetTvaru(n, "stopa", "stopy", "stop"));
}

}  // namespace delka

template <class Media>
void EditorMedii<Media>::NastavMedia(Media* m) {
  this->Nastav(m);
  obnovStopy();
}

template <class Media>
void EditorMedii<Media>::VyberMedium(int i) {
  this->Vyber(i);
  obnovStopy();
}

template <class Media>
void EditorMedii<Media>::obnovStopy() {
  Medium* m = Vybrana();
  // Nastav keeps the old track index but clamps it: index 4 becomes 2 in a medium with three
  // tracks, and -1 becomes the first track. Without a medium the list is null and the selection
  // -1.
  stopy.Nastav(m ? &m->Stopy : nullptr);
}

template <class Media>
TNString EditorMedii<Media>::TextMedia(int i) const {
  if (i < 0 || i >= Pocet()) return {};
  const Medium& m = (*this->s_)[i];
  TNString out(std::to_string(i + 1) + ")");
  if (!m.Oznaceni.empty())
    out += cz(" ") + m.Oznaceni;
  else if (!m.Nazev.empty())
    out += cz(" ") + m.Nazev;
  if (m.Typ > 0) out += cz(" [") + NazevTypuMedia(m.Typ) + cz("]");
  return out;
}

template <class Media>
bool EditorMedii<Media>::PridejMedium() {
  Medium* m = this->pridej(dialogy_, limity::kMedii, "médium",
                           "Maximální počet médií v jednom záznamu je ");
  if (m) {
    m->Nazev = cz("Zadejte název");
    m->Oznaceni = cz("Médium č. ???");
  }
  obnovStopy();
  return m != nullptr;
}

template <class Media>
bool EditorMedii<Media>::SmazMedium() {
  if (!Platny()) return false;
  if (dialogy_.Otazka(cz("Opravdu si přejete odstranit informaci o vybraném médiu včetně stop?"),
                      cz("Odstranit médium"), Tlacitka::AnoNe) != Odpoved::Ano)
    return false;
  this->Smaz();
  obnovStopy();
  return true;
}

template <class Media>
bool EditorMedii<Media>::PosunMedium(int smer) {
  const bool ok = this->Posun(smer);
  obnovStopy();
  return ok;
}

template <class Media>
auto EditorMedii<Media>::PridejStopu() -> Pridani {
  if (!Platny()) {
    dialogy_.Zprava(cz("Nejprve zvolte nebo přidejte médium, na které se mají stopy přidat!"),
                    cz("Zvolte médium"), Ikona::Chyba);
    return Pridani::BezMedia;
  }
  Stopa* s =
      stopy.pridej(dialogy_, limity::kStop, "stopu", "Maximální počet stop v jednom záznamu je ");
  if (!s) return Pridani::Plno;
  s->Nazev = cz("Zadejte název");
  return Pridani::Pridana;
}

template <class Media>
bool EditorMedii<Media>::Precisluj() {
  Stopy* s = stopy.Seznam();
  if (!s || s->Pocet() == 0) return false;
  // Decided at compile time: for a track type without Cislo the loop is not instantiated, and the
  // call just returns false.
  if constexpr (requires(Stopa & t) { t.Cislo; }) {
    for (int i = 0; i < s->Pocet(); ++i)
      (*s)[i].Cislo = i + 1;
    return true;
  } else {
    return false;
  }
}

template <class Media>
TNString EditorMedii<Media>::Souhrn() const {
  int vse = 0;
  int64_t delkaVse = 0;
  for (int i = 0; i < Pocet(); ++i) {
    const Stopy& s = (*this->s_)[i].Stopy;
    vse += s.Pocet();
    delkaVse += delka::Celkem(s);
  }
  TNString out;
  // Without a selected medium stopy has no list, so only the total is written.
  if (const Stopy* s = stopy.Seznam())
    out = cz("Na médiu: ") + delka::PocetStop(s->Pocet()) + cz(", ") +
          delka::Text(delka::Celkem(*s)) + cz(". ");
  return out + cz("Celkem: ") + delka::PocetStop(vse) + cz(", ") + delka::Text(delkaVse) + cz(".");
}

// The header declares these two as extern, so their code is generated here; a further media type
// needs a line in both places.
template class EditorMedii<TNMediaAudioMedia>;
template class EditorMedii<TNMediaVideoMedia>;
