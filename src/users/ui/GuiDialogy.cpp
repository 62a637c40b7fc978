/*
 * Shows messages, questions, choices and file pickers as modal Qt windows and turns what the user
 * did into the interface's own values. Message boxes first ask PriKresleni: during a paint a
 * message is queued, while a question or a choice returns its cancelling answer at once because
 * its caller waits for a value. Otherwise the box gets its buttons, is widened to fit its caption
 * and runs until closed. A cancelled file picker gives nullopt.
 */
#include "GuiDialogy.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "core/Cp1250.h"

namespace {

// Without a remembered folder a file dialog starts in the user's home, not in "/".
QString zacatek(const QString& cesta) {
  // An empty path counts as relative and gives the home folder itself; "a.txt" gives that file in
  // the home folder, and an absolute path passes unchanged.
  return QDir::isRelativePath(cesta) ? QDir::home().filePath(cesta) : cesta;
}

// The switch has no default label, so a compiler can warn when Ikona gains a value not handled
// here.
QMessageBox::Icon qtIcon(Ikona i) {
  switch (i) {
    case Ikona::Informace:
      return QMessageBox::Information;
    case Ikona::Varovani:
      return QMessageBox::Warning;
    case Ikona::Chyba:
      return QMessageBox::Critical;
    case Ikona::Otazka:
      return QMessageBox::Question;
    case Ikona::Zadna:
      break;
  }
  return QMessageBox::NoIcon;
}

// The close box answers like the button that cancels or refuses.
Odpoved zavreno(Tlacitka tlacitka) {
  // A yes/no box has no cancel button, so closing it means Ne. The two sets with "Storno" give
  // Zrusit.
  return tlacitka == Tlacitka::AnoNe ? Odpoved::Ne
         : tlacitka == Tlacitka::Ok  ? Odpoved::Ok
                                     : Odpoved::Zrusit;
}

// A small box is as wide as its caption in the title bar, where the window system adds
// " — " and the program's name: a caption cut to "Chyba…itrolan" says nothing.
void sirokyTitulek(QMessageBox& box) {
  // That a message box lays itself out in a grid is Qt's internal matter; with another layout the
  // box simply keeps its usual width.
  auto* mrizka = qobject_cast<QGridLayout*>(box.layout());
  if (mrizka == nullptr) return;
  const int sirka = GuiDialogy::SirkaTitulku(box.windowTitle());
  // A spacer in a new row below the others, across all columns, forces the width. Resizing the box
  // would not last, because QMessageBox sets its own size from its layout. The layout takes
  // ownership of the spacer.
  mrizka->addItem(new QSpacerItem(sirka, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  mrizka->rowCount(), 0, 1, mrizka->columnCount());
}

}  // namespace

int GuiDialogy::SirkaTitulku(const QString& titulek) {
  QString cely = titulek;
  const QString program = QGuiApplication::applicationDisplayName();
  // A caption that already ends with the program's name does not get it twice.
  if (!program.isEmpty() && !cely.endsWith(program)) cely += QStringLiteral(" \u2014 ") + program;
  QFont f = QApplication::font();
  f.setBold(true);
  // Title bars use a larger bold font than the boxes.
  if (f.pixelSize() > 0) {
    // Multiplying first keeps the quarter in whole numbers: 13 gives 65 / 4 = 16, whereas 5 / 4
    // alone would be 1.
    f.setPixelSize(f.pixelSize() * 5 / 4);
  } else {
    // A font sized in points reports a pixel size of -1 and so comes here; 10 points become 12.5.
    f.setPointSizeF(f.pointSizeF() * 1.25);
  }
  // The icon and the three buttons of the title bar.
  constexpr int kOvladace = 110;
  return QFontMetrics(f).horizontalAdvance(cely) + kOvladace;
}

bool GuiDialogy::PriKresleni() {
  // Qt sets this attribute on a widget for the time of its paint event, so the scan finds a paint
  // anywhere in the program, not just in the box's parent.
  const QWidgetList vse = QApplication::allWidgets();
  return std::any_of(vse.begin(), vse.end(),
                     [](const QWidget* w) { return w->testAttribute(Qt::WA_WState_InPaintEvent); });
}

void GuiDialogy::Zprava(const TNString& text, const TNString& titulek, Ikona ikona) {
  if (PriKresleni()) {
    // The connection must be queued: a direct call would run inside the same paint and come back
    // here without end. The texts are captured by value because the caller's references may be
    // gone by then. The later call checks for a paint again.
    QMetaObject::invokeMethod(
        &odlozene_, [this, text, titulek, ikona] { Zprava(text, titulek, ikona); },
        Qt::QueuedConnection);
    return;
  }
  QMessageBox box(qtIcon(ikona), qs(titulek), qs(text), QMessageBox::Ok, rodic_);
  sirokyTitulek(box);
  box.exec();
}

Odpoved GuiDialogy::Otazka(const TNString& text, const TNString& titulek, Tlacitka tlacitka,
                           Ikona ikona) {
  if (PriKresleni()) return zavreno(tlacitka);
  // The box starts without buttons so that they can carry Czech captions. The answer is read back
  // by role, so no two buttons of one set may share a role.
  QMessageBox box(qtIcon(ikona), qs(titulek), qs(text), QMessageBox::NoButton, rodic_);
  switch (tlacitka) {
    case Tlacitka::Ok:
      box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
    case Tlacitka::AnoNe:
    case Tlacitka::AnoNeZrusit:
      box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
      box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
      if (tlacitka == Tlacitka::AnoNeZrusit)
        box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
      break;
    case Tlacitka::OkZrusit:
      box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
      break;
  }
  sirokyTitulek(box);
  box.exec();
  // "Storno" has the reject role and takes the default branch, as does a box that reports no
  // clicked button; zavreno then picks the answer.
  switch (box.buttonRole(box.clickedButton())) {
    case QMessageBox::YesRole:
      return Odpoved::Ano;
    case QMessageBox::NoRole:
      return Odpoved::Ne;
    case QMessageBox::AcceptRole:
      return Odpoved::Ok;
    default:
      break;
  }
  return zavreno(tlacitka);
}

size_t GuiDialogy::Volba(const TNString& text, const TNString& titulek,
                         const std::vector<TNString>& odpovedi, Ikona ikona) {
  // The last answer is the cancelling one: with three answers it is index 2. An empty list is
  // handled apart because size() - 1 would wrap round in an unsigned type; the 0 returned then
  // refers to no answer.
  const size_t zrusit = odpovedi.empty() ? 0 : odpovedi.size() - 1;
  if (PriKresleni() || odpovedi.empty()) return zrusit;
  QMessageBox box(qtIcon(ikona), qs(titulek), qs(text), QMessageBox::NoButton, rodic_);
  std::vector<QAbstractButton*> tlacitka;
  for (size_t i = 0; i < odpovedi.size(); ++i) {
    const auto role = i == zrusit ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    // Buttons are stored in the order of odpovedi, so a position in this vector is the index to
    // return, wherever the platform places the button on screen.
    tlacitka.push_back(box.addButton(qs(odpovedi[i]), role));
  }
  // Enter picks the first answer, Escape or the close box the last. The list is known not to be
  // empty here, so front and back are valid.
  box.setDefaultButton(qobject_cast<QPushButton*>(tlacitka.front()));
  box.setEscapeButton(tlacitka.back());
  sirokyTitulek(box);
  box.exec();
  const auto it = std::find(tlacitka.begin(), tlacitka.end(), box.clickedButton());
  return it == tlacitka.end() ? zrusit : static_cast<size_t>(it - tlacitka.begin());
}

void GuiDialogy::PresypaciHodiny(bool zapnout) {
  if (zapnout) {
    // Qt keeps override cursors on a stack, so each call with true needs its own call with false;
    // after two and one the wait cursor remains.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

QString GuiDialogy::FiltrQt(const TNString& filtr) {
  const QStringList parts = qs(filtr).split(QLatin1Char('|'));
  QStringList out;
  // Parts are taken in pairs of name and pattern: "Obrázky|*.jpg;*.png|Vše|*.*" becomes "Obrázky
  // (*.jpg *.png);;Vše (*.*)". A last name without a pattern is dropped, and an empty filter gives
  // an empty string.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

std::optional<QString> GuiDialogy::OtevritSoubor(const TNString& titulek, const QString& slozka,
                                                 const TNString& filtr) {
  const QString f =
      QFileDialog::getOpenFileName(rodic_, qs(titulek), zacatek(slozka), FiltrQt(filtr));
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QString> GuiDialogy::UlozitSoubor(const TNString& titulek, const QString& slozka,
                                                const TNString& filtr, const QString& nazev) {
  // The slash goes in only when both parts are present. With an empty folder it would turn "a.txt"
  // into "/a.txt" in the root; without it the bare name is placed in the home folder by zacatek.
  const QString start = zacatek(
      nazev.isEmpty() || slozka.isEmpty() ? slozka + nazev : slozka + QLatin1Char('/') + nazev);
  const QString f = QFileDialog::getSaveFileName(rodic_, qs(titulek), start, FiltrQt(filtr));
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QString> GuiDialogy::VybratSlozku(const TNString& titulek, const QString& slozka) {
  const QString d = QFileDialog::getExistingDirectory(rodic_, qs(titulek), zacatek(slozka));
  if (d.isEmpty()) return std::nullopt;
  return d;
}

bool GuiDialogy::OtevriAdresu(const QString& adresa) {
  // True means that the system accepted the request, not that the page has loaded.
  return QDesktopServices::openUrl(QUrl(adresa));
}
