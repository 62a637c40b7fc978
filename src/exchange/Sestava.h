// The printable report: records as a table of chosen columns with cover thumbnails,
// the database name and the date in each page's header and "Strana N z M" below. It
// paints on any paged device: a PDF file (QPdfWriter) or, from the window, a printer.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QPagedPaintDevice;
class TNMediaList;

namespace vymena {

struct SloupecSestavy {
  const char* pole;     // a field of PoleZaznamu
  const char* titulek;  // the column's caption
  int podil;            // share of the table's width
};

// The columns a report may show, in their offered order.
const std::vector<SloupecSestavy>& SloupceSestavy();
// The columns chosen when the user has not chosen: title, original title, performer,
// year, categories.
std::vector<SloupecSestavy> VychoziSloupceSestavy();

struct Sestava {
  std::vector<int> zaznamy;
  std::vector<SloupecSestavy> sloupce;
  bool obaly = true;
};

// The header's title: the database's name, else its file name, else "Databáze".
QString NazevSestavy(const TNMediaList& db);

// Paints the report page by page; the number of pages, 0 when painting failed.
int KresliSestavu(QPagedPaintDevice& zarizeni, const TNMediaList& db, const Sestava& s);
// Writes the report as an A4 PDF file; the number of pages, 0 when it failed.
int UlozSestavuPdf(const QString& cesta, const TNMediaList& db, const Sestava& s);

}  // namespace vymena
