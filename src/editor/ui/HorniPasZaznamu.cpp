/*
 * Lays out the title strip, carries its three texts between the edits and the working record, and
 * keeps the warning about a similar record current. NastavTyp belongs before Zobraz: Zobraz runs
 * the search with the stored type, and NastavTyp does not repeat it. Each title change runs the
 * search again through a signal.
 */
#include "HorniPasZaznamu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "Ovladace.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "editor/EditorZaznamu.h"
#include "editor/PodobnyZaznam.h"
#include "editor/TextyZaznamu.h"
#include "media/TNMediaList.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/Mnemoniky.h"
#include "users/ui/OdkazPopisek.h"
#include "users/ui/UpravyTextu.h"

using namespace ovladace;

HorniPasZaznamu::HorniPasZaznamu(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "pHorniPas", rodic) {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(4, 6, 6, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);
  edit15Nazev = Edit(this, "edit15Nazev", 255);
  edit15PuvodniNazev = Edit(this, "edit15PuvodniNazev", 255);
  edit15Autor = Edit(this, "edit15Autor", 255);
  // This caption holds only until NastavTyp replaces it; the search link likewise starts empty and
  // gets its text there.
  label15Autor = Popisek(this, "Interpret: ");
  // Starts from the edit's own font, so only the weight changes.
  QFont tucne = edit15Nazev->font();
  tucne.setBold(true);
  edit15Nazev->setFont(tucne);
  g->addWidget(Popisek(this, "Název: "), 0, 0);
  g->addWidget(edit15Nazev, 0, 1);
  g->addWidget(Popisek(this, "Originální název: "), 1, 0);
  g->addWidget(edit15PuvodniNazev, 1, 1);
  g->addWidget(label15Autor, 2, 0);
  g->addWidget(edit15Autor, 2, 1);

  btn15AutomatickyVyplnit = Tlacitko(this, "btn15AutomatickyVyplnit", "Automaticky vyplnit");
  btn15AutomatickyVyplnit->setToolTip(
      QStringLiteral("Vyhledá název a originální název v internetové databázi a umožní "
                     "automatické vyplnění nalezených údajů."));
  btn15AutomatickyVyplnit->setMinimumHeight(44);
  // Spans the rows of both titles, leaving the third row of this column to the search link.
  g->addWidget(btn15AutomatickyVyplnit, 0, 2, 2, 1);
  label15VyhledatAutoraGooglem = new OdkazPopisek(QString(), this);
  label15VyhledatAutoraGooglem->setObjectName(QStringLiteral("label15VyhledatAutoraGooglem"));
  g->addWidget(label15VyhledatAutoraGooglem, 2, 2);
  connect(label15VyhledatAutoraGooglem, &OdkazPopisek::klik, this,
          &HorniPasZaznamu::label15VyhledatAutoraGooglemClick);

  label15Podobny = new QLabel(this);
  label15Podobny->setObjectName(QStringLiteral("label15Podobny"));
  barvy::Styl(label15Podobny, [](const barvy::Barvy& b) {
    return QStringLiteral("color: %1;").arg(barvy::Css(b.varovani));
  });
  // The height is fixed, so the strip does not move when the warning appears or goes.
  label15Podobny->setFixedHeight(15);
  g->addWidget(label15Podobny, 3, 1, 1, 2);
  g->setColumnStretch(1, 1);
  // Only the title is watched here. The search also depends on the release year, so code that
  // changes the year has to call ObnovUpozorneni itself.
  connect(edit15Nazev, &QLineEdit::textChanged, this, &HorniPasZaznamu::ObnovUpozorneni);
}

void HorniPasZaznamu::NastavTyp(int typ) {
  typ_ = typ;
  const TextyZaznamu& t = TextyTypu(typ);
  mnemoniky::ZmenText(label15Autor, QString::fromUtf8(t.popisekAutora));
  label15VyhledatAutoraGooglem->setText(QString::fromUtf8(t.odkazHledani));
  label15VyhledatAutoraGooglem->setToolTip(QString::fromUtf8(t.napovedaHledani));
}

void HorniPasZaznamu::Zobraz() {
  NastavText(edit15Nazev, zaznam().Nazev);
  NastavText(edit15PuvodniNazev, zaznam().PuvodniNazev);
  NastavText(edit15Autor, zaznam().Interpret);
  // Called outright, because textChanged is not emitted when the new title equals the old one,
  // though the type or year may differ.
  ObnovUpozorneni();
}

void HorniPasZaznamu::Uloz() {
  zaznam().Nazev = Text(edit15Nazev);
  zaznam().PuvodniNazev = Text(edit15PuvodniNazev);
  zaznam().Interpret = Text(edit15Autor);
}

void HorniPasZaznamu::ObnovUpozorneni() {
  EditorZaznamu& e = k_.editor;
  int podobny = -1;
  // Only a new record is compared. The search is given no index to leave out, so a record being
  // edited would find itself.
  if (e.JeNovy()) {
    // Without a release date set, 0 is passed and the title alone decides among records of the
    // type; with 1999, only records of that year can match.
    const int32_t rok = e.DatumVydaniNastaveno ? e.Zaznam().DatumVydani.Rok : 0;
    podobny = NajdiPodobnyZaznam(e.Databaze(), typ_, Text(edit15Nazev), rok);
  }
  // No match gives an empty text, which clears both the line and its hint below.
  const QString text = podobny < 0 ? QString() : qs(UpozorneniNaPodobny(e.Databaze(), podobny));
  // A long title is cut at the line's end; the hint holds it whole.
  label15Podobny->setToolTip(text);
  // The label may still be narrow before its first layout, so the text is cut for at least 200
  // pixels: a width of 30 counts as 200, one of 640 stays.
  label15Podobny->setText(label15Podobny->fontMetrics().elidedText(
      text, Qt::ElideRight, std::max(label15Podobny->width(), 200)));
}

void HorniPasZaznamu::label15VyhledatAutoraGooglemClick() {
  const QString autor = edit15Autor->text();
  if (autor.isEmpty()) {
    // The wording follows the type, as the field holds a different kind of person for each.
    // Returning here keeps an empty search from opening the browser.
    k_.program.dialogy.Chyba(cz(TextyTypu(typ_).bezAutora));
    edit15Autor->setFocus(Qt::OtherFocusReason);
    return;
  }
  k_.program.web.OtevriWeb(tn(AdresaHledani(autor, VyhledavaciStroj(k_.program))), false);
}
