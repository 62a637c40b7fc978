/*
 * Fits window frames to screens with plain rectangle arithmetic that keeps no state.
 */
#include "UmisteniOkna.h"

#include <algorithm>

namespace umisteni_okna {

namespace {

// 64-bit, so large areas cannot overflow; an empty overlap counts as 0.
qint64 plocha(const QRect& r) {
  return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

}  // namespace

QRect NaObrazovku(const QRect& ramec, const QList<QRect>& obrazovky) {
  if (obrazovky.isEmpty()) return ramec;
  QRect cil = obrazovky.front();
  qint64 nejvic = 0;
  for (const QRect& o : obrazovky) {
    const qint64 p = plocha(o.intersected(ramec));
    // Strictly greater, so the earlier screen wins a tie.
    if (p > nejvic) {
      nejvic = p;
      cil = o;
    }
  }
  QRect r(ramec.topLeft(), ramec.size().boundedTo(cil.size()));
  // Uses left + width because QRect::right() is one less. Shrinking first keeps the clamp's upper
  // bound from falling below its lower one.
  r.moveLeft(std::clamp(r.left(), cil.left(), cil.left() + cil.width() - r.width()));
  r.moveTop(std::clamp(r.top(), cil.top(), cil.top() + cil.height() - r.height()));
  return r;
}

QSize PrvniVelikost(const QRect& prace, QSize navrh) {
  const QSize podil(prace.width() * 3 / 4, prace.height() * 3 / 4);
  return podil.expandedTo(navrh).boundedTo(prace.size());
}

QMargins Okraje(const QRect& ramec, const QRect& klient) {
  return {klient.left() - ramec.left(), klient.top() - ramec.top(), ramec.right() - klient.right(),
          ramec.bottom() - klient.bottom()};
}

}  // namespace umisteni_okna
