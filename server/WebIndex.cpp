/*
 * Turns a record's JSON into the row the web list reads, and folds stored texts and search words
 * into the same form. rowOf is lenient: a missing or mistyped member leaves its field empty or
 * zero, and only data that is not a JSON object gives no row. Both fold and words go through
 * folded, so after a change there the rows already stored no longer match new searches until they
 * are rebuilt.
 */
#include "WebIndex.h"

#include <QString>
#include <algorithm>

#include "Json.h"

namespace webindex {
namespace {

QString folded(std::string_view utf8) {
  // Form KD splits an accented letter into its base and marks, which the loop then drops: "Kůň"
  // becomes "kun".
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                        .normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(s.size());
  for (const QChar c : s) {
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  }
  return out.toCaseFolded();
}

std::string textOf(const JsonValue& o, const char* name) {
  const JsonValue* v = o.member(name);
  return v != nullptr && v->isString() ? v->text() : std::string();
}

}  // namespace

std::string fold(std::string_view utf8) {
  return folded(utf8).toStdString();
}

std::vector<std::string> words(std::string_view utf8, size_t max) {
  std::vector<std::string> out;
  const QString s = folded(utf8);
  QString word;
  // Runs one step past the end so that a word reaching the end of the text is stored too.
  for (qsizetype i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i].isLetterOrNumber()) {
      word += s[i];
      continue;
    }
    if (!word.isEmpty() && out.size() < max) out.push_back(word.toStdString());
    word.clear();
  }
  return out;
}

bool isSha256(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<WebRow> rowOf(const std::string& id, const std::string& data) {
  const std::optional<JsonValue> v = JsonValue::parse(data);
  if (!v || !v->isObject()) return std::nullopt;
  WebRow r;
  r.id = id;
  if (const JsonValue* t = v->member("Typ"))
    r.typ = static_cast<int>(t->integer(0, 65535).value_or(0));
  r.nazev = textOf(*v, "Nazev");
  r.puvodni = textOf(*v, "PuvodniNazev");
  r.interpret = textOf(*v, "Interpret");
  const std::string vydani = textOf(*v, "DatumVydani");
  // "1998-05-01" gives 1998; text that does not begin with a number gives 0, no year.
  if (vydani.size() >= 4) r.rok = std::atoi(vydani.substr(0, 4).c_str());
  r.pridano = textOf(*v, "Vytvoreno");
  const JsonValue* pujceno = v->member("Pujceno");
  r.pujceno = pujceno != nullptr && pujceno->isBool() && pujceno->boolean();
  const JsonValue* prani = v->member("NaSeznamuPrani");
  r.prani = prani != nullptr && prani->isBool() && prani->boolean();
  const JsonValue* smazano = v->member("Smazano");
  r.skryto = smazano != nullptr && smazano->isBool() && smazano->boolean();
  if (const JsonValue* obaly = v->member("Obaly"); obaly != nullptr && obaly->isArray()) {
    for (const JsonValue& o : obaly->items()) {
      if (!o.isObject()) continue;
      for (const char* name : {"Nahled", "Obrazek"}) {
        const std::string sha = textOf(o, name);
        if (!isSha256(sha)) continue;
        // The N is that of Nahled: the first valid thumbnail among the covers becomes the row's,
        // while obrazky takes both kinds without repeats.
        if (r.nahled.empty() && name[0] == 'N') r.nahled = sha;
        if (std::find(r.obrazky.begin(), r.obrazky.end(), sha) == r.obrazky.end())
          r.obrazky.push_back(sha);
      }
    }
  }
  if (const JsonValue* k = v->member("Kategorie"); k != nullptr && k->isArray()) {
    for (const JsonValue& name : k->items()) {
      if (name.isString() && !name.text().empty()) r.kategorie.push_back(name.text());
    }
  }
  r.razeni = fold(r.nazev);
  // The spaces keep the last word of one field from running into the first of the next.
  r.hledat = fold(r.nazev + " " + r.puvodni + " " + r.interpret);
  return r;
}

}  // namespace webindex
