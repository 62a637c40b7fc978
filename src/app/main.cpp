// The program's entry: one instance per user, then the main window.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/Argumenty.h"
#include "app/PrekladyQt.h"
#include "app/Program.h"
#include "core/Identita.h"
#include "core/JedinaInstance.h"
#include "core/Pamet.h"
#include "listview/ui/IkonyPrikazu.h"
#include "listview/ui/TfrmMain.h"
#include "users/ui/GuiDialogy.h"
#include "users/ui/ObrysZaskrtavatek.h"

namespace {

// --help and --version answer before any window system is needed.
int odpovedBezOkna(int argc, char** argv) {
  QStringList surove;
  for (int i = 1; i < argc; ++i)
    surove << QString::fromLocal8Bit(argv[i]);
  // An empty working folder will do, as the file name found here is not used. An unknown option is
  // passed over too: Qt's own options, such as -platform, are still in the list and would look
  // unknown. main parses again once Qt has removed them.
  const Argumenty a = RozeberArgumenty(surove, QString());
  // Help wins when both options are given.
  if (a.napoveda) {
    std::fputs(TextNapovedy().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (a.verze) {
    std::printf("%s\n", identita::KratkyTitulek().toLocal8Bit().constData());
    return 0;
  }
  // No exit code is negative here, so -1 tells main to go on with a normal start.
  return -1;
}

// Without a window system Qt ends the process with abort(): the user gets a Czech
// sentence and the exit code 2 instead. Only the start of the window system can fail
// this way while the application object is made.
QtMessageHandler predchoziHandler = nullptr;
void bezOkennihoSystemu(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
  if (typ != QtFatalMsg) {
    predchoziHandler(typ, kontext, text);
    return;
  }
  std::fputs(
      "vitrolan: Program potřebuje grafické prostředí, ale nemůže se k žádnému "
      "připojit (proměnná DISPLAY nebo WAYLAND_DISPLAY).\n",
      stderr);
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int kod = odpovedBezOkna(argc, argv); kod >= 0) return kod;
  NastavPametProVelkaData();
  predchoziHandler = qInstallMessageHandler(bezOkennihoSystemu);
  QApplication app(argc, argv);
  qInstallMessageHandler(predchoziHandler);
  preklady_qt::Nacti(app);
  // Qt has taken its own options out by now.
  const Argumenty argumenty =
      RozeberArgumenty(QApplication::arguments().mid(1), QDir::currentPath());
  if (!argumenty.chyba.isEmpty()) {
    std::fprintf(stderr, "vitrolan: neznámá volba %s\n\n%s",
                 argumenty.chyba.toLocal8Bit().constData(),
                 TextNapovedy().toLocal8Bit().constData());
    return 2;
  }
  const QString titul = QString::fromUtf8(identita::TitulAplikace.data(),
                                          static_cast<qsizetype>(identita::TitulAplikace.size()));
  QApplication::setApplicationName(titul);
  QApplication::setApplicationDisplayName(titul);
  QGuiApplication::setDesktopFileName(QStringLiteral("cz.halvorsk.vitrolan"));
  QApplication::setWindowIcon(ikony_prikazu::IkonaProgramu());
  TfrmMain::NastavPismoProgramu();
  ObrysZaskrtavatek::Pouzij();

  JedinaInstance instance(titul);
  // The running instance comes forward (and opens the file) instead.
  if (!instance.Zamkni(argumenty.soubor)) return 0;

  try {
    GuiDialogy dialogy;
    Program program(dialogy);
    program.OtevritPriStartu(argumenty.soubor);
    TfrmMain okno(program);
    dialogy.NastavRodice(&okno);
    QObject::connect(&instance, &JedinaInstance::aktivovat, &okno, &TfrmMain::PrivedDopredu);
    QObject::connect(&instance, &JedinaInstance::otevritSoubor, &okno, &TfrmMain::OtevriSoubor);
    okno.Spust();
    okno.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, titul, QString::fromLocal8Bit(e.what()));
    return 1;
  }
}
