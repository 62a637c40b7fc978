// The page "Proxy": the six proxy settings of every server request, the detection of
// the proxy the system names and a connection test through the values as typed. Saving
// hands the new settings to the web layer at once.
#pragma once

#include "StrankaDialogu.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProxyNastaveni;

class StrankaProxy : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaProxy(TfrmUnidlg& okno);

  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void NactiNastaveniProxy();
  void UlozNastaveniProxy();
  void checkPouzivatProxyClick();
  void btnAutoProxyClick();
  void btnNastaveniProxyClick();
  // The values as typed.
  ProxyNastaveni Zadane() const;

  QCheckBox* checkPouzivatProxy;
  QLabel* labelHost;
  QLineEdit* editHost;
  QLabel* labelPort;
  QLineEdit* editPort;
  QCheckBox* checkOverovat;
  QLabel* labelUser;
  QLineEdit* editUser;
  QLabel* labelPass;
  QLineEdit* editPass;
  QPushButton* btnAutoProxy;
  QPushButton* btnNastaveniProxy;

 protected:
  bool eventFilter(QObject* objekt, QEvent* udalost) override;
};
