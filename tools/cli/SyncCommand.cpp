// sync: one sync run of a database with its collection on the user's server, as the
// program's "Synchronizovat" does. The password comes from a file or a prompt, never
// from the command line, and only when the database has no device token yet; a database
// that does not exist is created from the server's collection.
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <iostream>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "Messages.h"
#include "core/Cp1250.h"
#include "core/OchranaDat.h"
#include "media/TNMediaList.h"
#include "online/WebKlient.h"
#include "sync/PrevodJson.h"
#include "sync/StavSynchronizace.h"
#include "sync/Synchronizace.h"
#include "sync/UcetSynchronizace.h"

namespace cli {
namespace {

void zprava(const QString& text) {
  PrintMessage(tn(text));
}

// The first line of the file, or one typed at the terminal without echo.
std::optional<QString> heslo(const std::optional<std::string>& soubor) {
  if (soubor) {
    QFile f(Cesta(*soubor));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QString radek = QString::fromUtf8(f.readLine());
    while (radek.endsWith('\n') || radek.endsWith('\r'))
      radek.chop(1);
    return radek;
  }
  std::cerr << "Heslo: " << std::flush;
  termios puvodni{};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &puvodni) == 0;
  if (terminal) {
    termios bezOzveny = puvodni;
    bezOzveny.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &bezOzveny);
  }
  std::string radek;
  const bool ok = static_cast<bool>(std::getline(std::cin, radek));
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &puvodni);
  std::cerr << '\n';
  if (!ok) return std::nullopt;
  return QString::fromStdString(radek);
}

}  // namespace

int Sync(Environment& env, const Argumenty& args) {
  const Args a(args, {"server", "user", "heslo-soubor"}, {"sloucit", "nahradit"});
  a.expectPositional(1);
  if (!a.value("server") || !a.value("user")) throw UsageError{"Chybí --server nebo --user.\n"};
  const QString soubor = QFileInfo(Cesta(a.positional()[0])).absoluteFilePath();
  const QString server = Cesta(*a.value("server"));
  const QString ucet = Cesta(*a.value("user"));
  TNMediaList& db = env.db();
  if (!env.ZamkniProZapis(soubor)) return kOdmitnuto;
  // Bound to its file, which the run saves only when it changed something.
  if (QFileInfo(soubor).exists() && !env.OtevriDatabazi(soubor, std::nullopt, true))
    return kOdmitnuto;
  // A database that does not exist yet is written even when the collection is empty.
  if (!QFileInfo(soubor).exists()) db.OznacZmeny(false, true);
  // Bound to the file, so that the cover pictures are read from and fetched into its
  // covers folder.
  db.CestaSouboru = tn(soubor);

  // A first login that fails leaves no sync state behind.
  const bool bylStav = StavSynchronizace::Existuje(soubor);
  StavSynchronizace stav;
  if (!stav.Otevri(StavSynchronizace::SouborStavu(soubor), true)) {
    zprava(stav.Chyba());
    return kOdmitnuto;
  }
  const OchranaDat ochrana(OchranaDat::VychoziSouborKlice());
  WebKlient web(env.dialogy);
  if (stav.Token(ochrana).isEmpty() || stav.Server() != server || stav.Ucet() != ucet) {
    const std::optional<QString> h = heslo(a.value("heslo-soubor"));
    QString chyba;
    if (!h) {
      zprava(QStringLiteral("Heslo nelze přečíst."));
      return kOdmitnuto;
    }
    if (!ucet_synchronizace::Prihlas(stav, web, ochrana, server, ucet, *h,
                                     ucet_synchronizace::NazevZarizeni(), chyba)) {
      zprava(chyba);
      stav.Zavri();
      if (!bylStav) QFile::remove(StavSynchronizace::SouborStavu(soubor));
      return kOdmitnuto;
    }
  }
  if (ucet_synchronizace::JePrvniSMistnimiZaznamy(stav, db)) {
    std::optional<bool> sloucit;
    if (a.has("sloucit") || a.has("nahradit"))
      sloucit = a.has("sloucit");
    else
      sloucit = ucet_synchronizace::ZeptejSeNaSlouceni(env.dialogy);
    if (!sloucit) {
      zprava(QStringLiteral("Zvolte --sloucit nebo --nahradit."));
      return kOdmitnuto;
    }
    if (!*sloucit) Synchronizace::NahraditMistni(db);
  }
  KlientSynchronizace klient(web, server);
  klient.NastavToken(stav.Token(ochrana));
  PrevodJson prevod;
  Synchronizace s(stav, klient, prevod);
  s.UlozDatabazi = [&] { return db.UlozDatabazi(soubor, true, false); };
  const bool ok = s.Proved(db);
  for (const QString& o : s.Oznameni())
    zprava(o);
  if (!ok) {
    zprava(s.Chyba());
    return kOdmitnuto;
  }
  std::cout << "Staženo změn: " << s.PocetStazenych() << ", odesláno: " << s.PocetOdeslanych()
            << ", nových rozporů: " << s.PocetRozporu() << ".\n";
  return kUspech;
}

}  // namespace cli
