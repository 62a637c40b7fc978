// Wall-clock seconds and this process's resident memory (now and at its peak), for the
// benchmarks' counters.
#pragma once

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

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

// The highest resident memory since the last call, in bytes: the kernel's mark is set back
// to what the process holds now (/proc/self/clear_refs), then read after the work.
inline void vynulujSpicku() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
inline double spicka() {
  std::ifstream f("/proc/self/status");
  std::string radek;
  while (std::getline(f, radek)) {
    if (radek.rfind("VmHWM:", 0) == 0) return std::stod(radek.substr(6)) * 1024;
  }
  return 0;
}

}  // namespace mereni
