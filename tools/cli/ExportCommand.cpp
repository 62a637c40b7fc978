// export: the common fields of the records, one row (CSV) or object (JSON) per record,
// in database order. Columns carry the record's field names; dates are ISO forms,
// amounts the stored hundredths of a crown, categories and keywords their names.
#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "JsonWriter.h"
#include "core/Cp1250.h"
#include "listview/SestaveniSeznamu.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

// Where one row of values goes.
class Vystup {
 public:
  virtual ~Vystup() = default;
  virtual void cislo(int64_t v) = 0;
  virtual void priznak(bool v) = 0;
  virtual void text(const TNString& v) = 0;
  // A date or a date and time; a year 0 means none is set.
  virtual void datum(const TNDatumCas& d, bool sCasem) = 0;
  virtual void nazvy(const std::vector<const TNString*>& v) = 0;
};

// A column of the export: which field of the record it shows, and in which form.
using Cislo = int32_t TNMediaItemPole::*;
using Priznak = bool TNMediaItemPole::*;
using Text = TNString TNMediaItemPole::*;
struct Datum {
  TNDatumCas TNMediaItemPole::*pole;
  bool sCasem;
};
using Ids = std::vector<int32_t> TNMediaItemPole::*;

struct Pole {
  const char* nazev;
  std::variant<Cislo, Priznak, Text, Datum, Ids> hodnota;
};

using P = TNMediaItemPole;
const Pole kPole[] = {
    {"ID", &P::ID},
    {"Smazano", &P::Smazano},
    {"NaSeznamuPrani", &P::NaSeznamuPrani},
    {"Vytvoreno", Datum{&P::Vytvoreno, true}},
    {"Zmeneno", Datum{&P::Zmeneno, true}},
    {"Typ", &P::Typ},
    {"MamShlednuto", &P::MamShlednuto},
    {"Kod", &P::Kod},
    {"Nazev", &P::Nazev},
    {"PuvodniNazev", &P::PuvodniNazev},
    {"Interpret", &P::Interpret},
    {"DatumPorizeni", Datum{&P::DatumPorizeni, false}},
    {"PorizovaciCena", &P::PorizovaciCena},
    {"DatumVydani", Datum{&P::DatumVydani, false}},
    {"Jazyk", &P::Jazyk},
    {"ZemePuvodu", &P::ZemePuvodu},
    {"Poznamka", &P::Poznamka},
    {"Popis", &P::Popis},
    {"EAN", &P::EAN},
    {"Original", &P::Original},
    {"PovolitOdeslani", &P::PovolitOdeslani},
    {"Hodnoceni", &P::Hodnoceni},
    {"IDZaznamu", &P::IDZaznamu},
    {"Odeslano", &P::Odeslano},
    {"Kategorie", &P::Kategorie},
    {"Keywords", &P::Keywords},
    {"Pujceno", &P::Pujceno},
    {"IDPujcky", &P::IDPujcky},
    {"Pujcovne", &P::Pujcovne},
    {"Homepage", &P::Homepage},
    {"FanClubHomepage", &P::FanClubHomepage},
    {"Umisteni", &P::Umisteni},
};

// The names of the lookup entries the ids point to; ids without an entry are ignored.
std::vector<const TNString*> nazvy(const TNCiselnik& seznam, const std::vector<int32_t>& ids) {
  std::vector<const TNString*> out;
  for (int32_t id : ids) {
    const int i = seznam.IndexID(id);
    if (i >= 0) out.push_back(&seznam[i].Nazev);
  }
  return out;
}

void zapis(const Pole& p, const TNMediaList& db, const TNMediaItem& z, Vystup& v) {
  std::visit(
      [&](const auto& pole) {
        using T = std::decay_t<decltype(pole)>;
        if constexpr (std::is_same_v<T, Cislo>) {
          v.cislo(z.*pole);
        } else if constexpr (std::is_same_v<T, Priznak>) {
          v.priznak(z.*pole);
        } else if constexpr (std::is_same_v<T, Text>) {
          v.text(z.*pole);
        } else if constexpr (std::is_same_v<T, Datum>) {
          v.datum(z.*pole.pole, pole.sCasem);
        } else {
          const bool kategorie = pole == &P::Kategorie;
          v.nazvy(nazvy(kategorie ? static_cast<const TNCiselnik&>(db.SeznamKategorii)
                                  : db.SeznamKlicovychSlov,
                        z.*pole));
        }
      },
      p.hodnota);
}

