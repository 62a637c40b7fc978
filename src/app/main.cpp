// The program's entry: one instance per user, then the main window.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/Program.h"
#include "core/Identita.h"
#include "core/JedinaInstance.h"
#include "core/Pamet.h"
#include "listview/ui/TfrmMain.h"
#include "users/ui/GuiDialogy.h"

int main(int argc, char** argv) {
  NastavPametProVelkaData();
  QApplication app(argc, argv);
  const QString titul = QString::fromUtf8(identita::TitulAplikace.data(),
                                          static_cast<qsizetype>(identita::TitulAplikace.size()));
  QApplication::setApplicationName(titul);
  QApplication::setApplicationDisplayName(titul);

  JedinaInstance instance(titul);
  if (!instance.Zamkni()) return 0;  // the running instance comes forward instead

  try {
    GuiDialogy dialogy;
    Program program(dialogy);
    TfrmMain okno(program);
    dialogy.NastavRodice(&okno);
    QObject::connect(&instance, &JedinaInstance::aktivovat, &okno, &TfrmMain::PrivedDopredu);
    okno.Spust();
    okno.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, titul, QString::fromLocal8Bit(e.what()));
    return 1;
  }
}
