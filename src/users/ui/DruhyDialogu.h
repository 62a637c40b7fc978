// The kinds of dialog the dialog window can show: for each kind the window caption,
// the header's title and subtitle, the size of its content and the two bottom
// buttons. The window applies a kind's row before its page prepares itself, so a
// page may still adjust texts (the record editor names itself by record type).
#pragma once

#include <QSize>
#include <QString>
#include <optional>

struct TextyDialogu {
  QString titulek;    // window caption
  QString nadpis;     // header title
  QString podnadpis;  // header subtitle
};

struct TlacitkoDialogu {
  bool viditelne = true;
  QString text;
  QString napoveda;  // "%1" stands for the window caption when the buttons are set
  int sirka = 93;
};

struct DruhDialogu {
  QString typ;
  TextyDialogu texty;
  // Texts used when the dialog edits an existing item (a contact, a loan).
  std::optional<TextyDialogu> textyUpravy;
  QSize velikost;
  bool nadpis = true;  // the address book hides the header
  TlacitkoDialogu ulozit;
  TlacitkoDialogu zavrit;
};

// The row of a kind (names are case-sensitive), or nullptr for an unknown kind.
const DruhDialogu* NajdiDruh(const QString& typ);
