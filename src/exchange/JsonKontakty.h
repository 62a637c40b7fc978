// The address book in the complete export ("Kontakty"): its mark, next id, groups,
// column set and every contact with every stored field, and back. The program keeps no
// attachments in the file, so the document has none.
#pragma once

#include <QJsonObject>
#include <QString>
#include <string>

class TNKontakty;

namespace vymena {

// The object, appended as compact JSON text.
void KontaktyDoTextu(std::string& out, const TNKontakty& kontakty);

// Fills the address book from the object; false with `chyba` naming the place
// ("Kontakty.Polozky[3].Email: má být text"), and the address book then holds part of it.
bool KontaktyZJson(const QJsonObject& o, TNKontakty& kontakty, QString& chyba);

}  // namespace vymena
