// What the fuzz targets share: a temporary folder of their own (program folder with
// znaky.dat, application data, a key file), the settings, the folders and a silent
// Dialogy, built once per process. Inputs that go through files are written there.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TicheDialogy.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"

struct FuzzProstredi {
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};

  FuzzProstredi() {
    const QString program = tmp.path() + "/program/";
    QDir().mkpath(program);
    QFile::copy(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat"), program + "znaky.dat");
    TNCommon::instance().NastavSlozkuProgramu(program);
    TNCommon::instance().NactiZnaky();
    slozky.NastavAplikacniData(tmp.path() + "/appdata");
    slozky.NastavSlozkuAplikace("Vitrolan 1");
    setup.NastavCislo("PocetSpusteni", 5, typ::U32);  // not the first start: no samples
  }

  QString cesta(const QString& nazev) const { return tmp.path() + "/" + nazev; }

  // The input as a file of that name; the path.
  QString zapis(const QString& nazev, const uint8_t* data, size_t size) const {
    const QString c = cesta(nazev);
    QFile f(c);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
      std::abort();  // the machine, not the input
    }
    return c;
  }
};

// A property every accepted input must have; a failed one is a finding.
#define VTLN_FUZZ_PLATI(podminka)      \
  do {                                 \
    if (!(podminka)) __builtin_trap(); \
  } while (0)
