// The contacts file in file order: the sort by name that follows opening is not applied.
#include "DumpKinds.h"
#include "Messages.h"
#include "contacts/TNKontakt.h"
#include "contacts/TNKontakty.h"
#include "contacts/TNSkupinyKontaktu.h"
#include "core/Binary.h"
#include "core/TNCommon.h"
#include "core/TNDatumCas.h"
#include "listview/TNSloupce.h"

namespace cli::dump {
namespace {

// The whole contents of one contacts file, held between nacti, which fills it, and zapis, which
// prints it.
struct Soubor {
  int idAplikace = 0;
  TNString znacka;
  TNSkupinyKontaktu skupiny;
  int32_t dalsiID = 0;
  std::optional<int> verzeSloupcu;
  TNSloupce sloupce;
  int32_t prilohy = 0;
  int32_t delkaPrilohy = 0;
  std::vector<TNKontakt> kontakty;
};

// Reads the parts in their stored order and stops at the first one that fails. The structure may
// then be partly filled and must not be printed. The number of contacts comes early, before the
// groups, though the contacts themselves are last.
bool nacti(ByteReader& in, Soubor& s) {
  int32_t pocet = 0;
  if (!s.znacka.Nacti(in, true, 8, true) || !in.u32(pocet) || !s.skupiny.Nacti(in) ||
      !in.u32(s.dalsiID)) {
    return false;
  }
  // The version has to be noted before the column set is read, because that moves the reader past
  // it.
  s.verzeSloupcu = VerzeNaPozici(in);
  if (!s.sloupce.Nacti(in) || !in.u32(s.prilohy) || !in.u32(s.delkaPrilohy)) return false;
  // Attachment bytes follow every contact only when Prilohy is set.
  if (s.prilohy > 0 && s.delkaPrilohy < 0) return false;
  // With Prilohy 1 and DelkaPrilohy 16, each contact is followed by 16 extra bytes; with Prilohy 0
  // there are none, whatever the length says.
  const size_t navic = s.prilohy > 0 ? static_cast<size_t>(s.delkaPrilohy) : 0;
  // The count comes from the file, so it is compared with the remaining bytes, using the least a
  // contact can take, before memory is set aside for that many contacts.
  if (!in.fits(pocet, TNKontakt::MinDelka() + navic)) return false;
  s.kontakty.resize(static_cast<size_t>(pocet));
  for (TNKontakt& k : s.kontakty) {
    // Attachment bytes are stepped over, not dumped; without the skip the next contact would be
    // read from the wrong place.
    if (!k.Nacti(in) || !in.skip(navic)) return false;
  }
  return true;
}

// Writes one contact as an object, including the reserve fields, so that nothing read into them is
// hidden from the reader of the dump.
void kontakt(JsonWriter& w, const TNKontakt& k) {
  w.beginObject();
  w.key("ID").number(k.ID);
  w.key("Skupiny").numbers(k.Skupiny);
  w.key("CeleJmeno").text(k.CeleJmeno);
  w.key("RezervaText").text(k.RezervaText);
  w.key("RezervaPriznak").boolean(k.RezervaPriznak);
  w.key("Pohlavi").number(k.Pohlavi);
  w.key("DatumNarozeni");
  Datum(w, k.DatumNarozeni);
  w.key("Upozornovat").boolean(k.Upozornovat);
  w.key("Rezerva1").number(k.Rezerva1);
  w.key("MobilniTelefon").text(k.MobilniTelefon);
  w.key("Rezerva2").number(k.Rezerva2);
  w.key("Rezerva3").number(k.Rezerva3);
  w.key("MobilniTelefon2").text(k.MobilniTelefon2);
  w.key("Rezerva4").number(k.Rezerva4);
  w.key("Rezerva5").number(k.Rezerva5);
  w.key("MobilniTelefon3").text(k.MobilniTelefon3);
  w.key("Rezerva6").number(k.Rezerva6);
  // Pairs each key with a pointer to the text in the contact, so no text is copied. The order of
  // the rows is the order of the keys in the output.
  const std::pair<const char*, const TNString*> texty[] = {
      {"Email", &k.Email},
      {"Email2", &k.Email2},
      {"MobilniEmail", &k.MobilniEmail},
      {"Internet", &k.Internet},
      {"ICQ", &k.ICQ},
      {"Skype", &k.Skype},
      {"KrestniJmeno", &k.KrestniJmeno},
      {"DruheJmeno", &k.DruheJmeno},
      {"Prijmeni", &k.Prijmeni},
      {"TitulyPred", &k.TitulyPred},
      {"TitulyZa", &k.TitulyZa},
      {"Ulice", &k.Ulice},
      {"PSC", &k.PSC},
      {"Obec", &k.Obec},
      {"Okres", &k.Okres},
      {"Kraj", &k.Kraj},
      {"Stat", &k.Stat},
      {"PevnaLinka", &k.PevnaLinka},
      {"Firma", &k.Firma},
      {"Pozice", &k.Pozice},
      {"Obor", &k.Obor},
      {"TelefonFirmy", &k.TelefonFirmy},
      {"InternetFirmy", &k.InternetFirmy},
      {"CisloPrukazu", &k.CisloPrukazu},
      {"BankovniSpojeni", &k.BankovniSpojeni},
      {"Pomocne1", &k.Pomocne1},
      {"Pomocne2", &k.Pomocne2},
      {"Pomocne3", &k.Pomocne3},
      {"Poznamka", &k.Poznamka},
  };
  for (const auto& [klic, hodnota] : texty)
    w.key(klic).text(*hodnota);
  w.key("RezervaBajty").beginArray();
  for (bool b : k.RezervaBajty)
    w.boolean(b);
  w.endArray();
  // The values are copied through their iterators into a temporary list for the call.
  w.key("RezervaCisla").numbers({k.RezervaCisla.begin(), k.RezervaCisla.end()});
  w.key("RezervaTexty").beginArray();
  for (const TNString& t : k.RezervaTexty)
    w.text(t);
  w.endArray();
  w.endObject();
}

// Takes its values from the filled structure and reads nothing from the file, so a damaged file
// cannot interrupt the document halfway.
void zapis(JsonWriter& w, const Soubor& s) {
  w.beginObject();
  w.key("format").utf8("kontakty");
  // The constant is right because Kontakty lets only version 1 through.
  w.key("version").number(1);
  w.key("IDAplikace").number(s.idAplikace);
  w.key("Znacka").text(s.znacka);
  w.key("Skupiny").beginArray();
  for (int i = 0; i < s.skupiny.Pocet(); ++i) {
    const TNSkupinaKontaktu& g = s.skupiny[i];
    w.beginObject();
    w.key("ID").number(g.ID);
    w.key("Barva").number(g.Barva);
    w.key("Nazev").text(g.Nazev);
    w.key("Popis").text(g.Popis);
    w.endObject();
  }
  w.endArray();
  w.key("DalsiID").number(s.dalsiID);
  w.key("Sloupce");
  // The version noted during reading decides whether the column ids are shown or null.
  Sloupce(w, s.sloupce, s.verzeSloupcu);
  w.key("Prilohy").number(s.prilohy);
  w.key("DelkaPrilohy").number(s.delkaPrilohy);
  w.key("Kontakty").beginArray();
  for (const TNKontakt& k : s.kontakty)
    kontakt(w, k);
  w.endArray();
  w.endObject();
  // Comes last, once the outermost object is closed.
  w.finish();
}

}  // namespace

// Reads everything first and writes afterwards, so a refused file produces no JSON from here, only
// the message.
Odmitnuti Kontakty(const Vstup& vstup, JsonWriter& w) {
  ByteReader in(vstup.data);
  Soubor s;
  // The header must be read first: it moves the reader to the contents, and nacti runs only if the
  // version is 1. A wrong header and damaged contents give the same message.
  if (TNCommon::NactiHlavicku(in, TNKontakty::kHlavicka, &s.idAplikace) != 1 || !nacti(in, s))
    return messages::ContactsInvalid(vstup.cesta);
  zapis(w, s);
  return std::nullopt;
}

}  // namespace cli::dump
