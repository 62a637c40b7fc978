// SpojeniSeServerem: the program-wide state of the connection with the vendor's server,
// shared by the user-interface, online and update threads. Every field is a single
// value written whole, so no lock is needed; the threads poll them.
#pragma once

#include <atomic>

struct SpojeniSeServerem {
  std::atomic<bool> PozadavekPrihlaseni{true};   // the online thread is to log in
  std::atomic<bool> PozadavekOdeslani{false};    // the online thread is to run the upload step
  std::atomic<bool> PozadavekNarozenin{false};   // the online thread is to scan for birthdays
  std::atomic<bool> NovaVerzeOznamena{false};    // the new-version notice is in the queue
  std::atomic<bool> Pripojeno{false};            // the last login was accepted
  std::atomic<bool> RestartOnline{false};        // the online thread ended after an error
  std::atomic<bool> AktualizaceSpustena{false};  // an update thread was created in this run
  std::atomic<bool> Zavirani{false};             // the program is closing: every loop ends
};
