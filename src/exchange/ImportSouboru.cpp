/*
 * Decides from a file's bytes which format it holds, passes them to that format's reader and folds
 * the outcome into one Priprava value. RozpoznejFormat tests in a fixed order: zip first, then,
 * past a byte order mark and blanks, XML by its first elements, JSON by its first character, and
 * plain text last. PripravSoubor runs that test itself, so callers need not do so before. CSV and
 * the complete export are only reported back, with no records prepared.
 */
#include "exchange/ImportSouboru.h"

#include <QXmlStreamReader>
#include <algorithm>

#include "exchange/CteniXml.h"
#include "exchange/ImportCollectorz.h"
#include "exchange/ImportDataCrow.h"
#include "exchange/ImportDelicious.h"
#include "exchange/ImportGCstar.h"
#include "exchange/ImportGriffith.h"
#include "exchange/ImportTellico.h"
#include "exchange/JsonDatabaze.h"
#include "exchange/ZipArchiv.h"

namespace vymena {
namespace {

// Skips a UTF-8 byte order mark and leading white space; the result is empty when nothing else is
// there. It is a view into data, so nothing is copied and data must outlive it.
std::string_view bezUvodu(std::string_view data) {
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  const size_t i = data.find_first_not_of(" \t\r\n");
  return i == data.npos ? std::string_view() : data.substr(i);
}

struct PrvniPrvek {
  // Stays VadneXml unless a first element is reached.
  Format format = Format::VadneXml;
  std::string chyba;
};

Format podleKorene(QXmlStreamReader& xml) {
  const QStringView n = xml.name();
  if (n == u"tellico" || n == u"bookcase") return Format::Tellico;
  if (n == u"collection" &&
      xml.attributes().value(QLatin1String("type")).startsWith(QLatin1String("GC")))
    return Format::GCstar;
  if (n == u"data-crow-objects") return Format::DataCrow;
  if (n == u"bookinfo" || n == u"movieinfo" || n == u"musicinfo") return Format::Collectorz;
  if (n == u"library" || n == u"plist") return Format::Delicious;
  // Has to be the last test, because it moves the reader to the first child and n no longer serves
  // as the root's name. <root><movie> is Griffith; <root> with another first child, or none, ends
  // as JineXml.
  if (n == u"root" && xml.readNextStartElement() && xml.name() == u"movie") return Format::Griffith;
  return Format::JineXml;
}

// The format of an XML text by its first element; where it fails before that.
PrvniPrvek prvniPrvek(std::string_view data) {
  QXmlStreamReader xml;
  const ZdrojXml zdroj(xml, data);  // not the whole file decoded to look at its start
  PrvniPrvek p;
  if (xml.readNextStartElement()) {
    // Copied before podleKorene, which may move the reader to a child, while the message below
    // must name the root.
    const QString koren = xml.name().toString();
    p.format = podleKorene(xml);
    if (p.format == Format::JineXml)
      p.chyba = "Soubor je XML s prvkem <" + koren.toStdString() +
                ">, ale není to žádný ze známých formátů (Tellico, GCstar, Data Crow, "
                "Collectorz, Griffith, Delicious Library).";
    return p;
  }
  const std::string radek = "na řádku " + std::to_string(xml.lineNumber());
  // Text that merely stops, such as a lone XML declaration, is told apart from text that breaks
  // the syntax, where the column and the parser's own message help.
  p.chyba = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                ? "Soubor vypadá jako XML, ale je neúplný: končí " + radek +
                      " dřív, než začne první prvek."
                : "Soubor vypadá jako XML, ale je poškozený " + radek + ", sloupci " +
                      std::to_string(xml.columnNumber()) + ": " + xml.errorString().toStdString();
  return p;
}

// A zero byte is taken as the sign of binary data; other bytes are not examined, nor is there any
// check for separators.
bool jeText(std::string_view data) {
  return !data.empty() && data.find('\0') == data.npos;
}

}  // namespace

Format RozpoznejFormat(std::string_view data) {
  if (JeZip(data)) {
    const ZipArchiv zip(data);
    // An archive that cannot be opened also counts as Tellico, so that PripravTellico reports the
    // damage; JinyArchiv is left for one that opens but lacks tellico.xml.
    return !zip.otevreny() || zip.obsahuje("tellico.xml") ? Format::Tellico : Format::JinyArchiv;
  }
  const std::string_view text = bezUvodu(data);
  if (!text.empty() && text.front() == '<') return prvniPrvek(text).format;
  // Must precede the general JSON test, which would take the same opening brace and end in a
  // refusal.
  if (!text.empty() && text.front() == '{' && JeUplnyExport(text)) return Format::UplnyExport;
  if (!text.empty() && (text.front() == '{' || text.front() == '[')) return Format::Json;
  // The stripped text is tested, so a file of blanks alone is Neznamy and not an empty CSV.
  return jeText(text) ? Format::Csv : Format::Neznamy;
}

std::string NazevFormatu(Format f) {
  switch (f) {
    case Format::Csv:
      return "text CSV";
    case Format::Tellico:
      return "sbírka Tellico";
    case Format::GCstar:
      return "sbírka GCstar";
    case Format::DataCrow:
      return "export programu Data Crow";
    case Format::Collectorz:
      return "export programu Collectorz";
    case Format::Griffith:
      return "export programu Griffith";
    case Format::Delicious:
      return "knihovna Delicious Library";
    case Format::JineXml:
    case Format::VadneXml:
      return "XML";
    case Format::JinyArchiv:
      return "archiv zip";
    case Format::Json:
      return "JSON";
    case Format::UplnyExport:
      return "úplný export Vitrolanu";
    case Format::Neznamy:
      break;
  }
  return "neznámý formát";
}

namespace {

// Readers return only true or false, and a cancelled read is known by its message being
// kImportZrusen. The message is taken by reference because the reader call that fills it is an
// argument of the same call; a copy could be made before it was written.
Priprava vysledek(bool ok, const std::string& chyba) {
  return ok ? Priprava::Pripraveno : chyba == kImportZrusen ? Priprava::Zruseno : Priprava::Chyba;
}

}  // namespace

Priprava PripravSoubor(std::string_view data, const QString& soubor, PripravenyImport& out,
                       std::string& chyba, const PrubehImportu& prubeh) {
  // Cleared first, so the outcomes that run no reader also leave no old records behind.
  out = {};
  const Format f = RozpoznejFormat(data);
  switch (f) {
    case Format::Csv:
      return Priprava::Csv;
    case Format::Tellico:
      return vysledek(PripravTellico(data, out, chyba, soubor, prubeh), chyba);
    case Format::GCstar:
      return vysledek(PripravGCstar(data, out, chyba, soubor, prubeh), chyba);
    case Format::DataCrow:
      return vysledek(PripravDataCrow(data, out, chyba, soubor, prubeh), chyba);
    case Format::Collectorz:
      return vysledek(PripravCollectorz(data, out, chyba, soubor, prubeh), chyba);
    case Format::Griffith:
      return vysledek(PripravGriffith(data, out, chyba, soubor, prubeh), chyba);
    case Format::Delicious:
      // The one reader that is not given the file's path.
      return vysledek(PripravDelicious(data, out, chyba, prubeh), chyba);
    case Format::JineXml:
    case Format::VadneXml:
      // RozpoznejFormat kept only the format, so the start is parsed again for its message, with
      // the same opening bytes skipped.
      chyba = prvniPrvek(bezUvodu(data)).chyba;
      return Priprava::Chyba;
    case Format::JinyArchiv:
      chyba = "Soubor je archiv zip, ale není to sbírka Tellico: chybí v něm soubor tellico.xml.";
      return Priprava::Chyba;
    case Format::UplnyExport:
      return Priprava::UplnyExport;
    case Format::Json:
      chyba =
          "Soubor vypadá jako JSON, ale není to úplný export Vitrolanu; jiný JSON Vitrolan převzít "
          "neumí.";
      return Priprava::Chyba;
    case Format::Neznamy:
      break;
  }
  // Only Neznamy gets here. A file of blanks is not empty by this test, so it gets the second
  // message.
  chyba = data.empty() ? "Soubor je prázdný."
                       : "Soubor nemá žádný známý formát: není to text CSV ani XML žádného "
                         "ze známých programů.";
  return Priprava::Chyba;
}

}  // namespace vymena
