/*
 * Builds the product page in the constructor and fills its changing texts later. Priprav sets the
 * title and version, and Nacti sets the link's text when the window is shown. Colours come through
 * barvy::Sleduj, whose lambdas rewrite the palettes from the colour set they are given.
 */
#include "StrankaOProgramu.h"

#include <QGridLayout>
#include <QLabel>

#include "BarvyProgramu.h"
#include "OdkazPopisek.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Identita.h"

namespace {

// The pointer to member picks which colour to read, not its value, so the lambda takes the colour
// from the set it gets with each call.
QLabel* velkyPopisek(QWidget* rodic, QColor barvy::Barvy::*barva, const QMargins& posun) {
  auto* l = new QLabel(rodic);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(32);
  f.setBold(true);
  l->setFont(f);
  barvy::Sleduj(l, [l, barva](const barvy::Barvy& b) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, b.*barva);
    l->setPalette(p);
  });
  l->setContentsMargins(posun);
  return l;
}

}  // namespace

StrankaOProgramu::StrankaOProgramu(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* mrizka = new QGridLayout(this);
  mrizka->setContentsMargins(16, 16, 16, 12);
  // The shadow and the title share one cell, two pixels apart.
  labelTitulekStin = velkyPopisek(this, &barvy::Barvy::typStin, {2, 2, 0, 0});
  // Margins run left, top, right, bottom: the shadow's text starts 2 px further right and down,
  // while both labels keep the same total size. The title is made second because a later sibling
  // is painted on top.
  labelTitulek = velkyPopisek(this, &barvy::Barvy::nadpis, {0, 0, 2, 2});
  mrizka->addWidget(labelTitulekStin, 0, 0);
  mrizka->addWidget(labelTitulek, 0, 0);
  labelVerze = new QLabel(this);
  QFont tucne = labelVerze->font();
  tucne.setBold(true);
  labelVerze->setFont(tucne);
  // Without this the label would leave its Window colour unpainted.
  labelVerze->setAutoFillBackground(true);
  barvy::Sleduj(labelVerze, [this](const barvy::Barvy& b) {
    QPalette p = labelVerze->palette();
    // The heading's colour as the background, the panel's as the text: a pair in both looks.
    p.setColor(QPalette::Window, b.nadpis);
    p.setColor(QPalette::WindowText, b.plocha);
    labelVerze->setPalette(p);
  });
  mrizka->addWidget(labelVerze, 1, 0, Qt::AlignLeft);
  auto* popis =
      new QLabel(QStringLiteral("Aplikace Vitrolan slouží k organizaci filmů, hudby, knih "
                                "a dalších multimediálních datových typů s podporou "
                                "půjčování."),
                 this);
  popis->setWordWrap(true);
  mrizka->addWidget(popis, 2, 0);
  auto* prava = new QLabel(QStringLiteral("Copyright © Halvorsk. Všechna práva vyhrazena."), this);
  mrizka->addWidget(prava, 3, 0);
  labelHomepage = new OdkazPopisek(QString(), this);
  mrizka->addWidget(labelHomepage, 4, 0, Qt::AlignLeft);
  mrizka->setRowStretch(5, 1);
  connect(labelHomepage, &OdkazPopisek::klik, this,
          [this] { program_.web.OtevriWeb(program_.setup.Text("Homepage"), true, true); });
}

bool StrankaOProgramu::Priprav() {
  const QString titulek = identita::KratkyTitulek();
  // Title and shadow need the same text, or the shadow would show as stray letters.
  labelTitulek->setText(titulek);
  labelTitulekStin->setText(titulek);
  labelVerze->setText(QStringLiteral("  verze ") + identita::VerzeText() + QStringLiteral("  "));
  return true;
}

void StrankaOProgramu::Nacti() {
  labelHomepage->setText(qs(program_.setup.Text("Homepage")));
}
