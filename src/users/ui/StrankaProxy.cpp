/*
 * Edits the proxy settings in widgets that are filled from the stored settings and read back by
 * Zadane(). The connection test and the saving both use Zadane(), so what was tested is what gets
 * saved as long as nothing is edited in between. Detection only fills the widgets, and its result
 * becomes the page's setting when Uloz() runs. One method, checkPouzivatProxyClick(), decides
 * which fields are enabled and has to run after either check box changes.
 */
#include "StrankaProxy.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Formular.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/SystemovaProxy.h"
#include "online/ZjisteniProxy.h"

StrankaProxy::StrankaProxy(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  using namespace formular;
  auto* m = new QGridLayout(this);
  m->setContentsMargins(14, 8, 14, 6);
  m->setVerticalSpacing(5);
  checkPouzivatProxy =
      Zaskrtavatko(this, "checkPouzivatProxy", QStringLiteral("Používat Proxy server"));
  editHost = Pole(this, "editHost");
  editPort = Pole(this, "editPort", 5);
  checkOverovat = Zaskrtavatko(this, "checkOverovat", QStringLiteral("Používat ověření uživatele"));
  editUser = Pole(this, "editUser");
  editPass = PoleHesla(this, "editPass");
  labelHost = Popisek(this, QStringLiteral("Adresa serveru:"), editHost);
  labelPort = Popisek(this, QStringLiteral("Port:"), editPort);
  labelUser = Popisek(this, QStringLiteral("Uživatelské jméno:"), editUser);
  labelPass = Popisek(this, QStringLiteral("Heslo:"), editPass);
  btnAutoProxy =
      Tlacitko(this, "btnAutoProxy", QStringLiteral("Zjistit nastavení proxy serveru automaticky"));
  btnNastaveniProxy =
      Tlacitko(this, "btnNastaveniProxy", QStringLiteral("Ověřit správnost nastavení připojení"));
  int r = 0;
  m->addWidget(checkPouzivatProxy, r++, 0, 1, 2);
  m->addWidget(labelHost, r, 0);
  m->addWidget(editHost, r++, 1);
  m->addWidget(labelPort, r, 0);
  m->addWidget(editPort, r++, 1, Qt::AlignLeft);
  editPort->setFixedWidth(60);
  m->addWidget(checkOverovat, r++, 0, 1, 2);
  m->addWidget(labelUser, r, 0);
  m->addWidget(editUser, r++, 1);
  m->addWidget(labelPass, r, 0);
  m->addWidget(editPass, r++, 1);
  // Row 6 stays empty and stretches, which pushes the two buttons to the bottom, away from the
  // fields.
  m->setRowStretch(r++, 1);
  m->addWidget(btnAutoProxy, r++, 0, 1, 2);
  m->addWidget(btnNastaveniProxy, r++, 0, 1, 2);
  m->setColumnStretch(1, 1);

  // Both boxes can share one handler because it reads the two states itself and does not need to
  // know which box changed.
  for (QCheckBox* c : {checkPouzivatProxy, checkOverovat}) {
    connect(c, &QCheckBox::toggled, this, &StrankaProxy::checkPouzivatProxyClick);
    c->installEventFilter(this);
  }
  connect(btnAutoProxy, &QPushButton::clicked, this, &StrankaProxy::btnAutoProxyClick);
  connect(btnNastaveniProxy, &QPushButton::clicked, this, &StrankaProxy::btnNastaveniProxyClick);
}

bool StrankaProxy::eventFilter(QObject* objekt, QEvent* udalost) {
  // A key released on either check box applies the enabling too.
  if (udalost->type() == QEvent::KeyRelease) checkPouzivatProxyClick();
  // The filter runs before the check box handles the key, so a tick made by the space bar comes
  // later and reaches the handler through toggled. Returning true here would swallow the key.
  return StrankaDialogu::eventFilter(objekt, udalost);
}

void StrankaProxy::Nacti() {
  NactiNastaveniProxy();
  // Needed although toggled is connected: setChecked() emits it only when the state changes, so
  // loading a value equal to the present one would leave the enabling unset.
  checkPouzivatProxyClick();
}

QWidget* StrankaProxy::Fokus() {
  return checkPouzivatProxy;
}

void StrankaProxy::NactiNastaveniProxy() {
  const ProxyNastaveni p = ProxyNastaveni::ZNastaveni(program_.setup);
  checkPouzivatProxy->setChecked(p.Pouzivat);
  editHost->setText(qs(p.Host));
  editPort->setText(qs(p.Port));
  checkOverovat->setChecked(p.Overovat);
  editUser->setText(qs(p.User));
  editPass->setText(qs(p.Pass));
}

