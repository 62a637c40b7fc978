/*
 * Keeps a list of covers and an editing pane in step with an editor that works directly on the
 * record's cover list. Zobraz hands that list to the editor, napln refills the list widget from
 * it, and vyber brings the fields, preview and buttons in line with the selection. Buttons act on
 * the editor first and then refresh through poZmene. Pasted and dropped pictures meet in VlozData,
 * which makes sure there is a cover to receive them. naPrvniObal tells the owner when the first
 * cover is shown or may have changed.
 */
#include "ListObaly.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "editor/EditorZaznamu.h"
#include "listview/ui/Ikony.h"
#include "media/SkladObalu.h"
#include "media/TNMediaItem.h"

using namespace ovladace;

namespace {

// Addresses that are not local files are skipped, so a web address followed by a local file gives
// the file. An empty string means there is no local file.
QString prvniSoubor(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& u : data->urls()) {
    if (u.isLocalFile()) return u.toLocalFile();
  }
  return {};
}

// A local file counts whatever its type, because its content is not looked at during the drag;
// whether it is a picture shows only when VlozSoubor takes it.
bool neseObrazek(const QMimeData* data) {
  return data && (!prvniSoubor(data).isEmpty() || data->hasImage());
}

}  // namespace

ListObaly::ListObaly(KontextZaznamu& k, QWidget* rodic)
    : CastZaznamu(k, "tab15Obaly", rodic), editor_(k.program.databaze, k.program.dialogy) {
  list15Obaly = new QListWidget(this);
  list15Obaly->setObjectName(QStringLiteral("list15Obaly"));
  list15Obaly->setUniformItemSizes(true);
  list15Obaly->setStyleSheet(QStringLiteral("QListWidget::item { height: 19px; }"));
  btn15ObalVys = Tlacitko(this, "btn15ObalVys", "Nahoru");
  btn15ObalVys->setToolTip(QStringLiteral("Posunout obal v seznamu o řádek výš"));
  btn15ObalNiz = Tlacitko(this, "btn15ObalNiz", "Dolů");
  btn15ObalNiz->setToolTip(QStringLiteral("Posunout obal v seznamu o řádek níž"));
  edit15ObalNazev = Edit(this, "edit15ObalNazev", 255);
  img15ObalNahled = new QLabel(this);
  img15ObalNahled->setObjectName(QStringLiteral("img15ObalNahled"));
  img15ObalNahled->setFixedSize(135, 135);
  img15ObalNahled->setAlignment(Qt::AlignCenter);
  img15ObalNahled->setCursor(Qt::PointingHandCursor);
  // A label takes no focus by default. Without a click focus the widget-bound Ctrl+V set up in
  // propoj could not work on the preview.
  img15ObalNahled->setFocusPolicy(Qt::ClickFocus);
  img15ObalNahled->setToolTip(
      QStringLiteral("Kliknutím otevřete obal ve výchozí aplikaci pro JPEG obrázky..."));
  btn15PridatObal = Tlacitko(this, "btn15PridatObal", "Přidat nový obal");
  btn15VlozitObalZDisku = Tlacitko(this, "btn15VlozitObalZDisku", "Vložit obrázek z disku");
  btn15VymazatObal = Tlacitko(this, "btn15VymazatObal", "Vymazat obal");
  memo15ObalPoznamka = new MemoSLimitem("memo15ObalPoznamka", 2048, this);
  memo15ObalPoznamka->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAcceptDrops(true);
  postav();
  propoj();
}

void ListObaly::postav() {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(3);
  auto* vlevo = new QVBoxLayout;
  vlevo->addWidget(Nadpis(this, " Seznam vložených obalů:"));
  vlevo->addWidget(list15Obaly, 1);
  auto* posun = new QHBoxLayout;
  posun->addWidget(btn15ObalVys);
  posun->addWidget(btn15ObalNiz);
  vlevo->addLayout(posun);
  auto* vpravo = new QGridLayout;
  vpravo->setVerticalSpacing(3);
  vpravo->addWidget(Popisek(this, "Název obalu:"), 0, 0, 1, 2);
  vpravo->addWidget(edit15ObalNazev, 1, 0, 1, 2);
  // The preview spans rows 2 to 5 beside the three buttons in rows 2 to 4; the empty row 5 takes
  // up the rest, so the buttons stay together at the top.
  vpravo->addWidget(img15ObalNahled, 2, 0, 4, 1);
  vpravo->addWidget(btn15PridatObal, 2, 1);
  vpravo->addWidget(btn15VlozitObalZDisku, 3, 1);
  vpravo->addWidget(btn15VymazatObal, 4, 1);
  vpravo->setRowStretch(5, 1);
  vpravo->addWidget(Popisek(this, "Poznámka k obalu:"), 6, 0, 1, 2);
  vpravo->addWidget(memo15ObalPoznamka, 7, 0, 1, 2);
  vpravo->setRowStretch(7, 2);
  vpravo->setColumnStretch(1, 1);
  g->addLayout(vlevo, 0, 0);
  g->addLayout(vpravo, 0, 1);
  g->setColumnStretch(0, 2);
  g->setColumnStretch(1, 3);
  setTabOrder(edit15ObalNazev, btn15PridatObal);
  setTabOrder(btn15PridatObal, btn15VlozitObalZDisku);
  setTabOrder(btn15VlozitObalZDisku, btn15VymazatObal);
  setTabOrder(btn15VymazatObal, memo15ObalPoznamka);
}

