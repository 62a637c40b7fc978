/*
 * Converts the values of one catalogue entry, keyed by field name, into a prepared media record.
 * PrevedPolozku builds a short-lived Prevod for the entry; proved fills the shared fields and then
 * the book, audio or video part, and the names it fetches are remembered so that vynechane can
 * afterwards report those nothing asked for. Texts pass through the records' code page, and values
 * such as an unreadable price are gathered for the record's note. SlovnikPoli lives across entries
 * and collects omitted fields and loss messages until Dokonci hands them to the import.
 */
#include "exchange/PrevodPolozky.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/Cp1250.h"
#include "exchange/Prepis.h"
#include "exchange/PrevodHodnot.h"

namespace vymena {
namespace {

// A yes of a check field: Tellico's "true", a 1 or "Yes" of the others.
bool ano(const QString& t) {
  return t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1" ||
         t.compare(u"yes", Qt::CaseInsensitive) == 0;
}

// The whole trimmed text must be a number that fits an int; otherwise the result is `vychozi`.
int cislo(QStringView s, int vychozi) {
  bool ok = false;
  const int n = s.trimmed().toInt(&ok);
  return ok ? n : vychozi;
}

// Reads an entry's values and notes which of them had no place in the record.
class Prevod {
 public:
  // Only references are kept, so all four arguments must outlive the object. z_ is the record
  // inside p_.
  Prevod(SlovnikPoli& c, const Hodnoty& h, PripravenyZaznam& z, const std::set<QString>& vnitrni)
      : c_(c), h_(h), z_(z.zaznam), p_(z), vnitrni_(vnitrni) {}

  // Takes every value that has a place; notes go to the record's own note.
  void proved(int typ);
  const QStringList& ztraty() const { return ztraty_; }
  // Must run after proved, which fills pouzite_. videna is shared by all entries, so a field left
  // out of many of them is reported once, by its title if the dictionary knows it, else by its raw
  // name.
  void vynechane() {
    for (const auto& [nazev, hodnota] : h_) {
      if (pouzite_.count(nazev) || vnitrni_.count(nazev)) continue;
      if (c_.videna.insert(nazev).second) {
        const auto it = c_.pole.find(nazev);
        c_.vynechana.push_back(it != c_.pole.end() ? it->second.titulek : nazev);
      }
    }
  }
  std::vector<std::string> upozorneni;

 private:
  inline static const std::set<QString> kVnitrni = {QStringLiteral("id"), QStringLiteral("cover"),
                                                    QStringLiteral("loaned"),
                                                    QStringLiteral("mdate")};

  // Looking a field up also marks its name as used, which keeps it out of vynechane. The result is
  // null for a missing field and otherwise points into h_.
  const Hodnota* vezmi(const char16_t* nazev) {
    const QString n = QString::fromUtf16(nazev);
    const auto it = h_.find(n);
    if (it == h_.end()) return nullptr;
    pouzite_.insert(n);
    return &it->second;
  }
  QStringList texty(const char16_t* nazev) {
    const Hodnota* h = vezmi(nazev);
    if (!h) return {};
    QStringList out;
    for (const QString& t : h->texty) {
      if (!out.contains(t)) out << t;
    }
    return out;
  }
  QString text(const char16_t* nazev, const char16_t* spojka = u", ") {
    return texty(nazev).join(QString::fromUtf16(spojka));
  }
  // The text in the records' code page; a field that lost characters is noted by its name.
  TNString tn(const QString& s, const char* pole) {
    // DoCp1250 sets the flag only to true, so it has to start as false.
    bool ztrata = false;
    TNString out(DoCp1250(s, ztrata));
    if (ztrata && !ztraty_.contains(QString::fromUtf8(pole))) ztraty_ << QString::fromUtf8(pole);
    return out;
  }
  // The way through the code page and back leaves in these lists only characters a record can
  // store.
  std::vector<std::string> utf8(const QStringList& l, const char* pole) {
    std::vector<std::string> out;
    for (const QString& s : l)
      out.push_back(tn(s, pole).utf8());
    return out;
  }
  // An empty value leaves the field as it was, so a missing source field overwrites nothing.
  void nastav(TNString& pole, const QString& hodnota, const char* nazev) {
    if (!hodnota.isEmpty()) pole = tn(hodnota, nazev);
  }
  // A value kept in the record's note, where no field takes it as written.
  void doPoznamky(const char* popisek, const QString& hodnota) {
    // The line waits in poznamka_ until proved writes the note, because later steps may still add
    // others.
    if (hodnota.isEmpty()) return;
    poznamka_ << QString::fromUtf8(popisek) + QStringLiteral(": ") + hodnota;
  }

