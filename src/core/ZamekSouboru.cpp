#include "ZamekSouboru.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

// A lock file is a few lines; anything longer is not one of ours.
constexpr qint64 kNejdelsiZamek = 4096;

struct Precteno {
  ZamekSouboru::Drzitel drzitel;
  QString stroj;    // the machine id, to tell two computers of one name apart
  QString program;  // the process's name, to tell a reused process id
};

enum class Stav { Volny, Nas, Opusteny, Drzeny };

QString jmenoUzivatele() {
#ifdef Q_OS_UNIX
  if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
    return QString::fromLocal8Bit(pw->pw_name);
#endif
  const QString jmeno = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  return jmeno.isEmpty() ? QStringLiteral("?") : jmeno;
}

QString jmenoProcesu(qint64 pid) {
  QFile f(pid == 0 ? QStringLiteral("/proc/self/comm") : QStringLiteral("/proc/%1/comm").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.read(64)).trimmed();
}

qint64 tentoProces() {
  return QCoreApplication::applicationPid();
}

QString tentoProgram() {
  const QString jmeno = jmenoProcesu(0);
  return jmeno.isEmpty() ? QStringLiteral("vitrolan") : jmeno;
}

QString tentoStroj() {
  return QString::fromLatin1(QSysInfo::machineUniqueId());
}

QByteArray nasObsah() {
  QByteArray o = "Vitrolan\n";
  const auto radek = [&o](const char* klic, const QString& hodnota) {
    QString h = hodnota;
    h.replace(QLatin1Char('\n'), QLatin1Char(' '));
    o += klic;
    o += '=';
    o += h.toUtf8();
    o += '\n';
  };
  radek("user", jmenoUzivatele());
  radek("host", QSysInfo::machineHostName());
  radek("machine", tentoStroj());
  radek("pid", QString::number(tentoProces()));
  radek("program", tentoProgram());
  radek("time", QDateTime::currentDateTime().toString(Qt::ISODate));
  radek("id", QString::number(QRandomGenerator::global()->generate64(), 16));
  return o;
}

QByteArray obsahSouboru(const QString& cesta, bool* existuje = nullptr) {
  QFile f(cesta);
  const bool otevren = f.open(QIODevice::ReadOnly);
  if (existuje != nullptr) *existuje = otevren || f.exists();
  return otevren ? f.read(kNejdelsiZamek + 1) : QByteArray();
}

Precteno rozeber(const QByteArray& obsah) {
  Precteno p;
  if (obsah.size() > kNejdelsiZamek || !obsah.startsWith("Vitrolan\n")) return p;
  for (const QByteArray& radek : obsah.split('\n')) {
    const qsizetype rovno = radek.indexOf('=');
    if (rovno <= 0) continue;
    const QByteArray klic = radek.left(rovno);
    const QString hodnota = QString::fromUtf8(radek.mid(rovno + 1));
    if (klic == "user") p.drzitel.uzivatel = hodnota;
    if (klic == "host") p.drzitel.pocitac = hodnota;
    if (klic == "machine") p.stroj = hodnota;
    if (klic == "pid") p.drzitel.proces = hodnota.toLongLong();
    if (klic == "program") p.program = hodnota;
    if (klic == "time") p.drzitel.cas = QDateTime::fromString(hodnota, Qt::ISODate);
  }
  p.drzitel.znamy = p.drzitel.proces > 0 && !p.drzitel.pocitac.isEmpty();
  return p;
}

