// EditorMedii: the media of an audio or video record and the tracks of the selected
// medium in the record dialog: the pickers' texts, adding, deleting and moving media
// and tracks, renumbering the tracks and the totals of playing time.
//
// The track editor points into the selected medium; every operation that may move the
// media in memory (adding, deleting, moving one) points it anew.
#pragma once

#include <cstdint>

#include "editor/EditorSeznamu.h"
#include "media/TNMediaAudioMedia.h"
#include "media/TNMediaVideoMedia.h"

namespace delka {

// The length of one track in seconds (an audio track's minutes and seconds, a video
// track's minutes).
int64_t Stopy(const TNMediaAudioStopa& s);
int64_t Stopy(const TNMediaVideoStopa& s);
template <class Stopy>
int64_t Celkem(const Stopy& stopy) {
  int64_t n = 0;
  for (const auto& s : stopy)
    n += delka::Stopy(s);
  return n;
}
// "m:ss", from an hour on "h:mm:ss".
TNString Text(int64_t sekund);
// "1 stopa", "2 stopy", "5 stop".
TNString PocetStop(int n);

}  // namespace delka

template <class Stopy>
class EditorStop : public EditorSeznamu<Stopy> {
 public:
  using EditorSeznamu<Stopy>::pridej;
};

template <class Media>
class EditorMedii : public EditorSeznamu<Media> {
 public:
  using Medium = typename EditorSeznamu<Media>::Polozka;
  using Stopy = decltype(Medium::Stopy);
  using Stopa = typename EditorSeznamu<Stopy>::Polozka;
  using EditorSeznamu<Media>::Pocet;
  using EditorSeznamu<Media>::Platny;
  using EditorSeznamu<Media>::Vybrana;

  explicit EditorMedii(Dialogy& dialogy) : dialogy_(dialogy) {}

  void NastavMedia(Media* m);
  void VyberMedium(int i);
  // The picker's item of medium i: "1) CD 1 [CD]".
  TNString TextMedia(int i) const;

  // A medium "Zadejte název", "Médium č. ???", selected; the limit message at 100.
  bool PridejMedium();
  // Asks first; the medium goes with its tracks.
  bool SmazMedium();
  bool PosunMedium(int smer);

  // The tracks of the selected medium.
  EditorStop<Stopy> stopy;
  enum class Pridani { Pridana, BezMedia, Plno };
  // A track "Zadejte název" at the end of the selected medium, selected. Without a
  // medium the message asks to choose one first (the caller shows the media sheet).
  Pridani PridejStopu();
  // Numbers the selected medium's tracks 1, 2, 3, ... in their order.
  bool Precisluj();

  // "Na médiu: 3 stopy, 12:05. Celkem: 5 stop, 25:00." for the selected medium and
  // every medium of the record.
  TNString Souhrn() const;

 private:
  void obnovStopy();

  Dialogy& dialogy_;
};

extern template class EditorMedii<TNMediaAudioMedia>;
extern template class EditorMedii<TNMediaVideoMedia>;
