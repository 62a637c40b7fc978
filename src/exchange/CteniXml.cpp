#include "exchange/CteniXml.h"

#include <QByteArray>
#include <algorithm>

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

void Nastav(QXmlStreamReader& xml, std::string_view data) {
  xml.addData(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
}

}  // namespace vymena
