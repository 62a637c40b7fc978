// The subcommands of vitrolan-cli. Each takes the arguments after its name and returns
// the exit code: 0 success, 1 a refused or damaged file (the message is on stderr),
// 2 wrong usage (thrown as UsageError).
#pragma once

#include <string>
#include <vector>

namespace cli {

class Environment;
using Argumenty = std::vector<std::string>;

int Dump(Environment& env, const Argumenty& args);
int Export(Environment& env, const Argumenty& args);
int Import(Environment& env, const Argumenty& args);
int Report(Environment& env, const Argumenty& args);
int List(Environment& env, const Argumenty& args);
int Search(Environment& env, const Argumenty& args);
int Generate(Environment& env, const Argumenty& args);
int Resave(Environment& env, const Argumenty& args);
int Info(Environment& env, const Argumenty& args);
int Sync(Environment& env, const Argumenty& args);

// The kinds of data file, told apart by the name in their header.
enum class Druh { Neznamy, Databaze, Kontakty, Nastaveni, Uzivatele, Aktualizace };
Druh DruhSouboru(std::string_view data);

}  // namespace cli
