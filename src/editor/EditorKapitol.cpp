/*
 * Adds a chapter through the inherited pridej and gives it a placeholder name.
 */
#include "EditorKapitol.h"

bool EditorKapitol::Pridej() {
  TNMediaKnihaKapitola* k = pridej(dialogy_, limity::kKapitol, "kapitolu",
                                   "Maximální počet kapitol v jednom záznamu je ");
  if (!k) return false;
  k->Nazev = cz("Název kapitoly");
  return true;
}
