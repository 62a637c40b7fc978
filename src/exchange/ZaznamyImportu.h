// The records an import has prepared, packed: each kept as the bytes the database file
// stores a record in (with its names of categories, keywords and a video's lookup lists
// behind them), decoded again when it is wanted. A large file's records take about the
// room of the file instead of some three times as much as record objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "media/TNMediaItem.h"

namespace vymena {

struct PripravenyZaznam {
  TNMediaItem zaznam;  // with its part; no id, categories or keywords yet
  std::vector<std::string> kategorie;
  std::vector<std::string> klicovaSlova;
  // A video's regions, sound tracks and subtitles by name, like the categories.
  std::vector<std::string> regiony;
  std::vector<std::string> zvuky;
  std::vector<std::string> titulky;
  // A cover picture to store through the cover store (its bytes), when there is one.
  std::string obrazek;
};

class ZaznamyImportu {
 public:
  // Walks the records, each decoded as it is reached.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = PripravenyZaznam;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = PripravenyZaznam;

    Iterator(const ZaznamyImportu* zaznamy, size_t i) : zaznamy_(zaznamy), i_(i) {}
    PripravenyZaznam operator*() const { return zaznamy_->Zaznam(i_); }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator pred = *this;
      ++i_;
      return pred;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const ZaznamyImportu* zaznamy_;
    size_t i_;
  };

  size_t Pocet() const { return mista_.size(); }
  // Record i (i < Pocet()), decoded.
  PripravenyZaznam Zaznam(size_t i) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, Pocet()}; }

  void Pridej(const PripravenyZaznam& z);
  // Gives record i its cover picture (none for empty bytes).
  void NastavObrazek(size_t i, std::string data);

  // How many records of kind typ (0 to 3; other kinds count as 0), how many have a cover.
  int PocetDruhu(int typ) const { return druhy_[typ >= 0 && typ <= 3 ? typ : 0]; }
  size_t PocetObrazku() const { return obrazky_.size(); }

 private:
  struct Misto {
    uint32_t blok, od, delka;
  };
  // Appends a record's bytes (well under 4 GB: no input is read past 256 MB).
  Misto pripoj(std::string_view data);
  std::string_view bajty(const Misto& m) const;

  // The packed records one after another in blocks that never move, so that a growing
  // import does not copy all it holds.
  std::vector<std::string> bloky_;
  std::vector<Misto> mista_;
  // Records whose stored form would lose something (a text longer than a file's field
  // holds, a number past its width) are kept whole.
  std::map<size_t, TNMediaItem> cele_;
  std::map<size_t, std::string> obrazky_;
  int druhy_[4] = {0, 0, 0, 0};
};

}  // namespace vymena
