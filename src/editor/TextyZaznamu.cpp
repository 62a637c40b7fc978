/*
 * Keeps one row of texts per record type; the rows are positional, so their order must follow the
 * type numbers and the strings the fields of TextyZaznamu.
 */
#include "TextyZaznamu.h"

namespace {

const TextyZaznamu kTexty[] = {
    {"Přidat nový audio záznam", "Upravit Audio záznam", "AUDIO",
     "Interpret: ", "Vyhledat interpreta...", "Vyhledat interpreta na internetu Googlem",
     "Poslech:", "Mám poslechnuto", "Interpret není vyplněn!"},
    {"Přidat nový video záznam", "Upravit Video záznam", "VIDEO", "Režie: ", "Vyhledat režiséra...",
     "Vyhledat režiséra na internetu Googlem", "Shlédnutí:", "Mám shlédnuto",
     "Režisér není vyplněn!"},
    {"Přidat novou knihu", "Upravit záznam Kniha", "KNIHA", "Autor: ", "Vyhledat autora...",
     "Vyhledat autora na internetu Googlem", "Přečtení:", "Mám přečteno", "Autor není vyplněn!"},
};

}  // namespace

const TextyZaznamu& TextyTypu(int typ) {
  // Type 2 reads row 1; 0 or 7 falls back to row 0, so the index stays inside the table.
  return kTexty[typ >= 1 && typ <= 3 ? typ - 1 : 0];
}
