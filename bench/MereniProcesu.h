// Wall-clock seconds and this process's resident memory, for the benchmarks' counters.
#pragma once

#include <unistd.h>

#include <chrono>
#include <fstream>

namespace mereni {

using Hodiny = std::chrono::steady_clock;

inline double sekundy(Hodiny::time_point od) {
  return std::chrono::duration<double>(Hodiny::now() - od).count();
}

// Resident memory of this process in bytes.
inline double rezidentni() {
  std::ifstream f("/proc/self/statm");
  long stranky = 0, rezidentnich = 0;
  f >> stranky >> rezidentnich;
  return static_cast<double>(rezidentnich) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace mereni
