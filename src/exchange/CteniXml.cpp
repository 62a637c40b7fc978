/*
 * Feeds the bytes of a catalogue file to an XML reader and ends the read with either an import or
 * a message. CteniKatalogu joins the pieces: its constructor replaces control characters and
 * attaches the bytes to xml, the readers built on it fill imp and obaly, and Dokonci comes last
 * because it moves the import out.
 */
#include "exchange/CteniXml.h"

#include <QByteArray>
#include <algorithm>

#include "exchange/ObrazkyZDisku.h"

namespace vymena {

std::string ChybaXml(const QXmlStreamReader& xml, const std::string& format,
                     const std::string& formatu) {
  if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
    return "Soubor je neúplný: končí na řádku " + std::to_string(xml.lineNumber()) + " uprostřed " +
           formatu + ".";
  return "Soubor vypadá jako " + format + ", ale je poškozený: chyba XML na řádku " +
         std::to_string(xml.lineNumber()) + ", sloupci " + std::to_string(xml.columnNumber()) +
         ": " + xml.errorString().toStdString();
}

// The result views either data or kopie, so both must stay unchanged while it is read. One byte
// replaces one byte, which keeps the length and the positions in messages.
std::string_view BezRidicichZnaku(std::string_view data, std::string& kopie) {
  const auto ridici = [](char z) {
    const auto b = static_cast<unsigned char>(z);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0;
  };
  if (std::none_of(data.begin(), data.end(), ridici)) return data;
  kopie.assign(data);
  std::replace_if(kopie.begin(), kopie.end(), ridici, ' ');
  return kopie;
}

ZdrojXml::ZdrojXml(QXmlStreamReader& xml, std::string_view data)
    : bajty_(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()))),
      buffer_(&bajty_) {
  buffer_.open(QIODevice::ReadOnly);
  xml.setDevice(&buffer_);
}

CteniKatalogu::CteniKatalogu(std::string_view data, PripravenyImport& out,
                             const PrubehImportu& prubeh)
    : zdroj(xml, BezRidicichZnaku(data, kopie)) {
  out = {};
  slovnik.prubeh = prubeh;
  slovnik.xml = &xml;
  slovnik.celkem = static_cast<qint64>(data.size());
}

bool CteniKatalogu::Dokonci(bool ok, PripravenyImport& out, std::string& chyba,
                            const std::string& format, const std::string& formatu,
                            const QString& soubor, const QStringList& slozky) {
  if (!ok) {
    chyba = !this->chyba.empty() ? this->chyba : ChybaXml(xml, format, formatu);
    return false;
  }
  ObrazkyZDisku obrazky(soubor);
  for (size_t i = 0; i < obaly.size(); ++i) {
    // obaly runs parallel to the records: pair i belongs to record i, so a reader adds a pair for
    // a record without a picture too.
    const auto& [radek, obal] = obaly[i];
    if (obal.isEmpty()) continue;
    std::string obrazek, proc;
    if (obrazky.Prirad(obal, slozky, obrazek, proc)) {
      imp.NastavObrazek(i, std::move(obrazek));
    } else {
      imp.upozorneni.push_back("Řádek " + std::to_string(radek) + ", záznam „" +
                               imp.Zaznam(i).zaznam.Nazev.utf8() + "“: " + proc);
    }
  }
  // Has to come before the move, which takes the content out of imp.
  slovnik.Dokonci(imp);
  out = std::move(imp);
  return true;
}

}  // namespace vymena
