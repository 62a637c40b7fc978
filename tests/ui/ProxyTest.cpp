// The proxy page: field enabling, the test through the values as typed, the detection,
// and saved settings that a real request takes through the test proxy at once.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DialogTestSupport.h"
#include "core/Cp1250.h"
#include "online/AdresaServeru.h"
#include "online/TestServers.h"
#include "users/ui/StrankaProxy.h"

namespace {

// The cast is unchecked, so call this only inside a dialog opened with the "Proxy" page.
StrankaProxy& stranka(TfrmUnidlg& d) {
  return *static_cast<StrankaProxy*>(d.stranka());
}

// Replaces the whole content of the box: the clear comes first, so a second call on the same box
// does not append to the earlier text. ASCII characters arrive as key events and so pass through
// the box's own input handling.
void napis(QLineEdit* pole, const QString& text) {
  pole->clear();
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClicks(pole, QString(c));
    else
      pole->insert(QString(c));  // the test keyboard knows only ASCII
  }
}

// The vendor's server on loopback: the proxy test script and an echo.
struct Vyrobce : ThreadedServer {
  // Both routes are registered before start(), so the server can answer them from its first
  // request on. The script's path is a regular expression, hence the escaped dot.
  Vyrobce() {
    server.Get(R"(/system/funkce/test-proxy\.php)",
               [](const httplib::Request&, httplib::Response& res) {
                 res.set_content("[ProxyTest:1:]", "text/plain");
               });
    // Wraps the query value in fixed markers, so "?q=7" comes back as "[q:7:]" and a caller can
    // tell that its own query reached this server.
    server.Get("/app/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("[q:" + req.get_param_value("q") + ":]", "text/plain");
    });
    start();
  }
};

// The server and the proxy are members, so both exist before the constructor body asks the server
// for its address.
struct Prostredi : DialogProstredi {
  Vyrobce vyrobce;
  TinyProxy proxy;
  Prostredi() {
    // The address goes into the setup first and the web object reads the setup afterwards; in the
    // other order the web object would not see the loopback address.
    NastavAdresuServeru(program.setup, TNString(vyrobce.host() + "/app/"));
    program.web.NactiNastaveni(program.setup);
  }
  QString port() const { return QString::number(proxy.port); }
};

}  // namespace

