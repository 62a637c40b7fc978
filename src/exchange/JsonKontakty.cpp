/*
 * Turns an address book into a JSON object as text and fills an address book from such an object.
 * Key tables shared by both directions cover the single values of groups and contacts, while a
 * contact's four arrays are written and read by hand next to them. Reading empties the address
 * book first, checks the outer frame and the number of contacts, and then fills groups and
 * contacts by index. The first damage ends the reading with its place in the message, and the
 * address book then holds only what was read up to there.
 */
#include "exchange/JsonKontakty.h"

#include <QJsonArray>

#include "contacts/TNKontakty.h"
#include "exchange/JsonPole.h"

namespace vymena {
namespace {

using json_pole::Klic;
using json_pole::Pole;
using json_pole::Zavri;
using D = json_pole::Druh;

using G = TNSkupinaKontaktu;
// The keys are part of the document format, and the same rows serve KontaktyDoTextu and
// KontaktyZJson, so a change here affects both.
const Pole<G> kSkupina[] = {
    {"ID", &G::ID, D::I32},
    {"Barva", &G::Barva, D::I32},
    {"Nazev", &G::Nazev, D::Text8},
    {"Popis", &G::Popis, D::Text16},
};

using K = TNKontakt;
// Holds only the members with a single value; Skupiny and the three Rezerva arrays are handled in
// kontakt and ctiKontakt, and a new array has to be added to both. The Rezerva and Pomocne members
// travel like the others, so a restore gives them back unchanged.
const Pole<K> kKontakt[] = {
    {"ID", &K::ID, D::I32},
    {"CeleJmeno", &K::CeleJmeno, D::Text16},
    {"RezervaText", &K::RezervaText, D::Text8},
    {"RezervaPriznak", &K::RezervaPriznak},
    {"Pohlavi", &K::Pohlavi},
    {"DatumNarozeni", &K::DatumNarozeni, D::Datum},
    {"Upozornovat", &K::Upozornovat},
    {"Rezerva1", &K::Rezerva1},
    {"MobilniTelefon", &K::MobilniTelefon, D::Text8},
    {"Rezerva2", &K::Rezerva2},
    {"Rezerva3", &K::Rezerva3},
    {"MobilniTelefon2", &K::MobilniTelefon2, D::Text8},
    {"Rezerva4", &K::Rezerva4},
    {"Rezerva5", &K::Rezerva5},
    {"MobilniTelefon3", &K::MobilniTelefon3, D::Text8},
    {"Rezerva6", &K::Rezerva6},
    {"Email", &K::Email, D::Text8},
    {"Email2", &K::Email2, D::Text8},
    {"MobilniEmail", &K::MobilniEmail, D::Text8},
    {"Internet", &K::Internet, D::Text16},
    {"ICQ", &K::ICQ, D::Text8},
    {"Skype", &K::Skype, D::Text8},
    {"KrestniJmeno", &K::KrestniJmeno, D::Text8},
    {"DruheJmeno", &K::DruheJmeno, D::Text8},
    {"Prijmeni", &K::Prijmeni, D::Text8},
    {"TitulyPred", &K::TitulyPred, D::Text8},
    {"TitulyZa", &K::TitulyZa, D::Text8},
    {"Ulice", &K::Ulice, D::Text8},
    {"PSC", &K::PSC, D::Text8},
    {"Obec", &K::Obec, D::Text8},
    {"Okres", &K::Okres, D::Text8},
    {"Kraj", &K::Kraj, D::Text8},
    {"Stat", &K::Stat, D::Text8},
    {"PevnaLinka", &K::PevnaLinka, D::Text8},
    {"Firma", &K::Firma, D::Text8},
    {"Pozice", &K::Pozice, D::Text8},
    {"Obor", &K::Obor, D::Text8},
    {"TelefonFirmy", &K::TelefonFirmy, D::Text8},
    {"InternetFirmy", &K::InternetFirmy, D::Text16},
    {"CisloPrukazu", &K::CisloPrukazu, D::Text8},
    {"BankovniSpojeni", &K::BankovniSpojeni, D::Text8},
    {"Pomocne1", &K::Pomocne1, D::Text8},
    {"Pomocne2", &K::Pomocne2, D::Text8},
    {"Pomocne3", &K::Pomocne3, D::Text8},
    {"Poznamka", &K::Poznamka, D::Text16},
};

// The table's members come first, then the arrays. The object ends with a comma, which the next
// contact or the list's closing bracket relies on.
void kontakt(std::string& out, const TNKontakt& k) {
  out += '{';
  json_pole::Zapis<K>(out, k, kKontakt);
  Klic(out, "Skupiny");
  out += '[';
  for (int32_t id : k.Skupiny)
    json_pole::Cislo(out, id, D::I32);
  Zavri(out, ']');
  Klic(out, "RezervaBajty");
  out += '[';
  // Written by hand with the comma after each value, the same form the json_pole writers leave for
  // Zavri.
  for (bool b : k.RezervaBajty)
    out += b ? "true," : "false,";
  Zavri(out, ']');
  Klic(out, "RezervaCisla");
  out += '[';
  for (int32_t n : k.RezervaCisla)
    json_pole::Cislo(out, n, D::I32);
  Zavri(out, ']');
  Klic(out, "RezervaTexty");
  out += '[';
  for (const TNString& t : k.RezervaTexty)
    json_pole::Text(out, t, D::Text32);
  Zavri(out, ']');
  Zavri(out, '}');
}

// An array of exactly `n` values, each read by `cti` at its place.
template <class F>
bool ctiPevne(json_pole::Cteni& c, const QJsonObject& o, const char* klic, const QString& kde,
              qsizetype n, F cti) {
  // The length is checked before any value is read because the callbacks use the index directly on
  // arrays of fixed size. With n = 4 they see 0 to 3, and an array of five is refused whole.
  QJsonArray a;
  if (!json_pole::CtiPole(c, o, klic, kde, a)) return false;
  if (a.size() != n) {
    // The text knows just the two lengths in use, 4 and 3; an array of another length needs its
    // own wording here.
    return c.chybi(json_pole::Misto(kde, klic), n == 4 ? "má mít 4 hodnoty" : "má mít 3 hodnoty");
  }
  for (qsizetype i = 0; i < n; ++i) {
    if (!cti(a[i], json_pole::Misto(kde, klic, i), static_cast<size_t>(i))) return false;
  }
  return true;
}

// Fills the contact in place and stops at the first failure, so a refused contact stays half read.
bool ctiKontakt(json_pole::Cteni& c, const QJsonObject& o, TNKontakt& k, const QString& kde) {
  QJsonArray skupiny;
  if (!json_pole::Cti<K>(c, o, k, kKontakt, kde) ||
      !json_pole::CtiPole(c, o, "Skupiny", kde, skupiny))
    return false;
  // Group ids are appended, so ids already in the contact would otherwise stay in front of the
  // document's. They can be of any number and are not compared with the groups read before.
  k.Skupiny.clear();
  for (qsizetype i = 0; i < skupiny.size(); ++i) {
    int32_t id = 0;
    if (!json_pole::CtiCislo(c, skupiny[i], json_pole::Misto(kde, "Skupiny", i), D::I32, id))
      return false;
    k.Skupiny.push_back(id);
  }
  return ctiPevne(c, o, "RezervaBajty", kde, 4,
                  [&](const QJsonValue& v, const QString& m, size_t i) {
                    // toBool gives false for a value of another type, so the type is tested
                    // separately on the next line; a 1 is refused and not taken for true.
                    k.RezervaBajty[i] = v.toBool();
                    return v.isBool() || c.chybi(m, "má být true nebo false");
                  }) &&
         ctiPevne(c, o, "RezervaCisla", kde, 3,
                  [&](const QJsonValue& v, const QString& m, size_t i) {
                    return json_pole::CtiCislo(c, v, m, D::I32, k.RezervaCisla[i]);
                  }) &&
         ctiPevne(c, o, "RezervaTexty", kde, 3,
                  [&](const QJsonValue& v, const QString& m, size_t i) {
                    return json_pole::CtiText(c, v, m, D::Text32, k.RezervaTexty[i]);
                  });
}

}  // namespace

// Appends the bare object without its key and without a comma after it; UplnyExportJson adds both.
void KontaktyDoTextu(std::string& out, const TNKontakty& kontakty) {
  out += '{';
  Klic(out, "Znacka");
  json_pole::Text(out, kontakty.Znacka, D::Text8);
  Klic(out, "DalsiID");
  json_pole::Cislo(out, kontakty.DalsiID, D::I32);
  Klic(out, "Skupiny");
  out += '[';
  for (int i = 0; i < kontakty.Skupiny.Pocet(); ++i)
    json_pole::Objekt<G>(out, kontakty.Skupiny[i], kSkupina);
  Zavri(out, ']');
  Klic(out, "Sloupce");
  json_pole::SadaSloupcu(out, kontakty.Sloupce);
  Klic(out, "Polozky");
  out += '[';
  for (int i = 0; i < kontakty.Pocet(); ++i)
    kontakt(out, kontakty[i]);
  Zavri(out, ']');
  Zavri(out, '}');
  out.pop_back();  // the comma after the object
}

bool KontaktyZJson(const QJsonObject& o, TNKontakty& kontakty, QString& chyba) {
  json_pole::Cteni c{chyba};
  const QString kde = QStringLiteral("Kontakty.");
  QJsonArray skupiny, polozky;
  QJsonObject sloupce;
  // Done before the first check, so even an object refused at once leaves the address book empty.
  // ObnovZJson passes one only when its caller wants the contacts.
  kontakty.Vymaz();
  if (!json_pole::CtiText(c, o.value(QLatin1String("Znacka")), kde + QLatin1String("Znacka"),
                          D::Text8, kontakty.Znacka) ||
      !json_pole::CtiCislo(c, o.value(QLatin1String("DalsiID")), kde + QLatin1String("DalsiID"),
                           D::I32, kontakty.DalsiID) ||
      !json_pole::CtiPole(c, o, "Skupiny", kde, skupiny) ||
      !json_pole::CtiObjekt(c, o, "Sloupce", kde, sloupce) ||
      !json_pole::CtiSaduSloupcu(c, sloupce, kde + QLatin1String("Sloupce"), kontakty.Sloupce) ||
      !json_pole::CtiPole(c, o, "Polozky", kde, polozky))
    return false;
  // Tested before the list is sized, so an oversized document reserves nothing. The number in the
  // message is written out and has to follow kKapacita.
  if (polozky.size() > TNKontakty::kKapacita)
    return c.chybi(kde + QLatin1String("Polozky"), "adresář pojme nejvýše 5000 kontaktů");
  // The groups get their final count first and are then read straight into their slots, so a
  // failure leaves the full count with the later slots unread.
  kontakty.Skupiny.ZmenPocet(static_cast<int>(skupiny.size()));
  for (qsizetype i = 0; i < skupiny.size(); ++i) {
    const QString m = json_pole::Misto(kde, "Skupiny", i);
    if (!skupiny[i].isObject()) return c.chybi(m, "má být objekt");
    if (!json_pole::Cti<G>(c, skupiny[i].toObject(), kontakty.Skupiny[static_cast<int>(i)],
                           kSkupina, m + QLatin1Char('.')))
      return false;
  }
  kontakty.ZmenPocet(static_cast<int>(polozky.size()));
  for (qsizetype i = 0; i < polozky.size(); ++i) {
    // The place grows with each level, so a wrong value in the third contact is reported as
    // "Kontakty.Polozky[2].Email", counting from 0.
    const QString m = json_pole::Misto(kde, "Polozky", i);
    if (!polozky[i].isObject()) return c.chybi(m, "má být objekt");
    if (!ctiKontakt(c, polozky[i].toObject(), kontakty[static_cast<int>(i)], m + QLatin1Char('.')))
      return false;
  }
  return true;
}

}  // namespace vymena
