// PristupnostNadpisu: screen readers read the painted dialog header (NadpisDialogu) as a
// heading named by its title, with the subtitle as its description.
#pragma once

namespace pristupnost {

// Installs the accessibility factory of the header (once; later calls do nothing).
void InstalujNadpisy();

}  // namespace pristupnost
