// TfrmMain: the program's main window. It runs the start-up steps of the program
// before it is shown and the closing steps when it closes.
#pragma once

#include <QMainWindow>

class Program;

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmMain(Program& program, QWidget* parent = nullptr);

  // Start-up: files are read, then the captions are set.
  void Spust();
  void NastavTitulky();

 public slots:
  // Another start of the program asked for this window.
  void PrivedDopredu();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
  bool ukonceno_ = false;
};
