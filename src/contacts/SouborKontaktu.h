// The commands of the menu "Kontakty" > "Soubor kontaktů", free of widgets: the menu
// items of the main window call them.
#pragma once

struct Kontext;
class TNKontakty;

namespace soubor_kontaktu {

// Asks whether to save changed contacts; false when the user cancelled (or the save
// the user asked for failed).
bool UlozitZmeny(Kontext& k, TNKontakty& kontakty);
void Novy(Kontext& k, TNKontakty& kontakty);
void Otevrit(Kontext& k, TNKontakty& kontakty);
bool Ulozit(Kontext& k, TNKontakty& kontakty);
bool UlozitJako(Kontext& k, TNKontakty& kontakty);
void Cesta(Kontext& k);

}  // namespace soubor_kontaktu