void ListObaly::propoj() {
  pole_.cil = [this] { return editor_.Vybrana(); };
  pole_.poZmene = [this] {
    // The list follows the typed name.
    if (QListWidgetItem* i = list15Obaly->item(editor_.Vybrany()))
      i->setText(qs(editor_.Vybrana()->Nazev));
  };
  pole_.Text(edit15ObalNazev, &TNMediaObal::Nazev);
  pole_.Memo(memo15ObalPoznamka, &TNMediaObal::Poznamka);

  // Refills block this signal, so it comes from a change of row in the widget itself. The editor
  // must learn the row before vyber reads the selection back from it.
  connect(list15Obaly, &QListWidget::currentRowChanged, this, [this](int i) {
    editor_.Vyber(i);
    vyber();
  });
  connect(btn15PridatObal, &QPushButton::clicked, this,
          [this] { poZmene(editor_.Pridej(), true); });
  connect(btn15VymazatObal, &QPushButton::clicked, this, [this] { poZmene(editor_.Smaz(), true); });
  connect(btn15ObalVys, &QPushButton::clicked, this, [this] { poZmene(editor_.Posun(-1), true); });
  connect(btn15ObalNiz, &QPushButton::clicked, this, [this] { poZmene(editor_.Posun(+1), true); });
  // The result is judged by comparing the cover with a copy taken beforehand. The focus stays
  // where it is, whereas adding, deleting and moving put it into the name.
  connect(btn15VlozitObalZDisku, &QPushButton::clicked, this, [this] {
    // A cancelled dialog changes nothing; a failed picture leaves the cover without one.
    const TNMediaObal pred = editor_.Vybrana() ? *editor_.Vybrana() : TNMediaObal();
    editor_.VlozZDisku();
    if (editor_.Vybrana() && !(*editor_.Vybrana() == pred)) poZmene(true, false);
  });

  // "Vložit": the menu of the list and the preview, and Ctrl+V while either has the focus.
  for (QWidget* w : {static_cast<QWidget*>(list15Obaly), static_cast<QWidget*>(img15ObalNahled)}) {
    auto* vlozit = new QAction(QStringLiteral("Vložit"), w);
    vlozit->setShortcut(QKeySequence::Paste);
    // With the widget context each action answers only while its own widget has the focus. The two
    // equal shortcuts therefore do not clash, and Ctrl+V in the name or note still pastes text.
    vlozit->setShortcutContext(Qt::WidgetShortcut);
    connect(vlozit, &QAction::triggered, this, [this] { VlozZeSchranky(); });
    w->addAction(vlozit);
    w->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  img15ObalNahled->installEventFilter(this);
  // The name and the note take dropped text themselves: a dropped picture would become
  // its file's address there (and vanish without a cover). It goes to the sheet instead.
  edit15ObalNazev->installEventFilter(this);
  // A scrolling text field receives its drag events on the viewport, so a filter on the memo
  // itself would miss them.
  memo15ObalPoznamka->viewport()->installEventFilter(this);
}

QPixmap ListObaly::Nahled(const TNMediaObal* obal) {
  if (obal && !obal->Nahled.empty()) {
    if (const auto o = obaly::ObrazekNahledu(obal->Nahled.view(), obaly::kNahled)) {
      // QImage only wraps the decoded bytes, which die with o, hence the copy below. The row
      // length is given because the pixels are packed: 135 pixels take 405 bytes, while QImage
      // would otherwise expect rows padded to 408 and skew the picture.
      const QImage img(reinterpret_cast<const uchar*>(o->rgb.data()), o->sirka, o->vyska,
                       o->sirka * 3, QImage::Format_RGB888);
      return QPixmap::fromImage(img.copy());
    }
  }
  return ikony::BezObalu();
}

void ListObaly::Zobraz() {
  editor_.Nastav(&zaznam().Obaly);
  napln();
}

void ListObaly::napln() {
  editor_.Omez();
  // clear() and setCurrentRow() would report row changes and pass a passing row to the editor,
  // losing the selection that is to be kept. As the signal is silent, vyber is called by hand at
  // the end.
  const QSignalBlocker ticho(list15Obaly);
  list15Obaly->setUpdatesEnabled(false);
  list15Obaly->clear();
  for (const TNMediaObal& o : *editor_.Seznam())
    list15Obaly->addItem(qs(o.Nazev));
  list15Obaly->setCurrentRow(editor_.Vybrany());
  list15Obaly->setUpdatesEnabled(true);
  vyber();
}

void ListObaly::vyber() {
  editor_.VyberPlatny();
  // VyberPlatny may leave the editor on another row than the widget. The widget follows silently,
  // since its signal would enter vyber again.
  if (list15Obaly->currentRow() != editor_.Vybrany()) {
    const QSignalBlocker ticho(list15Obaly);
    list15Obaly->setCurrentRow(editor_.Vybrany());
  }
  // Without a cover the name and the note keep their text.
  if (editor_.Platny()) pole_.Zobraz();
  const QPixmap obr = Nahled(editor_.Vybrana());
  img15ObalNahled->setPixmap(
      obr.scaled(img15ObalNahled->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  btn15ObalVys->setEnabled(editor_.MuzeVys());
  btn15ObalNiz->setEnabled(editor_.MuzeNiz());
  btn15VlozitObalZDisku->setEnabled(editor_.Platny());
  btn15VymazatObal->setEnabled(editor_.Platny());
  if (editor_.Vybrany() == 0 && naPrvniObal) naPrvniObal();
}

// The argument is the editor's answer, so by this point the change is already made; false means
// there is nothing to refresh.
void ListObaly::poZmene(bool zmena, bool fokus) {
  if (!zmena) return;
  napln();
  // The first cover may have gone or moved away: the record's thumbnail follows.
  if (naPrvniObal) naPrvniObal();
  if (fokus) edit15ObalNazev->setFocus(Qt::OtherFocusReason);
}

bool ListObaly::cilVlozeni() {
  // A picture from outside without a selected cover gets a new cover.
  if (editor_.Platny()) return true;
  if (!editor_.Pridej()) return false;
  napln();
  return true;
}

// The content is checked before cilVlozeni, so data without a file or picture adds no empty cover.
// A local file wins over picture data when both are present. The refresh runs after a failure too,
// because the cover may have changed even then; the result tells whether the picture went in.
bool ListObaly::VlozData(const QMimeData* data) {
  const QString soubor = prvniSoubor(data);
  const bool obrazek = data && data->hasImage();
  if (soubor.isEmpty() && !obrazek) return false;
  if (!cilVlozeni()) return false;
  bool ok;
  {
    const PresypaciHodiny hodiny(k_.program.dialogy);
    ok = soubor.isEmpty() ? editor_.VlozObrazek(qvariant_cast<QImage>(data->imageData()))
                          : editor_.VlozSoubor(soubor);
  }
  napln();
  if (naPrvniObal) naPrvniObal();
  return ok;
}

void ListObaly::VlozZeSchranky() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // VlozData refuses such content silently, so the message has to come from here.
  if (!data || (!data->hasImage() && prvniSoubor(data).isEmpty())) {
    k_.program.dialogy.Zprava(cz("Ve schránce není žádný obrázek."), cz("Vložit"),
                              Ikona::Informace);
    return;
  }
  VlozData(data);
}

bool ListObaly::eventFilter(QObject* o, QEvent* e) {
  if (o == edit15ObalNazev || o == memo15ObalPoznamka->viewport()) {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
        // Drag events derive from QDropEvent, which makes the cast valid for all three types.
        // Returning true keeps the field from handling the event; plain text leaves the switch and
        // is dropped into the field as usual.
        if (!neseObrazek(static_cast<QDropEvent*>(e)->mimeData())) break;
        static_cast<QDropEvent*>(e)->acceptProposedAction();
        return true;
      case QEvent::Drop:
        if (!neseObrazek(static_cast<QDropEvent*>(e)->mimeData())) break;
        dropEvent(static_cast<QDropEvent*>(e));
        return true;
      default:
        break;
    }
  }
  // Just the left button opens the picture, which leaves the right one to the context menu. An
  // empty path means there is nothing to open.
  if (o == img15ObalNahled && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const QString cesta = editor_.CestaObrazku();
    if (!cesta.isEmpty()) k_.program.dialogy.OtevriAdresu(QUrl::fromLocalFile(cesta).toString());
  }
  return CastZaznamu::eventFilter(o, e);
}

void ListObaly::dragEnterEvent(QDragEnterEvent* e) {
  if (neseObrazek(e->mimeData())) e->acceptProposedAction();
}

void ListObaly::dropEvent(QDropEvent* e) {
  e->acceptProposedAction();
  // The drop returns to the other program first; the messages come after.
  QMimeData* kopie = new QMimeData;
  // The event's data is valid only until this handler returns, so the delayed call needs its own
  // copy. The picture and the addresses are set once more below in the form that VlozData reads,
  // as raw bytes need not give a picture back.
  for (const QString& f : e->mimeData()->formats())
    kopie->setData(f, e->mimeData()->data(f));
  if (e->mimeData()->hasImage()) kopie->setImageData(e->mimeData()->imageData());
  if (e->mimeData()->hasUrls()) kopie->setUrls(e->mimeData()->urls());
  QMetaObject::invokeMethod(
      this,
      [this, kopie] {
        VlozData(kopie);
        delete kopie;
      },
      Qt::QueuedConnection);
}
