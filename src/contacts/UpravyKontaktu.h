// The address book's rules without widgets: storing the contact page, adding and
// storing groups, and the group filter's combo box entries. The pages call these and
// only move values between their controls and the working objects.
#pragma once

#include <vector>

#include "core/TNString.h"

struct Kontext;
class Dialogy;
class TNIndexySkupin;
class TNKontakty;
class TNSkupinyKontaktu;
struct TNKontakt;

namespace upravy_kontaktu {

// The contact page's save: the working contact becomes contact `index`, or a new
// contact at the end when the index names none. False (after its message) when the
// full name is empty or no contact can be added.
bool UlozitNovyKontakt(Kontext& k, TNKontakty& kontakty, int index);

// The identifiers of the checked groups in group order.
std::vector<int32_t> VybraneSkupiny(const TNSkupinyKontaktu& skupiny,
                                    const std::vector<bool>& zaskrtnute);

// "Přidat novou skupinu" in the group editor's working list: the new group's position,
// or -1 after the message.
int PridejSkupinu(Dialogy& d, TNSkupinyKontaktu& skupiny, const TNString& nazev);

// The group editor's save: the working groups become the groups, the address book
// starts again from all groups, and the contacts are marked changed.
void UlozSkupiny(TNKontakty& kontakty);

// Entries of the group combo box: 0 "Všechny skupiny", 1..n the groups in selection
// order, n + 1 "Nezařazené", n + 2 "Vybrané skupiny".
int PolozkaComba(const TNIndexySkupin& vyber);
void VyberPolozkuComba(TNIndexySkupin& vyber, int polozka);

}  // namespace upravy_kontaktu
