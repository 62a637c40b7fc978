/*
 * Keeps the entries in the order they were added and addresses them by position, so after Odeber
 * or Vymaz an index obtained earlier can name another entry or none, which Odeber and Polozka
 * answer with false or nothing when it is out of range.
 */
#include "TNFrontaInformaci.h"

#include <QDateTime>

int TNFrontaInformaci::Pridej(const TNString& nadpis, const TNString& napoveda, bool unikatni,
                              int32_t parametr, int32_t typ, int64_t cas) {
  std::lock_guard lock(zamek_);
  if (unikatni) {
    for (size_t i = 0; i < polozky_.size(); ++i) {
      if (polozky_[i].Typ == typ) return static_cast<int>(i);
    }
  }
  if (cas < 0) cas = QDateTime::currentSecsSinceEpoch();
  polozky_.push_back({typ, parametr, nadpis, napoveda, cas});
  return static_cast<int>(polozky_.size()) - 1;
}

bool TNFrontaInformaci::Odeber(int index) {
  std::lock_guard lock(zamek_);
  if (index < 0 || index >= static_cast<int>(polozky_.size())) return false;
  polozky_.erase(polozky_.begin() + index);
  return true;
}

void TNFrontaInformaci::Vymaz() {
  std::lock_guard lock(zamek_);
  polozky_.clear();
}

int TNFrontaInformaci::Pocet() const {
  std::lock_guard lock(zamek_);
  return static_cast<int>(polozky_.size());
}

std::optional<TNInformace> TNFrontaInformaci::Polozka(int index) const {
  std::lock_guard lock(zamek_);
  if (index < 0 || index >= static_cast<int>(polozky_.size())) return std::nullopt;
  // Returns a copy, so the caller can read the entry after the lock is released.
  return polozky_[static_cast<size_t>(index)];
}

int TNFrontaInformaci::Nejnovejsi() const {
  std::lock_guard lock(zamek_);
  int nej = -1;
  for (size_t i = 0; i < polozky_.size(); ++i) {
    // Only a later time replaces the candidate: for the times 5, 9, 9 the result is index 1.
    if (nej < 0 || polozky_[i].Cas > polozky_[static_cast<size_t>(nej)].Cas)
      nej = static_cast<int>(i);
  }
  return nej;
}
