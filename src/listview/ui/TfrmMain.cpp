#include "TfrmMain.h"

#include <QCloseEvent>

#include "app/Program.h"

TfrmMain::TfrmMain(Program& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setObjectName(QStringLiteral("frmMain"));
  resize(790, 560);
  NastavTitulky();
}

void TfrmMain::Spust() {
  program_.Spust();
  NastavTitulky();
}

void TfrmMain::NastavTitulky() {
  setWindowTitle(program_.TitulekOkna());
}

void TfrmMain::PrivedDopredu() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!ukonceno_) {
    ukonceno_ = true;
    program_.Ukonci();
  }
  event->accept();
}