std::string datumText(const TNDatumCas& d, bool sCasem) {
  char b[48];
  if (sCasem) {
    std::snprintf(b, sizeof b, "%04u-%02u-%02u %02u:%02u:%02u", d.Rok, d.Mesic, d.Den, d.Hodina,
                  d.Minuta, d.Sekunda);
  } else {
    std::snprintf(b, sizeof b, "%04u-%02u-%02u", d.Rok, d.Mesic, d.Den);
  }
  return b;
}

// RFC 4180: fields separated by commas, rows ended by CRLF, a field that holds a comma,
// a quote or a line break quoted with its quotes doubled.
class Csv : public Vystup {
 public:
  ~Csv() override { flush(); }
  void hlavicka() {
    for (const Pole& p : kPole)
      pole(p.nazev);
    konecRadku();
  }
  void cislo(int64_t v) override { pole(std::to_string(v)); }
  void priznak(bool v) override { pole(v ? "1" : "0"); }
  void text(const TNString& v) override { pole(cp1250::toUtf8(v.view())); }
  void datum(const TNDatumCas& d, bool sCasem) override {
    pole(d.Rok == 0 ? std::string() : datumText(d, sCasem));
  }
  void nazvy(const std::vector<const TNString*>& v) override {
    std::string s;
    for (const TNString* n : v)
      s += (s.empty() ? "" : "; ") + cp1250::toUtf8(n->view());
    pole(s);
  }
  void konecRadku() {
    out_ += "\r\n";
    prvni_ = true;
    if (out_.size() >= (1u << 20)) flush();
  }
  void flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    std::fflush(stdout);
    out_.clear();
  }

 private:
  void pole(const std::string& s) {
    if (!prvni_) out_ += ',';
    prvni_ = false;
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
      appendClean(s);
      return;
    }
    out_ += '"';
    for (char c : s) {
      if (c == '"') out_ += '"';
      if (c != '\0') out_ += c;
    }
    out_ += '"';
  }
  // A zero byte has no place in a text file: it is left out.
  void appendClean(const std::string& s) {
    for (char c : s) {
      if (c != '\0') out_ += c;
    }
  }

  std::string out_;
  bool prvni_ = true;
};

class Json : public Vystup {
 public:
  explicit Json(JsonWriter& w) : w_(w) {}
  void cislo(int64_t v) override { w_.number(v); }
  void priznak(bool v) override { w_.boolean(v); }
  void text(const TNString& v) override { w_.text(v); }
  void datum(const TNDatumCas& d, bool sCasem) override {
    if (d.Rok == 0)
      w_.null();
    else
      w_.utf8(datumText(d, sCasem));
  }
  void nazvy(const std::vector<const TNString*>& v) override {
    w_.beginArray();
    for (const TNString* n : v)
      w_.text(*n);
    w_.endArray();
  }

 private:
  JsonWriter& w_;
};

// zalozka -1: every record.
bool patriDoVyberu(const TNMediaList& db, int i, int zalozka,
                   const std::optional<std::string>& druh) {
  if (zalozka >= 0 && !seznam::PatriDoZalozky(db, i, zalozka)) return false;
  if (!druh) return true;
  const int typ = *druh == "audio" ? 1 : *druh == "video" ? 2 : 3;
  return db[i].Typ == typ;
}

}  // namespace

int Export(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "format", "tab", "type"}, {});
  a.expectPositional(1);
  const std::optional<std::string> format = a.choice("format", {"csv", "json"});
  if (!format) throw UsageError{"Chybí volba --format csv|json."};
  const int tab = static_cast<int>(a.integer("tab", 0, 3).value_or(-1));
  const std::optional<std::string> druh = a.choice("type", {"audio", "video", "kniha"});
  if (!env.OtevriDatabazi(Cesta(a.positional()[0]), Heslo(a.value("heslo")))) return kOdmitnuto;

  const TNMediaList& db = env.db();
  if (*format == "csv") {
    Csv csv;
    csv.hlavicka();
    for (int i = 0; i < db.Pocet(); ++i) {
      if (!patriDoVyberu(db, i, tab, druh)) continue;
      for (const Pole& p : kPole)
        zapis(p, db, db[i], csv);
      csv.konecRadku();
    }
    return kUspech;
  }
  JsonWriter w(stdout);
  Json json(w);
  w.beginArray();
  for (int i = 0; i < db.Pocet(); ++i) {
    if (!patriDoVyberu(db, i, tab, druh)) continue;
    w.beginObject();
    for (const Pole& p : kPole) {
      w.key(p.nazev);
      zapis(p, db, db[i], json);
    }
    w.endObject();
  }
  w.endArray();
  w.finish();
  return kUspech;
}

}  // namespace cli
