/*
 * Builds a page of fixed texts with a link below them. It has nothing to load or save, so it keeps
 * the default hooks of StrankaDialogu; its one action is the link's klik signal, which passes
 * kWebVyrobce to the program's web object.
 */
#include "StrankaKontaktNaVyrobce.h"

#include <QLabel>
#include <QVBoxLayout>

#include "OdkazPopisek.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"

StrankaKontaktNaVyrobce::StrankaKontaktNaVyrobce(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(16, 12, 16, 8);
  auto* vyrobce = new QLabel(QStringLiteral("Halvorsk"), this);
  QFont f = vyrobce->font();
  f.setPixelSize(16);
  f.setBold(true);
  vyrobce->setFont(f);
  sloupec->addWidget(vyrobce);
  auto* sluzby = new QLabel(QStringLiteral("Máte dotaz k programu, námět na jeho vylepšení nebo "
                                           "potřebujete program na zakázku? Nabízíme technickou "
                                           "podporu, vývoj software a tvorbu www stránek. Napište "
                                           "nám na podpora@halvorsk.cz nebo nás navštivte na "
                                           "internetu:"),
                            this);
  sluzby->setWordWrap(true);
  // Lets the user select the contact address with the mouse and copy it.
  sluzby->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sloupec->addWidget(sluzby);
  labelWeb = new OdkazPopisek(QStringLiteral("www.halvorsk.cz"), this);
  // Left alignment keeps the label at its own width; stretched over the column, it would show the
  // hand and take clicks on the empty space beside the text as well.
  sloupec->addWidget(labelWeb, 0, Qt::AlignLeft);
  sloupec->addStretch(1);
  connect(labelWeb, &OdkazPopisek::klik, this,
          [this] { program_.web.OtevriWeb(kWebVyrobce, false); });
}
