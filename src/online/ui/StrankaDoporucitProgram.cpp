/*
 * Builds a form of two address fields and a message, fills it from the settings and sends it when
 * the page is saved. The checking and sending are left to doporuceni::Odesli, which reports back
 * the field that needs attention, and that field gets the focus. The message changes its line
 * breaks in both directions, on loading and on sending.
 */
#include "StrankaDoporucitProgram.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "online/Doporuceni.h"
#include "users/ui/BarvyProgramu.h"
#include "users/ui/PrvkyStranky.h"

namespace {

// Stored texts break lines with "\r\n", the memo with "\n".
QString radky(const TNString& text) {
  // "a\r\nb" becomes "a\nb", and a lone "\n" passes unchanged. OdesliDoporucujiciEmail makes the
  // reverse change.
  return qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

StrankaDoporucitProgram::StrankaDoporucitProgram(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(12, 8, 12, 4);
  auto* info = new QLabel(
      QStringLiteral("Víte, že...\n...instalační soubor Vitrolan můžete bezplatně šířit bez "
                     "jakýchkoli omezení? Můžete jej zasílat e-mailem, umísťovat na www stránky "
                     "či CD a DVD nebo šířit jinou metodou."),
      this);
  info->setObjectName(QStringLiteral("panel13Info"));
  info->setWordWrap(true);
  const barvy::Barvy& b = barvy::Programu();
  info->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; padding: 6px; }")
          .arg(barvy::Css(b.poznamkaPozadi), barvy::Css(b.poznamkaText)));
  sloupec->addWidget(info);
  auto* mrizka = new QGridLayout;
  edit13VasEmail = prvky::Pole("edit13VasEmail", 255, this);
  edit13EmailZnameho = prvky::Pole("edit13EmailZnameho", 255, this);
  mrizka->addWidget(new QLabel(QStringLiteral("Váš e-mail:"), this), 0, 0);
  mrizka->addWidget(edit13VasEmail, 0, 1);
  mrizka->addWidget(new QLabel(QStringLiteral("E-mail známého:"), this), 1, 0);
  mrizka->addWidget(edit13EmailZnameho, 1, 1);
  sloupec->addLayout(mrizka);
  sloupec->addWidget(new QLabel(QStringLiteral("Text zprávy:"), this));
  memo13Text = new QPlainTextEdit(this);
  memo13Text->setObjectName(QStringLiteral("memo13Text"));
  memo13Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  prvky::OmezDelku(memo13Text, 2048);
  // The stretch of 1 gives the spare height of the page to the memo.
  sloupec->addWidget(memo13Text, 1);
  btn13VychoziText =
      prvky::Tlacitko("btn13VychoziText", QStringLiteral("Vložit výchozí text doporučení"), this);
  sloupec->addWidget(btn13VychoziText, 0, Qt::AlignLeft);
  connect(btn13VychoziText, &QPushButton::clicked, this,
          &StrankaDoporucitProgram::btn13VychoziTextClick);
}

void StrankaDoporucitProgram::Nacti() {
  // The guard covers only this method: NactiDoporucitProgram called directly overwrites the fields
  // each time.
  if (nacteno_) return;
  nacteno_ = true;
  NactiDoporucitProgram();
}

QWidget* StrankaDoporucitProgram::Fokus() {
  return edit13VasEmail;
}

// Saving this page means sending: the result is true only when Odesli reports the recommendation
// as sent.
bool StrankaDoporucitProgram::Uloz() {
  return OdesliDoporucujiciEmail();
}

void StrankaDoporucitProgram::NactiDoporucitProgram() {
  const TNSetup& s = program_.setup;
  edit13VasEmail->setText(qs(s.Text("EmailDoporucujiciho")));
  edit13EmailZnameho->setText(qs(s.Text("EmailZnameho")));
  memo13Text->setPlainText(radky(s.Text("TextDoporuceni")));
}

bool StrankaDoporucitProgram::OdesliDoporucujiciEmail() {
  // toPlainText separates lines with "\n" alone, so widening each one to "\r\n" cannot double a
  // "\r" that is already there.
  const doporuceni::Zadani z{
      tn(edit13VasEmail->text()), tn(edit13EmailZnameho->text()),
      tn(memo13Text->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")))};
  // Zadne matches none of the tests below, so the focus stays where it is unless Odesli names a
  // field.
  doporuceni::Pole fokus = doporuceni::Pole::Zadne;
  const bool odeslano = doporuceni::Odesli(program_.dialogy, program_.setup, program_.web,
                                           program_.ucty.IDInstalace, z, &fokus);
  if (fokus == doporuceni::Pole::VasEmail) edit13VasEmail->setFocus();
  if (fokus == doporuceni::Pole::EmailZnameho) edit13EmailZnameho->setFocus();
  if (fokus == doporuceni::Pole::Text) memo13Text->setFocus();
  return odeslano;
}

// Replaces the whole message, and setPlainText also resets the undo history, so the typed text
// cannot be brought back by undo. The settings are not touched here.
void StrankaDoporucitProgram::btn13VychoziTextClick() {
  memo13Text->setPlainText(radky(TNSetup::VychoziTextDoporuceni()));
}