ProxyNastaveni StrankaProxy::Zadane() const {
  ProxyNastaveni p;
  p.Pouzivat = checkPouzivatProxy->isChecked();
  // Host and port lose blanks at their ends, which easily come along with pasted text; user name
  // and password are kept exactly as typed, since a blank may belong to them.
  p.Host = tn(editHost->text().trimmed());
  p.Port = tn(editPort->text().trimmed());
  p.Overovat = checkOverovat->isChecked();
  p.User = tn(editUser->text());
  p.Pass = tn(editPass->text());
  return p;
}

// The leading :: in the body picks the free function; the plain name would find this method, which
// takes no arguments.
void StrankaProxy::UlozNastaveniProxy() {
  ::UlozNastaveniProxy(program_.setup, Zadane());
}

void StrankaProxy::checkPouzivatProxyClick() {
  const bool proxy = checkPouzivatProxy->isChecked();
  // The login fields need both ticks. With the proxy off and verification ticked, this is false
  // and they are disabled, but the tick itself is kept for when the proxy is turned on again.
  const bool overeni = proxy && checkOverovat->isChecked();
  // The casts give the list a single element type, which a braced list in a range-for must have.
  for (QWidget* w : {static_cast<QWidget*>(labelHost), static_cast<QWidget*>(editHost),
                     static_cast<QWidget*>(labelPort), static_cast<QWidget*>(editPort),
                     static_cast<QWidget*>(checkOverovat)})
    w->setEnabled(proxy);
  for (QWidget* w : {static_cast<QWidget*>(labelUser), static_cast<QWidget*>(editUser),
                     static_cast<QWidget*>(labelPass), static_cast<QWidget*>(editPass)})
    w->setEnabled(overeni);
}

void StrankaProxy::btnAutoProxyClick() {
  int vysledek = 0;
  {
    // The inner block ends the life of this object before a message is shown.
    PresypaciHodiny hodiny(program_.dialogy);
    vysledek = ZjistiProxy(program_.web, program_.setup, true, false, SystemovaProxy);
  }
  // Results 1 and 2 both count as a proxy found, 3 means that a direct connection works, and any
  // other value is reported as nothing found.
  const bool nalezeno = vysledek == 1 || vysledek == 2;
  {
    // Keeps toggled from running the handler between the two changes; the explicit call further
    // down then applies the final state once.
    const QSignalBlocker a(checkPouzivatProxy), b(checkOverovat);
    checkPouzivatProxy->setChecked(nalezeno);
    // Detection supplies no login, so verification is turned off either way. The typed user name
    // and password stay in their disabled fields.
    checkOverovat->setChecked(false);
  }
  if (nalezeno) {
    // The detected values come from separate Docasne_ settings. When nothing was found, host and
    // port keep their earlier texts.
    editHost->setText(qs(program_.setup.Text("Docasne_Proxy_Host")));
    editPort->setText(qs(program_.setup.Text("Docasne_Proxy_Port")));
  }
  checkPouzivatProxyClick();
  Dialogy& d = program_.dialogy;
  if (nalezeno) {
    d.Zprava(cz("Nastavení proxy serveru bylo úspěšně zjištěno a nastaveno.\nNyní otestujte "
                "správnost nastavení."),
             cz("Hotovo"), Ikona::Informace);
  } else if (vysledek == 3) {
    d.Zprava(cz("Není potřeba nastavovat proxy server, protože spojení se vzdáleným serverem lze "
                "navázat bez něho."),
             cz("Nenastaveno"), Ikona::Informace);
  } else {
    d.Zprava(cz("Nastavení proxy serveru nebylo nalezeno.\nProxy server pravděpodobně není "
                "potřeba nastavovat."),
             cz("Nenastaveno"), Ikona::Informace);
  }
}

void StrankaProxy::btnNastaveniProxyClick() {
  bool ok = false;
  {
    PresypaciHodiny hodiny(program_.dialogy);
    // Tests the values in the form without storing them, so they can be tried before saving.
    ok = program_.web.TestProxy(Zadane());
  }
  if (ok) {
    program_.dialogy.Zprava(
        cz("Spojení proběhlo úspěšně.\nUložte nastavení proxy serveru a pokračujte v práci."),
        cz("Úspěšné spojení"), Ikona::Informace);
  } else {
    program_.dialogy.Zprava(
        cz("Spojení se serverem se nepodařilo navázat.\nOvěřte, zda je počítač skutečně připojen "
           "k internetu, případně změňte nastavení proxy serveru."),
        cz("Chyba"), Ikona::Zadna);
  }
}

bool StrankaProxy::Uloz() {
  // Has to come first, as the web layer reloads its values from the same settings object.
  UlozNastaveniProxy();
  // Every request from now on goes through the new settings.
  program_.web.NactiNastaveni(program_.setup);
  return true;
}
