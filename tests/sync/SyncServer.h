// The real vitrolan-server for the sync tests on loopback, on SQLite or PostgreSQL, with
// one account; and a "computer": a database with its own settings, messages and sync state.
#pragma once

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <memory>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/OchranaDat.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"
#include "online/TestServers.h"
#include "online/WebKlient.h"
#include "server/TestDatabases.h"
#include "support/FakeDialogy.h"
#include "sync/PrevodJson.h"
#include "sync/Synchronizace.h"

class SyncServer {
 public:
  SyncServer(StoreKind kind, const QString& dir) : data_(dir + "/data"), db_(kind, data_) {}

  bool start() { return server.start(data_, db_.serverArgs()); }
  void stop() { server.stop(); }
  bool addUser(const QString& name, const QString& password) {
    QProcess p;
    p.start(QStringLiteral(VTLN_SERVER_EXE),
            QStringList{"user", "add", name, "--data", data_} + db_.serverArgs());
    p.write((password + "\n").toUtf8());
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitCode() == 0;
  }
  QString address() const { return QString::fromStdString(server.host()); }

  ServerProcess server;

 private:
  QString data_;
  ScratchDatabase db_;
};

struct Pocitac {
  Pocitac(const QString& dir, const QString& keyFile)
      : soubor(dir + "/sbirka.dtb"), ochrana(keyFile) {
    QDir().mkpath(dir);
    slozky.NastavAplikacniData(dir + "/appdata");
    slozky.NastavSlozkuAplikace("Vitrolan 1");
    setup.NastavCislo("PocetSpusteni", 5, typ::U32);
    db.PriOdstraneni = [this](const std::vector<int32_t>& ids) {
      StavSynchronizace s;
      if (s.Otevri(StavSynchronizace::SouborStavu(soubor), false)) s.PridejOdstranene(ids);
    };
    db.Pujcky().PriOdstraneni = [this](const std::vector<int32_t>& ids) {
      StavSynchronizace s;
      if (s.Otevri(StavSynchronizace::SouborStavu(soubor), false))
        s.PridejOdstranene(ids, QStringLiteral("vypujcka"));
    };
  }

  // Logs in on the first run, then syncs (with another record document when given);
  // true when the run succeeded.
  bool sync(const QString& server, PrevodZaznamu* jinyPrevod = nullptr) {
    StavSynchronizace stav;
    if (!stav.Otevri(StavSynchronizace::SouborStavu(soubor), true)) return false;
    KlientSynchronizace klient(web, server);
    QString token = stav.Token(ochrana);
    if (token.isEmpty()) {
      token = klient.Prihlas(ucet, "heslo-evy", "pocitac");
      if (token.isEmpty() || !stav.NastavToken(ochrana, token)) return false;
    }
    klient.NastavToken(token);
    Synchronizace s(stav, klient, jinyPrevod != nullptr ? *jinyPrevod : prevod);
    s.UlozDatabazi = [this] { return db.UlozDatabazi(soubor, false, true); };
    prubeh.clear();
    s.Prubeh = [this](const QString& text) { prubeh << text; };
    const bool ok = s.Proved(db);
    oznameni += s.Oznameni();
    chyba = s.Chyba();
    odeslano = s.PocetOdeslanych();
    return ok;
  }

  int pridej(const char* nazev) {
    const int i = db.PridejZaznam(1);
    db[i].Nazev = cz(nazev);
    db[i].Vytvoreno.NastavDatumCas(QDateTime::currentDateTime().addSecs(i));
    db[i].Zmeneno = db[i].Vytvoreno;
    db.OznacZmeny(true, true);
    return i;
  }
  int najdi(const char* nazev) const {
    for (int i = 0; i < db.Pocet(); ++i) {
      if (db[i].Nazev == cz(nazev)) return i;
    }
    return -1;
  }
  // An edit made `za` seconds from now, so the order of edits on two computers is known.
  void zmen(int i, TNString TNMediaItem::*pole, const char* hodnota, int za) {
    db[i].*pole = cz(hodnota);
    db[i].Zmeneno.NastavDatumCas(QDateTime::currentDateTime().addSecs(za));
  }
  void pridejObal(int i, const char* bajty) {
    const int k = db[i].Obaly.Pridej();
    db[i].Obaly[k].Nahled = TNString(std::string_view(bajty));
    db[i].Obaly[k].Nazev = cz("přední");
    db[i].Zmeneno.NastavDatumCas(QDateTime::currentDateTime().addSecs(1));
  }
  // Gives the record's last cover a picture file in the covers folder, as the editor does.
  void dejObrazek(int i, const std::string& bajty) {
    const QString slozka = obaly::SlozkaObalu(db);
    qint64 dalsi = 0;
    const QString nazev = obaly::NovyNazev(slozka, dalsi);
    ASSERT_TRUE(fileio::writeFileAtomic(slozka + "/" + nazev, bajty));
    db[i].Obaly[db[i].Obaly.Pocet() - 1].Soubor = tn(nazev);
  }
  // The bytes of the picture file of the record's cover `k`; nothing without one.
  std::optional<std::string> obrazek(int i, int k) {
    const QString nazev = qs(db[i].Obaly[k].Soubor);
    std::string bajty;
    if (!obaly::PlatnyNazev(nazev) ||
        !fileio::readWholeFile(obaly::SlozkaObalu(db, false) + "/" + nazev, bajty))
      return std::nullopt;
    return bajty;
  }
  // The picture files in the covers folder.
  int pocetObrazku() {
    return static_cast<int>(QDir(obaly::SlozkaObalu(db, false)).entryList(QDir::Files).size());
  }
  void odstran(int i) {
    db[i].Oznaceno = true;
    db.OdstranOznacene();
  }
  std::vector<StavSynchronizace::Rozpor> rozpory() const {
    StavSynchronizace s;
    s.Otevri(StavSynchronizace::SouborStavu(soubor), false);
    return s.Rozpory();
  }
  // The records as their documents, in title order: what two computers must share.
  std::vector<std::string> vypis() const {
    std::vector<std::string> v;
    for (int i = 0; i < db.Pocet(); ++i)
      v.push_back(QJsonDocument(prevod.DoJson(db, i)).toJson(QJsonDocument::Compact).toStdString());
    std::sort(v.begin(), v.end());
    return v;
  }

  QString soubor;
  QString ucet = "eva";
  FakeDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  TNMediaPujcky pujcky;
  TNMediaList db{kontext, pujcky};
  OchranaDat ochrana;
  WebKlient web{dialogy};
  PrevodJson prevod;
  QStringList oznameni;
  QString chyba;
  int odeslano = 0;    // documents the last run sent
  QStringList prubeh;  // the last run's progress texts for the status bar
};
