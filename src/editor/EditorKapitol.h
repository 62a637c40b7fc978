// EditorKapitol: the chapters of a book in the record dialog: adding, deleting and
// moving chapters.
#pragma once

#include "editor/EditorSeznamu.h"
#include "media/TNMediaKnihaKapitoly.h"

class EditorKapitol : public EditorSeznamu<TNMediaKnihaKapitoly> {
 public:
  explicit EditorKapitol(Dialogy& dialogy) : dialogy_(dialogy) {}

  // A chapter "Název kapitoly", selected; the limit message at 500 chapters.
  bool Pridej();

 private:
  Dialogy& dialogy_;
};
