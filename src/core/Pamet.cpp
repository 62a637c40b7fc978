#include "Pamet.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void NastavPametProVelkaData() {
#if defined(__GLIBC__)
  // Large buffers (a whole database file) stay on the heap, and freed memory up to
  // half a gigabyte is kept for reuse.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}
