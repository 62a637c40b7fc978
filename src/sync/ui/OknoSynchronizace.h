// The sync set-up window of the open database: the server's address, the account and
// its password (used once to log the computer in, never stored), and when to sync by
// itself. What it stores goes into the database's sync state.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class OchranaDat;
class WebKlient;
struct Kontext;

class OknoSynchronizace : public QDialog {
  Q_OBJECT
 public:
  OknoSynchronizace(QWidget* rodic, Kontext& kontext, const WebKlient& web,
                    const OchranaDat& ochrana, QString databaze);

  // Logs in when needed and stores the settings; false (with the message shown and the
  // field focused) when something is missing or the server refused.
  bool Uloz();

  QLineEdit* server = nullptr;
  QLineEdit* ucet = nullptr;
  QLineEdit* heslo = nullptr;
  QCheckBox* poUlozeni = nullptr;
  QCheckBox* priSpusteni = nullptr;

 private:
  Kontext& k_;
  const WebKlient& web_;
  const OchranaDat& ochrana_;
  QString databaze_;
};
