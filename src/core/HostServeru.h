// The host of the vendor's scripts that the default server address uses: the vendor's
// own host unless it was redirected before the program started (tests point it at a
// closed loopback port, so that no test ever reaches outside the machine).
#pragma once

#include <QString>

namespace identita {

QString HostServeru();
void NastavHostServeru(const QString& host);

}  // namespace identita
