// KlientSynchronizace: the routes of the sync server (/sync/v1/...) over the program's
// web client: login, pulling changes by pages, pushing changes, covers by hash. Every
// call is one request that either gives its whole answer or fails with a reason; a
// failed call changes nothing here. Meant for the online thread or a command-line run.
#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class WebKlient;

class KlientSynchronizace {
 public:
  enum class Stav { Ok, BezSpojeni, Neprihlaseno, Chyba };

  struct Zmena {
    QString druh, id;
    int64_t verze = 0;  // pulled: the document's version; pushed: the version it was based on
    int64_t seq = 0;
    bool smazano = false;
    QJsonObject data;
    QByteArray text{};  // pushed: the compact JSON of data when the caller has it already
  };
  struct Vysledek {
    QString druh, id;
    bool prijato = false;
    int64_t verze = 0, seq = 0;
    Zmena aktualni;  // with a conflict: the server's current document
  };

  KlientSynchronizace(const WebKlient& web, QString server)
      : web_(web), server_(std::move(server)) {}

  void NastavToken(const QString& token) { token_ = token; }
  Stav stav() const { return stav_; }
  // Why the last call failed, in Czech for the user.
  const QString& Chyba() const { return chyba_; }

  // A device token for this computer; empty on failure.
  QString Prihlas(const QString& ucet, const QString& heslo, const QString& zarizeni,
                  QString* idZarizeni = nullptr);
  // One page of changes after `od`; false on failure.
  bool Zmeny(int64_t od, int limit, std::vector<Zmena>& zmeny, int64_t& aktualni, bool& vice);
  // Pushes changes (verze = the version each is based on) under one request key, so a
  // repeated request is answered as the first one was.
  bool Odesli(const std::vector<Zmena>& zmeny, const QString& klic, std::vector<Vysledek>& vysledky,
              int64_t* aktualni = nullptr);
  // Covers and pictures by the hex SHA-256 of their bytes; `chybi` tells a failed fetch
  // of one the server does not have.
  bool MaObal(const QString& hash, bool& ma);
  bool NahrajObal(const QString& hash, const std::string& bajty);
  bool StahniObal(const QString& hash, std::string& bajty, bool* chybi = nullptr);

 private:
  bool posli(const std::string& metoda, const QString& cesta, const std::string& telo,
             std::string& odpoved, int32_t& stavHttp,
             const std::vector<std::string>& hlavicky = {});
  bool jsonOdpoved(const std::string& odpoved, int32_t stavHttp, QJsonObject& o);
  void chyba(Stav stav, const QString& text);

  const WebKlient& web_;
  QString server_;
  QString token_;
  Stav stav_ = Stav::Ok;
  QString chyba_;
};
