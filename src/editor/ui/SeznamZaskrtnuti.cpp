/*
 * Shows a live lookup list as checkable rows and writes changes back into a membership vector
 * owned by the caller. The model keeps one flag per row and a borrowed pointer to that vector, and
 * looks names up in the live list on demand. A click arrives in setData, which rebuilds the
 * membership first and takes over the new flags only if that worked.
 */
#include "SeznamZaskrtnuti.h"

#include "core/Cp1250.h"
#include "editor/ZaskrtnutiSeznamu.h"
#include "media/TNMediaList.h"

ModelZaskrtnuti::ModelZaskrtnuti(TNMediaList& db, DruhCiselniku druh, QObject* rodic)
    : QAbstractListModel(rodic), db_(db), druh_(druh) {}

void ModelZaskrtnuti::Napln(std::vector<int32_t>* clenstvi) {
  beginResetModel();
  // Only the pointer is kept, so the vector must stay alive and in place until the next Napln.
  clenstvi_ = clenstvi;
  const TNCiselnik& seznam = ZivySeznam(db_, druh_);
  zaskrtnuto_ = clenstvi ? ZaskrtnutiZClenstvi(seznam, *clenstvi)
                         : std::vector<char>(static_cast<size_t>(seznam.Pocet()), 0);
  endResetModel();
}

bool ModelZaskrtnuti::Zaskrtnuto(int radek) const {
  return radek >= 0 && radek < rowCount() && zaskrtnuto_[static_cast<size_t>(radek)];
}

int ModelZaskrtnuti::rowCount(const QModelIndex& rodic) const {
  // The row count comes from the flags, not the live list, so it stays constant for the view
  // between resets.
  return rodic.isValid() ? 0 : static_cast<int>(zaskrtnuto_.size());
}

QVariant ModelZaskrtnuti::data(const QModelIndex& index, int role) const {
  const int r = index.row();
  if (!index.isValid() || r < 0 || r >= rowCount()) return {};
  if (role == Qt::CheckStateRole) return Zaskrtnuto(r) ? Qt::Checked : Qt::Unchecked;
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // A nested editor may have shortened the list before this one is refilled.
  const TNCiselnik& seznam = ZivySeznam(db_, druh_);
  return r < seznam.Pocet() ? qs(seznam[r].Nazev) : QString();
}

bool ModelZaskrtnuti::setData(const QModelIndex& index, const QVariant& hodnota, int role) {
  const int r = index.row();
  if (role != Qt::CheckStateRole || !index.isValid() || r < 0 || r >= rowCount() || !clenstvi_)
    return false;
  const TNCiselnik& seznam = ZivySeznam(db_, druh_);
  // With a different length the flags no longer line up with the entries, so the click is refused
  // until the next refill.
  if (seznam.Pocet() != rowCount()) return false;
  // The change is tried on a copy, which leaves the shown checks untouched if the membership
  // cannot be rebuilt.
  std::vector<char> nove = zaskrtnuto_;
  nove[static_cast<size_t>(r)] =
      static_cast<Qt::CheckState>(hodnota.toInt()) == Qt::Checked ? 1 : 0;
  // When the membership cannot grow it stays as it was, and so does the check.
  if (!ClenstviZeZaskrtnuti(seznam, nove, *clenstvi_)) return false;
  zaskrtnuto_ = std::move(nove);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit clenstviZmeneno();
  return true;
}

Qt::ItemFlags ModelZaskrtnuti::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

SeznamZaskrtnuti::SeznamZaskrtnuti(TNMediaList& db, DruhCiselniku druh, const char* jmeno,
                                   QWidget* rodic)
    : QListView(rodic), model_(new ModelZaskrtnuti(db, druh, this)) {
  setObjectName(QString::fromLatin1(jmeno));
  setModel(model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // This stops in-place editing of names only; check boxes are toggled by the delegate and still
  // work.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void SeznamZaskrtnuti::Napln(std::vector<int32_t>* clenstvi) {
  model_->Napln(clenstvi);
  if (model_->rowCount() > 0) setCurrentIndex(model_->index(0));
  // The record's first checked entry is brought into view, wherever it lies.
  for (int i = 0; i < model_->rowCount(); ++i) {
    if (model_->Zaskrtnuto(i)) {
      scrollTo(model_->index(i), QAbstractItemView::EnsureVisible);
      break;
    }
  }
}

void SeznamZaskrtnuti::Zaskrtni(int radek, bool zaskrtnout) {
  // An out-of-range row yields an invalid index, which setData rejects.
  model_->setData(model_->index(radek), zaskrtnout ? Qt::Checked : Qt::Unchecked,
                  Qt::CheckStateRole);
}
