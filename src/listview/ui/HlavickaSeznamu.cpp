/*
 * Shows the column captions and passes on what the user does with them. Nastav rebuilds the
 * sections from a column set, Sirky reads the widths back, and signals report a changed border, a
 * click on a clickable section or a new overall width. The flag nastavuji_ separates widths set by
 * Nastav from later changes.
 */
#include "HlavickaSeznamu.h"

#include <QResizeEvent>

#include "core/Cp1250.h"

HlavickaSeznamu::HlavickaSeznamu(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setObjectName(QStringLiteral("header2Seznam"));
  setModel(&model_);
  setSectionsClickable(true);
  setSectionsMovable(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  setMinimumSectionSize(1);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(7);
  setFont(f);
  setFixedHeight(21);
  connect(this, &QHeaderView::sectionResized, this, [this] {
    if (!nastavuji_) emit sirkyZmeneny();
  });
  connect(this, &QHeaderView::sectionClicked, this, [this](int sekce) {
    if (sekce >= 0 && sekce < static_cast<int>(klikaci_.size()) &&
        klikaci_[static_cast<size_t>(sekce)]) {
      emit klik(sekce);
    }
  });
}

void HlavickaSeznamu::Nastav(const std::vector<SekceHlavicky>& sekce) {
  // Setting the widths below fires sectionResized at once; the flag keeps those from going out as
  // sirkyZmeneny.
  nastavuji_ = true;
  model_.setColumnCount(static_cast<int>(sekce.size()));
  klikaci_.clear();
  for (int i = 0; i < static_cast<int>(sekce.size()); ++i) {
    const SekceHlavicky& s = sekce[static_cast<size_t>(i)];
    model_.setHeaderData(i, Qt::Horizontal, qs(s.text));
    setSectionResizeMode(i, s.pevnaSirka ? QHeaderView::Fixed : QHeaderView::Interactive);
    resizeSection(i, std::max(s.sirka, 0));
    klikaci_.push_back(s.klikaci);
  }
  nastavuji_ = false;
}

std::vector<int> HlavickaSeznamu::Sirky() const {
  std::vector<int> out;
  for (int i = 0; i < count(); ++i)
    out.push_back(sectionSize(i));
  return out;
}

void HlavickaSeznamu::resizeEvent(QResizeEvent* e) {
  QHeaderView::resizeEvent(e);
  // A change of height alone is not reported.
  if (e->size().width() != e->oldSize().width()) emit roztazena(e->size().width());
}
