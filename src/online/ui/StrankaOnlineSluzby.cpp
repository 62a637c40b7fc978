/*
 * Shows one address field with a test button and passes the typed text to the functions of
 * NastaveniServeru. Both the test and the saving work on the text as it stands in the field, and
 * both mark the field when the address is refused.
 */
#include "StrankaOnlineSluzby.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "online/AdresaServeru.h"
#include "online/NastaveniServeru.h"
#include "users/ui/Formular.h"

StrankaOnlineSluzby::StrankaOnlineSluzby(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(14, 8, 14, 6);
  m->setVerticalSpacing(6);
  editAdresaServeru = Pole(this, "editAdresaServeru", 1000);
  // The placeholder is visible only while the field is empty and never becomes part of its text,
  // so an empty field is still read as empty.
  editAdresaServeru->setPlaceholderText(qs(VychoziAdresaServeru()));
  auto* poznamka = new QLabel(QStringLiteral("Prázdné pole znamená server výrobce. Spojení vede "
                                             "přes nastavení proxy serveru."),
                              this);
  poznamka->setWordWrap(true);
  btnOveritServer = Tlacitko(this, "btnOveritServer", QStringLiteral("Ověřit spojení se serverem"));
  m->addWidget(Popisek(this, QStringLiteral("Adresa serveru:"), editAdresaServeru), 0, 0);
  m->addWidget(editAdresaServeru, 0, 1);
  m->addWidget(poznamka, 1, 1);
  m->setRowStretch(2, 1);
  m->addWidget(btnOveritServer, 3, 0, 1, 2);
  m->setColumnStretch(1, 1);
  connect(btnOveritServer, &QPushButton::clicked, this, &StrankaOnlineSluzby::btnOveritServerClick);
}

void StrankaOnlineSluzby::Nacti() {
  editAdresaServeru->setText(qs(AdresaServeru(program_.setup)));
}

QWidget* StrankaOnlineSluzby::Fokus() {
  return editAdresaServeru;
}

// Only NeplatnaAdresa marks the field: any other outcome, such as a failed connection, is not
// blamed on what was typed.
void StrankaOnlineSluzby::btnOveritServerClick() {
  if (OverServer(program_.web, program_.dialogy, editAdresaServeru->text(),
                 program_.ucty.IDInstalace.load()) == StavServeru::NeplatnaAdresa)
    formular::Oznac(editAdresaServeru);
}

bool StrankaOnlineSluzby::Uloz() {
  if (UlozAdresuServeru(program_.setup, program_.web, program_.dialogy, editAdresaServeru->text()))
    return true;
  // Reached when the address was not stored; the field is marked and false tells the caller that
  // the page was not saved.
  formular::Oznac(editAdresaServeru);
  return false;
}
