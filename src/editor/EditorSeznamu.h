// EditorSeznamu: the selection in one list of the working record (cast, media, tracks,
// chapters, covers) and the operations every such editor shares: keeping the selection
// within the list, deleting the selected item and moving it one place up or down. The
// list itself belongs to the working record; the editor only points at it, so closing
// the record dialog without saving drops every change.
#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Dialogy.h"
#include "editor/LimityZaznamu.h"

namespace seznam {

// A selection kept within a list of n items: below 0 becomes the first, beyond the end
// the last; -1 for an empty list.
inline int Omez(int vyber, int pocet) {
  return pocet <= 0 ? -1 : std::clamp(vyber, 0, pocet - 1);
}

}  // namespace seznam

template <class S>
class EditorSeznamu {
 public:
  using Polozka = std::remove_cvref_t<decltype(std::declval<S&>()[0])>;

  // The list to edit (nullptr: none); the selection is kept within it.
  void Nastav(S* s) {
    s_ = s;
    Omez();
  }
  S* Seznam() const { return s_; }
  int Pocet() const { return s_ ? s_->Pocet() : 0; }

  int Vybrany() const { return vyber_; }
  // The selection as the list control has it; it may be outside the list.
  void Vyber(int i) { vyber_ = i; }
  void Omez() { vyber_ = seznam::Omez(vyber_, Pocet()); }
  bool Platny() const { return vyber_ >= 0 && vyber_ < Pocet(); }
  Polozka* Vybrana() { return Platny() ? &(*s_)[vyber_] : nullptr; }

  bool MuzeVys() const { return Platny() && vyber_ > 0; }
  bool MuzeNiz() const { return Platny() && vyber_ < Pocet() - 1; }

  // Exchanges the selected item with its neighbour (smer -1 up, +1 down); the selection
  // follows it. False at the ends and without a selection.
  bool Posun(int smer) {
    if (!(smer < 0 ? MuzeVys() : MuzeNiz())) return false;
    const int j = vyber_ + (smer < 0 ? -1 : 1);
    s_->Prohod(vyber_, j);
    vyber_ = j;
    return true;
  }

  // Removes the selected item; the following one takes the selection, or the new last.
  bool Smaz() {
    if (!Platny()) return false;
    s_->Smaz(vyber_);
    Omez();
    return true;
  }

 protected:
  // Appends an item when the list is below its limit (otherwise the limit message);
  // the new item is selected. False when nothing was added.
  Polozka* pridej(Dialogy& dialogy, int limit, std::string_view co, std::string_view veta) {
    if (!s_) return nullptr;
    if (Pocet() >= limit) {
      limity::ZpravaPlno(dialogy, co, veta, limit);
      return nullptr;
    }
    const int i = s_->Pridej();
    if (i < 0) return nullptr;
    vyber_ = i;
    return &(*s_)[i];
  }

  S* s_ = nullptr;
  int vyber_ = -1;
};
