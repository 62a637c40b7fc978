// EditorPostav: the cast list of a film in the record dialog: adding, deleting, moving
// and sorting members, and the second line the list shows for a member.
#pragma once

#include "editor/EditorSeznamu.h"
#include "media/TNMediaVideoPostavy.h"

class EditorPostav : public EditorSeznamu<TNMediaVideoPostavy> {
 public:
  explicit EditorPostav(Dialogy& dialogy) : dialogy_(dialogy) {}

  // A member "Zadejte jméno", selected; the limit message at 500 members.
  bool Pridej();
  // Sorts by actor (TNMediaVideoPostavy::kPodleHerce) or character; the first member is
  // selected then. Nothing with fewer than two members.
  bool Serad(int druh);
  bool MuzeRadit() const { return Pocet() >= 2; }

  // The role name, ", " and "Hlavní role" when the main-role flag is set as well.
  static TNString DruhyRadek(const TNMediaVideoPostava& p);

 private:
  Dialogy& dialogy_;
};
