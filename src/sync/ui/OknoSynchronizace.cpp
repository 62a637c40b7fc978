/*
 * Edits the sync settings of one database: server, account, password and two switches for
 * automatic runs. The constructor fills the form from the sync state when there is one; Uloz()
 * checks the input, opens or creates the state, logs in if the login has to change, and stores the
 * switches last. Each of the two opens the state for itself, so none stays open while the user
 * types. The password field is never filled from the state, and leaving it empty means keeping the
 * present login.
 */
#include "OknoSynchronizace.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/OchranaDat.h"
#include "sync/StavSynchronizace.h"
#include "sync/UcetSynchronizace.h"
#include "users/ui/Mnemoniky.h"

OknoSynchronizace::OknoSynchronizace(QWidget* rodic, Kontext& kontext, const WebKlient& web,
                                     const OchranaDat& ochrana, QString databaze)
    : QDialog(rodic), k_(kontext), web_(web), ochrana_(ochrana), databaze_(std::move(databaze)) {
  setWindowTitle(QStringLiteral("Synchronizace"));
  auto* formular = new QFormLayout;
  server = new QLineEdit(this);
  server->setPlaceholderText(QStringLiteral("https://server.example"));
  ucet = new QLineEdit(this);
  heslo = new QLineEdit(this);
  heslo->setEchoMode(QLineEdit::Password);
  formular->addRow(QStringLiteral("Adresa serveru:"), server);
  formular->addRow(QStringLiteral("Účet:"), ucet);
  formular->addRow(QStringLiteral("Heslo:"), heslo);
  poUlozeni = new QCheckBox(QStringLiteral("Synchronizovat po každém uložení"), this);
  priSpusteni = new QCheckBox(QStringLiteral("Synchronizovat při spuštění"), this);
  auto* poznamka = new QLabel(
      QStringLiteral("Heslo se neukládá: počítač se jím jednou přihlásí a dál používá svůj klíč."),
      this);
  poznamka->setWordWrap(true);
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  tlacitka->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Uložit"));
  tlacitka->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  // Not connected straight to accept(): when Uloz() returns false, the window stays open with the
  // input for correction.
  connect(tlacitka, &QDialogButtonBox::accepted, this, [this] {
    if (Uloz()) accept();
  });
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* svisle = new QVBoxLayout(this);
  svisle->addLayout(formular);
  svisle->addWidget(poUlozeni);
  svisle->addWidget(priSpusteni);
  svisle->addWidget(poznamka);
  svisle->addWidget(tlacitka);
  setMinimumWidth(420);

  StavSynchronizace stav;
  // Existence is asked first, so a database without sync just gets an empty form and cancelling
  // leaves no state behind.
  if (StavSynchronizace::Existuje(databaze_) &&
      stav.Otevri(StavSynchronizace::SouborStavu(databaze_), false)) {
    server->setText(stav.Server());
    ucet->setText(stav.Ucet());
    // Only "1", as Uloz() writes it, ticks a box; any other value leaves it clear.
    poUlozeni->setChecked(stav.Hodnota("po_ulozeni") == QLatin1String("1"));
    priSpusteni->setChecked(stav.Hodnota("pri_spusteni") == QLatin1String("1"));
    if (!stav.Token(ochrana_).isEmpty())
      heslo->setPlaceholderText(QStringLiteral("počítač je přihlášen"));
  }
  mnemoniky::PridejOknu(this);
}

bool OknoSynchronizace::Uloz() {
  // Returns false in every case, so that a check can show its message, move the focus and leave
  // Uloz() in one statement.
  const auto chyba = [this](const char* text, QLineEdit* pole) {
    k_.dialogy.Chyba(cz(text));
    pole->setFocus();
    return false;
  };
  const QString adresa = server->text().trimmed();
  if (!adresa.startsWith(QLatin1String("http://")) && !adresa.startsWith(QLatin1String("https://")))
    return chyba("Zadejte adresu serveru (http:// nebo https://).", server);
  if (ucet->text().trimmed().isEmpty()) return chyba("Zadejte účet.", ucet);
  // Must be asked before Otevri() below, which may create the file. After a refused login it
  // decides whether the file is removed again.
  const bool bylStav = StavSynchronizace::Existuje(databaze_);
  StavSynchronizace stav;
  if (!stav.Otevri(StavSynchronizace::SouborStavu(databaze_), true)) {
    k_.dialogy.Chyba(tn(stav.Chyba()));
    return false;
  }
  // Changing just a switch on a logged-in computer makes all four tests false, so no password is
  // asked for and the server is not contacted. Another address or account needs a new login, and a
  // typed password forces one even for the same account.
  const bool prihlasit = stav.Token(ochrana_).isEmpty() || stav.Server() != adresa ||
                         stav.Ucet() != ucet->text().trimmed() || !heslo->text().isEmpty();
  if (prihlasit) {
    if (heslo->text().isEmpty()) return chyba("Zadejte heslo účtu.", heslo);
    QString text;
    PresypaciHodiny hodiny(k_.dialogy);
    if (!ucet_synchronizace::Prihlas(stav, web_, ochrana_, adresa, ucet->text().trimmed(),
                                     heslo->text(), ucet_synchronizace::NazevZarizeni(), text)) {
      // Closed first, because Windows does not delete a file that is still open. A state made only
      // for this attempt goes; one that existed before stays. The message survives the closing, as
      // it is held in its own string.
      stav.Zavri();
      if (!bylStav) QFile::remove(StavSynchronizace::SouborStavu(databaze_));
      k_.dialogy.Chyba(tn(text));
      heslo->setFocus();
      return false;
    }
  }
  // Reached with a valid login, new or kept. After a refusal the password stays in the field, so
  // that it can be corrected.
  heslo->clear();
  stav.NastavHodnotu("po_ulozeni", poUlozeni->isChecked() ? "1" : "0");
  stav.NastavHodnotu("pri_spusteni", priSpusteni->isChecked() ? "1" : "0");
  return true;
}
