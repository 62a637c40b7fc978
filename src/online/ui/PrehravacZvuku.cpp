#include "PrehravacZvuku.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// Qt's audio devices come from the PulseAudio (or PipeWire) sound server; asking for
// them where none runs (a server, CI, a bare container) logs a warning. So the server's
// socket is looked for first.
bool zvukovyServer() {
#ifdef Q_OS_LINUX
  if (!qEnvironmentVariableIsEmpty("PULSE_SERVER")) return true;
  QString beh = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (beh.isEmpty()) beh = QStringLiteral("/run/user/%1").arg(::getuid());
  for (const QString& soket :
       {beh + QStringLiteral("/pulse/native"), QStringLiteral("/run/pulse/native"),
        QStringLiteral("/var/run/pulse/native")}) {
    if (QFileInfo::exists(soket)) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

PrehravacZvuku::PrehravacZvuku(QObject* parent) : QObject(parent) {}

PrehravacZvuku::~PrehravacZvuku() = default;

bool PrehravacZvuku::MaVystup() {
  static const bool vystup = zvukovyServer() && !QMediaDevices::audioOutputs().isEmpty();
  return vystup;
}

void PrehravacZvuku::Prehraj(int slot, const QByteArray& wav) {
  if (slot < 0 || slot >= static_cast<int>(sloty_.size()) || wav.isEmpty() || !MaVystup()) return;
  Slot& s = sloty_[static_cast<size_t>(slot)];
  if (s.efekt == nullptr || s.data != wav) {
    // The effect plays from a file: the bytes go to a private temporary one.
    auto soubor = std::make_unique<QTemporaryFile>();
    soubor->setFileTemplate(QDir::tempPath() + QStringLiteral("/vitrolan-zvuk-XXXXXX.wav"));
    if (!soubor->open() || soubor->write(wav) != wav.size() || !soubor->flush()) return;
    delete s.efekt;
    s.efekt = new QSoundEffect(this);
    s.efekt->setSource(QUrl::fromLocalFile(soubor->fileName()));
    s.soubor = std::move(soubor);
    s.data = wav;
  }
  s.efekt->stop();
  s.efekt->play();
  ++spusteno_;
}
