// Shared pieces of the XML readers of other catalogue programs.
#pragma once

#include <QXmlStreamReader>
#include <string>
#include <string_view>

namespace vymena {

// The message for a reader that stopped on an XML error: where, and for a file cut short
// that it is incomplete, naming the format the file looked like (`format` as in "vypadá
// jako sbírka Tellico", `formatu` as in "uprostřed sbírky Tellico").
std::string ChybaXml(const QXmlStreamReader& xml, const std::string& format,
                     const std::string& formatu);

// Control characters that XML forbids but catalogue programs write and read back (a form
// feed pasted into a comment) become spaces; the bytes are copied only when there are any.
std::string_view BezRidicichZnaku(std::string_view data, std::string& kopie);

// A reader over the bytes, which must outlive it.
void Nastav(QXmlStreamReader& xml, std::string_view data);

}  // namespace vymena
