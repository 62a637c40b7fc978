/*
 * Splits the tokens once, in the constructor, into positional arguments and a map of options; the
 * other methods only look things up there and check them. A missing option is not an error for the
 * getters, which return nothing, while a badly formed one throws UsageError.
 */
#include "Args.h"

#include <algorithm>
#include <charconv>

namespace cli {
namespace {

bool among(std::string_view name, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

Args::Args(const std::vector<std::string>& tokens,
           std::initializer_list<std::string_view> valueOptions,
           std::initializer_list<std::string_view> flags) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    // Tokens such as "-", "-5" and a bare "--" count as positional arguments.
    if (t.size() < 3 || t.compare(0, 2, "--") != 0) {
      positional_.push_back(t);
      continue;
    }
    std::string name = t.substr(2);
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so "--heslo=a=b" gives the value "a=b". The value is copied out
    // before the name is shortened.
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // A flag written with "=" does not match here and ends as an unknown option, unless the name
    // also takes a value.
    if (among(name, flags) && !inlineValue) {
      options_[name] = "";
    } else if (among(name, valueOptions)) {
      if (!inlineValue && i + 1 >= tokens.size())
        throw UsageError{"Volba --" + name + " vyžaduje hodnotu."};
      // The next token is taken whatever it looks like, even if it starts with "--". When an
      // option is repeated, the last value wins.
      options_[name] = inlineValue ? *inlineValue : tokens[++i];
    } else {
      throw UsageError{"Neznámá volba " + t + "."};
    }
  }
}

void Args::expectPositional(size_t n) const {
  if (positional_.size() < n) throw UsageError{"Chybí povinný argument."};
  if (positional_.size() > n) throw UsageError{"Nadbytečný argument \"" + positional_[n] + "\"."};
}

std::optional<std::string> Args::value(std::string_view name) const {
  const auto it = options_.find(std::string(name));
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

std::optional<int64_t> Args::integer(std::string_view name, int64_t min, int64_t max) const {
  const std::optional<std::string> v = value(name);
  if (!v) return std::nullopt;
  int64_t n = 0;
  const char* end = v->data() + v->size();
  const auto [p, ec] = std::from_chars(v->data(), end, n);
  // Parsing must use up the whole text: "12x" stops at the x and is refused, as are an empty
  // value, a leading "+" or space, and a number too large for 64 bits.
  if (v->empty() || ec != std::errc() || p != end || n < min || n > max) {
    throw UsageError{"Volba --" + std::string(name) + " vyžaduje celé číslo od " +
                     std::to_string(min) + " do " + std::to_string(max) + "."};
  }
  return n;
}

std::optional<std::string> Args::choice(std::string_view name,
                                        std::initializer_list<std::string_view> allowed) const {
  const std::optional<std::string> v = value(name);
  // An absent option passes through as nothing, so the caller can choose its default.
  if (!v || among(*v, allowed)) return v;
  std::string list;
  for (std::string_view a : allowed)
    list += (list.empty() ? "" : ", ") + std::string(a);
  throw UsageError{"Volba --" + std::string(name) + " přijímá jen hodnoty: " + list + "."};
}

}  // namespace cli