// Does a process of this computer still run the program that wrote the lock? Where
// that cannot be seen, it is taken to run.
bool bezi(qint64 pid, const QString& program) {
#ifdef Q_OS_UNIX
  if (pid <= 0 || pid > 0x7FFFFFFF) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  // A process that has ended but is not yet collected by its parent runs no more.
  QFile stav(QStringLiteral("/proc/%1/stat").arg(pid));
  if (stav.open(QIODevice::ReadOnly)) {
    const QByteArray s = stav.read(512);
    const qsizetype konec = s.lastIndexOf(')');
    if (konec >= 0 && konec + 2 < s.size() && (s[konec + 2] == 'Z' || s[konec + 2] == 'X'))
      return false;
  }
  // A process id is used again once its process has ended: another program under it
  // does not hold the lock. The system keeps 15 characters of a name.
  const QString jmeno = jmenoProcesu(pid);
  if (!jmeno.isEmpty() && !program.isEmpty() && jmeno != program.left(15)) return false;
#else
  Q_UNUSED(pid);
  Q_UNUSED(program);
#endif
  return true;
}

Stav posud(const QString& cesta, Precteno* precteno) {
  bool existuje = false;
  const QByteArray obsah = obsahSouboru(cesta, &existuje);
  if (!existuje) return Stav::Volny;
  const Precteno p = rozeber(obsah);
  if (precteno != nullptr) *precteno = p;
  // A lock without its holder (being written, or damaged) is not taken over.
  if (!p.drzitel.znamy) return Stav::Drzeny;
  const QString stroj = tentoStroj();
  const bool tentoPocitac =
      p.drzitel.pocitac.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0 &&
      (p.stroj.isEmpty() || stroj.isEmpty() || p.stroj == stroj);
  if (!tentoPocitac) return Stav::Drzeny;
  if (p.drzitel.proces == tentoProces()) return Stav::Nas;
  return bezi(p.drzitel.proces, p.program) ? Stav::Drzeny : Stav::Opusteny;
}

}  // namespace

ZamekSouboru::ZamekSouboru(ZamekSouboru&& o) noexcept
    : soubor_(std::move(o.soubor_)), obsah_(std::move(o.obsah_)), obsadil_(std::move(o.obsadil_)) {
  o.soubor_.clear();
}

ZamekSouboru& ZamekSouboru::operator=(ZamekSouboru&& o) noexcept {
  if (this != &o) {
    Uvolni();
    soubor_ = std::move(o.soubor_);
    obsah_ = std::move(o.obsah_);
    obsadil_ = std::move(o.obsadil_);
    o.soubor_.clear();
  }
  return *this;
}

QString ZamekSouboru::CestaZamku(const QString& soubor) {
  const QFileInfo info(soubor);
  return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

bool ZamekSouboru::JeObsazeno(const QString& soubor, Drzitel* kdo) {
  Precteno p;
  if (posud(CestaZamku(soubor), &p) != Stav::Drzeny) return false;
  if (kdo != nullptr) *kdo = p.drzitel;
  return true;
}

ZamekSouboru::Vysledek ZamekSouboru::Zamkni(const QString& soubor) {
  Uvolni();
  obsadil_ = {};
  const QString cesta = CestaZamku(soubor);
  // Two programs may clear a stale lock at once: the one that creates the file first
  // holds it, the other finds it held on its next try.
  for (int pokus = 0; pokus < 3; ++pokus) {
    QFile f(cesta);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      const QByteArray obsah = nasObsah();
      const bool zapsano = f.write(obsah) == obsah.size() && f.flush();
      f.close();
      if (!zapsano) {
        f.remove();
        return Vysledek::Nelze;
      }
      soubor_ = soubor;
      obsah_ = obsah;
      return Vysledek::Zamceno;
    }
    Precteno p;
    const Stav stav = posud(cesta, &p);
    if (stav == Stav::Drzeny) {
      obsadil_ = p.drzitel;
      return Vysledek::Obsazeno;
    }
    // Free, our own or stale: a folder that neither makes nor removes the file keeps
    // no lock at all.
    if (stav == Stav::Volny ? pokus > 0 : !QFile::remove(cesta)) return Vysledek::Nelze;
  }
  return Vysledek::Obsazeno;
}

void ZamekSouboru::Uvolni() {
  if (soubor_.isEmpty()) return;
  const QString cesta = CestaZamku(soubor_);
  if (obsahSouboru(cesta) == obsah_) QFile::remove(cesta);
  soubor_.clear();
  obsah_.clear();
}