  // The original title; without one, Tellico's alternative titles (a table of one column),
  // where our export and Tellico's DTD put it.
  QString puvodniNazev() {
    const QString t = text(u"origtitle");
    // With an original title present, "alttitle" is not fetched and vynechane reports it. The
    // count test also guarantees that vezmi below does not return null.
    if (!t.isEmpty() || !h_.count(QStringLiteral("alttitle"))) return t;
    QStringList nazvy;
    for (const QStringList& r : vezmi(u"alttitle")->radky) {
      if (!r.value(0).isEmpty() && !nazvy.contains(r.value(0))) nazvy << r.value(0);
    }
    return nazvy.join(QStringLiteral("; "));
  }

  void spolecne(int typ);
  void kniha();
  void audio();
  void video();

  SlovnikPoli& c_;
  const Hodnoty& h_;
  TNMediaItem& z_;
  PripravenyZaznam& p_;
  // Names already taken, filled by vezmi and by the track loop in audio.
  std::set<QString> pouzite_;
  QStringList poznamka_;
  QStringList ztraty_;
  const std::set<QString>& vnitrni_;
};

void Prevod::proved(int typ) {
  // The reset comes first, and Zmeneno is set before spolecne reads "cdate", so a creation date
  // from the source changes Vytvoreno alone.
  z_.Vymaz();
  z_.Zmeneno = z_.Vytvoreno;
  z_.Typ = typ;
  // This must precede the tests below: each part's method dereferences its pointer and runs only
  // when the part exists.
  z_.VytvorCast(typ);
  spolecne(typ);
  if (z_.KnihaInfo) kniha();
  if (z_.AudioInfo) audio();
  if (z_.VideoInfo) video();
  if (!poznamka_.isEmpty()) {
    // Written last, when every part has added its lines. The note may already hold the comments,
    // so it is read back, followed by an empty line and encoded again; a "?" left by the first
    // pass does not count as a new loss.
    QString poznamka = cp1250::toQString(z_.Poznamka.view());
    if (!poznamka.isEmpty()) poznamka += QStringLiteral("\r\n\r\n");
    z_.Poznamka = tn(poznamka + poznamka_.join(QStringLiteral("\r\n")), "Poznámka");
  }
}

void Prevod::spolecne(int typ) {
  nastav(z_.Nazev, text(u"title"), "Název");
  nastav(z_.PuvodniNazev, puvodniNazev(), "Původní název");
  // Several people as Tellico shows them: "Collins, Suzanne; King, Stephen".
  const char16_t* lide = typ == 3 ? u"author" : typ == 2 ? u"director" : u"artist";
  nastav(z_.Interpret, text(lide, u"; "), "Interpret");
  const QString rok = text(typ == 3 ? u"pub_year" : u"year");
  if (!rok.isEmpty()) {
    int32_t r = 0;
    // Of several years, joined as "1998, 2005", the first is taken. A text without a number, or
    // whose first number is outside 1 to 9999, goes to the note as written.
    if (PrvniCislo(rok, r) && r >= 1 && r <= 9999) {
      z_.DatumVydani.Rok = static_cast<uint16_t>(r);
      z_.DatumVydani.Mesic = 1;
      z_.DatumVydani.Den = 1;
    } else {
      doPoznamky("Rok", rok);
    }
  }
  nastav(z_.Jazyk, text(u"language"), "Jazyk");
  QString zeme = text(u"nationality");
  // A fallback is fetched only when the preferred field is empty, here and for the plot and "upc"
  // below. If the source fills both, the second is reported as left out.
  if (zeme.isEmpty()) zeme = text(u"country");
  nastav(z_.ZemePuvodu, zeme, "Země původu");
  nastav(z_.Poznamka, TextZHtml(text(u"comments", u"\n")), "Poznámka");
  QString popis = TextZHtml(text(u"plot", u"\n"));
  if (popis.isEmpty()) popis = TextZHtml(text(u"description", u"\n"));
  nastav(z_.Popis, popis, "Popis");
  nastav(z_.Umisteni, text(u"location"), "Umístění");
  nastav(z_.Homepage, text(u"url"), "Www stránky");
  p_.kategorie = utf8(texty(u"genre"), "Kategorie");
  p_.klicovaSlova = utf8(texty(u"keyword"), "Klíčová slova");
  // The conversion runs inside the condition: on success the field is already written, on failure
  // it is untouched and the text goes to the note. The price below works the same way, so "12 EUR"
  // ends up in the note.
  if (const QString d = text(u"pur_date"); !d.isEmpty() && !CtiDatum(d, z_.DatumPorizeni))
    doPoznamky("Datum pořízení", d);
  if (const QString cena = text(u"pur_price");
      !cena.isEmpty() && !CenaVKorunach(cena, z_.PorizovaciCena))
    doPoznamky("Pořizovací cena", cena);
  if (const QString h = text(u"rating"); !h.isEmpty()) {
    const auto it = c_.pole.find(QStringLiteral("rating"));
    // The field's own maximum goes before the general one, and the floor of 1 prevents a division
    // by zero. A rating of 4 out of 5 gives 400 / 5 = 80.
    const int nejvyse = std::max(1, it != c_.pole.end() ? it->second.nejvyse : c_.nejvyseHodnoceni);
    // In 64 bits: a rating of any size the file writes stays a share of its maximum.
    const int64_t podil = int64_t{cislo(h, 0)} * 100 / nejvyse;
    // A rating above its maximum, such as 7 out of 5 with a share of 140, is held at 100.
    z_.Hodnoceni = static_cast<int>(std::clamp<int64_t>(podil, 0, 100));
  }
  if (const QString d = text(u"cdate"); !d.isEmpty()) CtiDatum(d, z_.Vytvoreno);
  QString ean = text(u"upc");
  if (ean.isEmpty()) ean = text(u"barcode");
  nastav(z_.EAN, ean, "EAN");
}

void Prevod::kniha() {
  TNMediaKniha& k = *z_.KnihaInfo;
  nastav(k.ISBN, text(u"isbn"), "ISBN");
  // A missing field leaves the mark alone; a text that ano does not accept clears it.
  if (const QString r = text(u"read"); !r.isEmpty()) z_.MamShlednuto = ano(r);
  nastav(k.Nakladatelstvi, text(u"publisher"), "Nakladatelství");
  nastav(k.JmenoPrekladatele, text(u"translator", u"; "), "Překladatel");
  nastav(k.JmenoIlustratora, text(u"illustrator", u"; "), "Ilustrátor");
  if (const QString s = text(u"pages"); !s.isEmpty() && !PrvniCislo(s, k.PocetStran))
    doPoznamky("Počet stran", s);
  if (const QString v = text(u"edition"); !v.isEmpty()) {
    // Read into a local first, so that a 0 goes to the note and not into the record.
    int32_t n = 0;
    if (PrvniCislo(v, n) && n > 0)
      k.CisloVydani = n;
    else
      doPoznamky("Vydání", v);
  }
  // Tellico's bindings (Hardback, Paperback, Trade Paperback, E-Book, Magazine, Journal)
  // and the others' names for the same.
  if (const QString v = text(u"binding"); !v.isEmpty()) {
    // Hard bindings must match whole, soft ones by a part of the name, which also takes "Trade
    // Paperback". The rest, such as "E-Book", goes to the note.
    if (v.compare(u"Hardback", Qt::CaseInsensitive) == 0 ||
        v.compare(u"Hardcover", Qt::CaseInsensitive) == 0) {
      k.Desky = 1;
    } else if (v.contains(u"Paperback", Qt::CaseInsensitive) ||
               v.contains(u"Softcover", Qt::CaseInsensitive)) {
      k.Desky = 2;
      k.Vazba = 3;
    } else {
      doPoznamky("Vazba", v);
    }
  }
}

void Prevod::audio() {
  TNMediaAudio& a = *z_.AudioInfo;
  nastav(a.Vydavatel, text(u"label"), "Vydavatel");
  const int typMedia = KodMedia(text(u"medium"));
  // Each table of tracks is a disc: "track", "track2", ... in the order of the file.
  static const QRegularExpression kStopy(QStringLiteral("^track\\d*$"));
  for (const auto& [nazev, hodnota] : h_) {
    // A track field without rows is skipped before it is marked as used, so vynechane reports it.
    if (!kStopy.match(nazev).hasMatch() || hodnota.radky.empty()) continue;
    pouzite_.insert(nazev);
    const int m = a.Media.Pridej();
    // A negative index means nothing was added and must not be used to index the list; the discs
    // and tracks read so far stay.
    if (m < 0) return;
    TNMediaAudioMedium& medium = a.Media[m];
    medium.Typ = typMedia;
    medium.Oznaceni = tn(QStringLiteral("Disk %1").arg(m + 1), "Média");
    // The columns are title, artist and length. value() gives an empty text for a missing column,
    // and a length CtiDelku refuses leaves the minutes and seconds as they were.
    for (const QStringList& r : hodnota.radky) {
      const int s = medium.Stopy.Pridej();
      if (s < 0) return;
      TNMediaAudioStopa& stopa = medium.Stopy[s];
      stopa.Cislo = s + 1;
      stopa.Nazev = tn(r.value(0), "Stopy");
      stopa.Interpret = tn(r.value(1), "Stopy");
      CtiDelku(r.value(2), stopa.DelkaMinuty, stopa.DelkaSekundy);
    }
  }
  // Without any track table a known medium type still gets a disc, which is given only that type.
  if (a.Media.Pocet() == 0 && typMedia != 0) {
    const int m = a.Media.Pridej();
    if (m >= 0) a.Media[m].Typ = typMedia;
  }
}

void Prevod::video() {
  TNMediaVideo& v = *z_.VideoInfo;
  if (const QString r = text(u"seen"); !r.isEmpty()) z_.MamShlednuto = ano(r);
  // The cast may hold rows of actor and role, plain actor names, or both; the rows are added
  // first.
  if (const Hodnota* obsazeni = vezmi(u"cast")) {
    for (const QStringList& r : obsazeni->radky) {
      const int i = v.Postavy.Pridej();
      if (i < 0) break;
      v.Postavy[i].Herec = tn(r.value(0), "Obsazení");
      v.Postavy[i].Postava = tn(r.value(1), "Obsazení");
    }
    for (const QString& herec : obsazeni->texty) {
      const int i = v.Postavy.Pridej();
      if (i >= 0) v.Postavy[i].Herec = tn(herec, "Obsazení");
    }
  }
  if (const QString d = text(u"running-time"); !d.isEmpty() && !PrvniCislo(d, v.Delka))
    doPoznamky("Délka", d);
  nastav(v.Producent, text(u"producer", u"; "), "Producent");
  nastav(v.Scenar, text(u"writer", u"; "), "Scénář");
  nastav(v.Hudba, text(u"composer", u"; "), "Hudba");
  // The distributor where the source names one (Collectorz), else the studio; a studio
  // beside a distributor goes to the note.
  const QString distributor = text(u"distributor"), studio = text(u"studio");
  nastav(v.Distributor, distributor.isEmpty() ? studio : distributor, "Distributor");
  if (!distributor.isEmpty() && !studio.isEmpty()) doPoznamky("Studio", studio);
  nastav(v.WwwStrankyIMDB, text(u"imdb"), "IMDB");
  p_.regiony = utf8(texty(u"region"), "Regiony");
  p_.zvuky = utf8(texty(u"audio-track"), "Zvuk");
  p_.titulky = utf8(texty(u"subtitle"), "Titulky");
  const QString norma = text(u"format");
  // No value gives 0; a text other than PAL or SECAM, such as "NTSC", gives 3.
  v.NormaObrazu = norma.isEmpty()                                     ? 0
                  : norma.compare(u"PAL", Qt::CaseInsensitive) == 0   ? 1
                  : norma.compare(u"SECAM", Qt::CaseInsensitive) == 0 ? 2
                                                                      : 3;
  if (const QString b = text(u"color"); !b.isEmpty()) v.Barevny = !b.contains(u"Black");
  // Picture formats: 1 4:3, 2 16:9, 3 16:10, others kept in the note.
  if (const QString f = text(u"aspect-ratio"); !f.isEmpty()) {
    const auto je = [&](std::initializer_list<const char16_t*> l) {
      return std::any_of(l.begin(), l.end(),
                         [&](const char16_t* t) { return f.contains(QString::fromUtf16(t)); });
    };
    // The first test that fits wins, so a field with both "4:3" and "16:9" gives 2. A ratio such
    // as "2.35:1" fits none and is kept in the note.
    v.FormatObrazu = je({u"16:10", u"1.6:1"}) ? 3
                     : je({u"16:9", u"1.78"}) ? 2
                     : je({u"4:3", u"1.33"})  ? 1
                                              : 0;
    if (v.FormatObrazu == 0) doPoznamky("Formát obrazu", f);
  }
  if (const QString m = text(u"medium"); !m.isEmpty()) {
    const int i = v.Media.Pridej(tn(m, "Média"));
    if (i >= 0) v.Media[i].Typ = KodMedia(m);
  }
}

}  // namespace

// Meant for one call after the last entry: each call appends everything gathered so far.
void SlovnikPoli::Dokonci(PripravenyImport& imp) const {
  for (const QString& v : vynechana)
    imp.vynechanaPole.push_back(v.toStdString());
  imp.upozorneni.insert(imp.upozorneni.end(), ztraty.begin(), ztraty.end());
}

bool PrevedPolozku(int typ, const Hodnoty& h, SlovnikPoli& slovnik, PripravenyZaznam& z,
                   const std::set<QString>& vnitrni) {
  constexpr int kKazdych = 512;  // entries between two reports
  // The counter moves only when there is a callback, a reader and a total above zero, by which the
  // next line divides. Progress is in thousandths: offset 250000 of 1000000 gives 250.
  if (slovnik.prubeh && slovnik.xml && slovnik.celkem > 0 && ++slovnik.polozek % kKazdych == 0) {
    const auto hotovo = static_cast<int>(slovnik.xml->characterOffset() * 1000 / slovnik.celkem);
    // A false from the callback means cancel. The method then returns before it touches `z`, so
    // its own false result says the record was not filled.
    slovnik.zruseno = !slovnik.prubeh(std::min(hotovo, 1000), 1000);
    if (slovnik.zruseno) return false;
  }
  Prevod prevod(slovnik, h, z, vnitrni);
  prevod.proved(typ);
  prevod.vynechane();
  // By now proved has set the title, so the message shows it as the record stores it.
  if (!prevod.ztraty().isEmpty())
    slovnik.ztraty.push_back(
        PoznamkaOZtrate("Záznam „" + z.zaznam.Nazev.utf8() + "“", prevod.ztraty()));
  return true;
}

}  // namespace vymena
