// vitrolan-cli: the command-line tool on the program's own model. It opens the data
// files only through the program's readers and writers, for users' scripts, for
// checking the file formats and for benchmarks.
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "Help.h"
#include "core/Identita.h"
#include "core/Pamet.h"

namespace {

// Qt's own diagnostics (a warning about opening an unnamed file when an unbound database
// is saved, for instance) are not messages of the program: stderr carries only those.
void diagnostikaQt(QtMsgType typ, const QMessageLogContext&, const QString& text) {
  if (typ == QtCriticalMsg || typ == QtFatalMsg) {
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
  }
}

void chyba(const std::string& text) {
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  NastavPametProVelkaData();
  // A reader that stops early (| head) must not end the tool before it cleans up.
  std::signal(SIGPIPE, SIG_IGN);
  qInstallMessageHandler(diagnostikaQt);
  using cli::Argumenty;
  using cli::Environment;
  const std::map<std::string, int (*)(Environment&, const Argumenty&)> prikazy = {
      {"dump", cli::Dump},     {"export", cli::Export},     {"list", cli::List},
      {"search", cli::Search}, {"generate", cli::Generate}, {"resave", cli::Resave},
      {"info", cli::Info},     {"import", cli::Import},     {"report", cli::Report},
      {"sync", cli::Sync},
  };
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                    std::strcmp(argv[1], "napoveda") == 0)) {
    std::fputs(cli::Napoveda().c_str(), stdout);
    return cli::kUspech;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("vitrolan-cli %s\n", identita::VerzeText().toUtf8().constData());
    return cli::kUspech;
  }
  const std::string nazev = argc >= 2 ? argv[1] : "";
  const auto prikaz = prikazy.find(nazev);
  if (prikaz == prikazy.end()) {
    chyba((nazev.empty() ? std::string() : "Neznámý příkaz \"" + nazev + "\".\n") +
          cli::Pouziti(nazev));
    return cli::kPouziti;
  }
  const Argumenty args(argv + 2, argv + argc);
  for (const std::string& a : args) {
    if (a == "--help") {
      std::fputs(cli::Pouziti(nazev).c_str(), stdout);
      return cli::kUspech;
    }
  }
  try {
    Environment env;
    const int navrat = prikaz->second(env, args);
    // A large database fills hundreds of megabytes in many small pieces: rather than
    // freeing them one by one, the process ends and the system takes the memory back.
    env.UklidSe();
    const bool vypsano = std::fflush(stdout) == 0 && !std::ferror(stdout);
    std::fflush(stderr);
    std::_Exit(vypsano ? navrat : cli::kOdmitnuto);
  } catch (const cli::UsageError& e) {
    chyba(e.message + "\n" + cli::Pouziti(nazev));
    return cli::kPouziti;
  } catch (const cli::ChybaProstredi& e) {
    chyba(e.message + "\n");
    return cli::kOdmitnuto;
  } catch (const std::bad_alloc&) {
    chyba("Nedostatek paměti pro zpracování příkazu!\n");
    return cli::kOdmitnuto;
  }
}
