/*
 * Decides each pushed change by comparing its zaklad with the version that steps.current returns,
 * saves the accepted ones through steps.save, and adds one result per change in the same order.
 */
#include "SyncData.h"

namespace syncdata {

bool applyPush(const std::vector<SyncChange>& changes, int64_t& seq, const PushSteps& steps,
               SyncPush& out) {
  for (const SyncChange& ch : changes) {
    const std::optional<std::optional<SyncDocument>> found = steps.current(ch);
    if (!found) return false;
    // A missing document stands in as version 0, so zaklad 0 saves it as version 1, while zaklad 3
    // is a conflict.
    SyncDocument doc = found->value_or(SyncDocument{ch.druh, ch.id});
    SyncResult r;
    r.druh = ch.druh;
    r.id = ch.id;
    if (ch.zaklad == doc.verze) {
      doc.verze += 1;
      doc.seq = ++seq;
      doc.smazano = ch.smazano;
      doc.data = ch.data;
      if (!steps.save(doc)) return false;
      r.accepted = true;
    } else {
      // Equal to what is there: taken, nothing changes.
      r.accepted = found->has_value() && doc.smazano == ch.smazano && doc.data == ch.data;
      if (!r.accepted) r.current = doc;
    }
    r.verze = doc.verze;
    r.seq = doc.seq;
    out.results.push_back(std::move(r));
  }
  out.aktualni = seq;
  return true;
}

}  // namespace syncdata
