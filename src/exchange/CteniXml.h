// Shared pieces of the XML readers of other catalogue programs.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/PrevodPolozky.h"
#include "exchange/PripravenyImport.h"

namespace vymena {

// The message for a reader that stopped on an XML error: where, and for a file cut short
// that it is incomplete, naming the format the file looked like (`format` as in "vypadá
// jako sbírka Tellico", `formatu` as in "uprostřed sbírky Tellico").
std::string ChybaXml(const QXmlStreamReader& xml, const std::string& format,
                     const std::string& formatu);

// Control characters that XML forbids but catalogue programs write and read back (a form
// feed pasted into a comment) become spaces; the bytes are copied only when there are any.
std::string_view BezRidicichZnaku(std::string_view data, std::string& kopie);

// The bytes (which must outlive it) as the device of an XML reader. Bytes handed to the
// reader whole are decoded into one UTF-16 copy of all of them, twice their size; from a
// device it decodes a block at a time.
class ZdrojXml {
 public:
  ZdrojXml(QXmlStreamReader& xml, std::string_view data);
  ZdrojXml(const ZdrojXml&) = delete;
  ZdrojXml& operator=(const ZdrojXml&) = delete;

 private:
  QByteArray bajty_;
  QBuffer buffer_;
};

// Reads each child element named `nazev` with `cti`, skipping the others; false at the
// first that fails or on an XML error.
template <class Cti>
bool CtiPrvky(QXmlStreamReader& xml, QStringView nazev, Cti cti) {
  while (xml.readNextStartElement()) {
    if (xml.name() != nazev) {
      xml.skipCurrentElement();
    } else if (!cti()) {
      return false;
    }
  }
  return !xml.hasError();
}

// What a reader of one catalogue file keeps while it reads: the XML over the bytes (with
// the control characters replaced), the fields met, the records and, for each, the line
// it starts on and the picture it names. Readers derive their own state from it.
struct CteniKatalogu {
  // Empties `out` first, so that a read that fails leaves nothing in it.
  CteniKatalogu(std::string_view data, PripravenyImport& out, const PrubehImportu& prubeh);
  CteniKatalogu(const CteniKatalogu&) = delete;
  CteniKatalogu& operator=(const CteniKatalogu&) = delete;

  // Ends the read. When it failed (`ok` false): the reader's message, else the XML error
  // naming the format as ChybaXml does, in `chyba`. Else the covers are looked for beside
  // `soubor` (also in `slozky`), a record whose cover is missing gets a note with its line,
  // and the import is handed over in `out`.
  bool Dokonci(bool ok, PripravenyImport& out, std::string& chyba, const std::string& format,
               const std::string& formatu, const QString& soubor = {},
               const QStringList& slozky = {});

  std::string kopie;  // the bytes when they had control characters; outlives `xml`
  QXmlStreamReader xml;
  ZdrojXml zdroj;
  std::string chyba;
  SlovnikPoli slovnik;
  PripravenyImport imp;
  std::vector<std::pair<qint64, QString>> obaly;  // line and picture of each record
};

}  // namespace vymena
