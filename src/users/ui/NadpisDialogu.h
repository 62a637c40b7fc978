// NadpisDialogu: the title header of a dialog (pNadpis), 56 px high: a horizontal
// gradient with the title and the subtitle, each drawn twice to cast a shadow.
#pragma once

#include <QWidget>

class NadpisDialogu : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kVyska = 56;

  explicit NadpisDialogu(QWidget* parent = nullptr);

  void NastavTexty(const QString& nadpis, const QString& podnadpis);
  QString Nadpis() const { return nadpis_; }
  QString Podnadpis() const { return podnadpis_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString nadpis_;
  QString podnadpis_;
};