class ProxyTest : public QObject {
  Q_OBJECT
 private slots:
  // Walks through the enabling rules: the address fields depend on the first box, the user fields
  // on both boxes together.
  void fieldsFollowTheTwoCheckBoxes() {
    DialogProstredi p;
    // A failing QVERIFY or QCOMPARE in here returns only from the lambda, and the checks after
    // otevri still run.
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) {
      StrankaProxy& s = stranka(d);
      QVERIFY(d.focusWidget() == s.checkPouzivatProxy);
      QVERIFY(!s.editHost->isEnabled());
      QVERIFY(!s.checkOverovat->isEnabled());
      // setChecked works on a disabled box, while click() would do nothing there. That makes the
      // state "authentication ticked, proxy off" reachable.
      s.checkOverovat->setChecked(true);
      QVERIFY(!s.editUser->isEnabled());  // without the proxy, no user either
      QTest::keyClick(s.checkPouzivatProxy, Qt::Key_Space);
      QVERIFY(s.checkPouzivatProxy->isChecked());
      QVERIFY(s.editHost->isEnabled() && s.editPort->isEnabled() && s.labelHost->isEnabled());
      QVERIFY(s.editUser->isEnabled() && s.editPass->isEnabled());
      QCOMPARE(s.editPass->echoMode(), QLineEdit::Password);
      // By now the box is enabled, so click() takes effect and unticks it; the user fields go off
      // although the proxy stays on.
      s.checkOverovat->click();
      QVERIFY(!s.editUser->isEnabled() && !s.labelPass->isEnabled());
      d.btnZavrit->click();
    });
    // The page was left through btnZavrit with the proxy box ticked, and that tick must not reach
    // the setup.
    QVERIFY(!p.program.setup.JeZapnuto("Proxy_Pouzivat"));
  }

  // One dialog goes through a good test, a failing test and a save. Afterwards the stored setup,
  // the next request and the settings file are each checked.
  void theTestUsesTheTypedValuesAndSavingReachesTheNextRequest() {
    Prostredi p;
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) {
      StrankaProxy& s = stranka(d);
      s.checkPouzivatProxy->click();
      napis(s.editHost, "127.0.0.1");
      napis(s.editPort, p.port());
      s.btnNastaveniProxy->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Spojení proběhlo úspěšně.\nUložte nastavení proxy serveru a "
                              "pokračujte v práci."));
      QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Úspěšné spojení"));
      // Exactly one request passed through the proxy, so the success message came from a
      // connection made with the typed host and port.
      QCOMPARE(p.proxy.seen().size(), size_t(1));
      QVERIFY(!p.program.setup.JeZapnuto("Proxy_Pouzivat"));  // nothing stored yet

      napis(s.editPort, "1");  // nobody listens there
      s.btnNastaveniProxy->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Spojení se serverem se nepodařilo navázat.\nOvěřte, zda je "
                              "počítač skutečně připojen k internetu, případně změňte nastavení "
                              "proxy serveru."));
      QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Chyba"));
      QCOMPARE(p.dialogy.zpravy.back().ikona, Ikona::Zadna);

      napis(s.editPort, p.port());
      // This click enables the user fields and has to precede the typing, because a disabled box
      // ignores key events.
      s.checkOverovat->click();
      napis(s.editUser, QStringLiteral("jana"));
      // The password contains a colon on purpose. Basic authentication joins user and password
      // with a colon, giving "jana:Proxy:Heslo9", and only the first colon separates the two.
      napis(s.editPass, QStringLiteral("Proxy:Heslo9"));
      d.btnUlozit->click();
      QVERIFY(!d.isVisible());
    });
    TNSetup& setup = p.program.setup;
    QVERIFY(setup.JeZapnuto("Proxy_Pouzivat"));
    QVERIFY(setup.JeZapnuto("Proxy_Overovat"));
    QCOMPARE(qs(setup.Text("Proxy_Port")), p.port());

    // The very next request goes through the proxy with the user's credentials.
    const TNString adresa(p.vyrobce.host() + "/app/echo?q=7");
    // The test does not call NactiNastaveni after the save, so the web object must have received
    // the new settings through the dialog.
    QCOMPARE(p.program.web.HttpSend(adresa, false, false), TNString("[q:7:]"));
    const auto seen = p.proxy.seen();
    // A proxy is sent the whole URL as the request target, not just the path, so the target must
    // equal the full address.
    QCOMPARE(seen.back().target, adresa.bytes());
    QCOMPARE(seen.back().authorization,
             "Basic " + QByteArray("jana:Proxy:Heslo9").toBase64().toStdString());

    // The settings file was written at once, the password sealed.
    TNSetup bezKlice;
    // No protection is set on this object, so the password comes back in its stored form and its
    // prefix can be checked.
    QVERIFY(bezKlice.Nacti(p.program.SouborNastaveni()));
    QVERIFY(bezKlice.Text("Proxy_Pass").view().starts_with("$vtlnbox1$"));
    QVERIFY(readBytes(p.program.SouborNastaveni()).find("Heslo9") == std::string::npos);
    TNSetup sKlicem;
    // The protection has to be set before Nacti; with it the same file yields the password as it
    // was typed.
    sKlicem.NastavOchranu(&p.program.ochrana);
    QVERIFY(sKlicem.Nacti(p.program.SouborNastaveni()));
    QCOMPARE(sKlicem.Text("Proxy_Pass"), TNString("Proxy:Heslo9"));
  }

  // Three openings of the page cover the three outcomes of detection: a direct connection works, a
  // system proxy is found, and none is named. The environment variables are process-wide, so their
  // values are kept and put back at the end.
  void detectionFillsThePageButStoresNothing() {
    Prostredi p;
    const QByteArray puvodni = qgetenv("http_proxy");
    qputenv("http_proxy", QByteArray("http://127.0.0.1:") + p.port().toLatin1() + "/");
    // The server answers directly: no proxy is needed.
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) {
      StrankaProxy& s = stranka(d);
      // Ticked beforehand, so that the unticked box below is the work of the detection and not
      // just the initial state.
      s.checkPouzivatProxy->click();
      s.btnAutoProxy->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Není potřeba nastavovat proxy server, protože spojení se "
                              "vzdáleným serverem lze navázat bez něho."));
      QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Nenastaveno"));
      QVERIFY(!s.checkPouzivatProxy->isChecked());
      QVERIFY(!s.editHost->isEnabled());
    });
    // The server is out of reach; the system's proxy is found and filled in.
    NastavAdresuServeru(p.program.setup, TNString("http://127.0.0.1:1/app/"));
    // The web object has to read the setup again, otherwise it would still reach the live server
    // directly and the detection would not need a proxy.
    p.program.web.NactiNastaveni(p.program.setup);
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) {
      StrankaProxy& s = stranka(d);
      s.btnAutoProxy->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Nastavení proxy serveru bylo úspěšně zjištěno a nastaveno.\nNyní "
                              "otestujte správnost nastavení."));
      QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Hotovo"));
      QVERIFY(s.checkPouzivatProxy->isChecked());
      QVERIFY(!s.checkOverovat->isChecked());
      QCOMPARE(s.editHost->text(), QStringLiteral("127.0.0.1"));
      QCOMPARE(s.editPort->text(), p.port());
      d.btnZavrit->click();
    });
    // The system names no proxy at all.
    const QByteArray velke = qgetenv("HTTP_PROXY");
    // Both spellings of the variable are emptied, so neither can supply a proxy to the third
    // detection.
    qputenv("http_proxy", QByteArray());
    qputenv("HTTP_PROXY", QByteArray());
    p.otevri(QStringLiteral("Proxy"), [&](TfrmUnidlg& d) {
      StrankaProxy& s = stranka(d);
      s.checkPouzivatProxy->click();
      // Both boxes are ticked first, so the check below shows that a failed search clears the two
      // of them.
      s.checkOverovat->click();
      s.btnAutoProxy->click();
      QCOMPARE(QString::fromStdString(p.dialogy.posledni()),
               QStringLiteral("Nastavení proxy serveru nebylo nalezeno.\nProxy server "
                              "pravděpodobně není potřeba nastavovat."));
      QCOMPARE(p.dialogy.zpravy.back().titulek, cz("Nenastaveno"));
      QVERIFY(!s.checkPouzivatProxy->isChecked() && !s.checkOverovat->isChecked());
      QVERIFY(!s.editHost->isEnabled() && !s.editUser->isEnabled());
      d.btnZavrit->click();
    });
    qputenv("HTTP_PROXY", velke);
    qputenv("http_proxy", puvodni);
    QVERIFY(!p.program.setup.JeZapnuto("Proxy_Pouzivat"));
    // The detected port stays under its own "Docasne_" key, apart from the user's settings, and
    // the later search that found nothing has not removed it.
    QCOMPARE(qs(p.program.setup.Text("Docasne_Proxy_Port")), p.port());
  }
};

QTEST_MAIN(ProxyTest)
#include "ProxyTest.moc"
