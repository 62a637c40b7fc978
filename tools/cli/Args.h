// The command line of one subcommand: positional arguments and "--name value",
// "--name=value" or "--flag" options. Anything the subcommand does not know is a usage
// error (exit code 2), reported in Czech like every text of the tool.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Wrong usage: the UTF-8 message says what is wrong.
struct UsageError {
  std::string message;
};

class Args {
 public:
  // tokens: the arguments after the subcommand's name. valueOptions take a value,
  // flags take none (names without the leading "--").
  Args(const std::vector<std::string>& tokens, std::initializer_list<std::string_view> valueOptions,
       std::initializer_list<std::string_view> flags);

  const std::vector<std::string>& positional() const { return positional_; }
  // Exactly n positional arguments, or a usage error.
  void expectPositional(size_t n) const;

  bool has(std::string_view name) const { return options_.count(std::string(name)) != 0; }
  std::optional<std::string> value(std::string_view name) const;
  // A whole number from min to max, or a usage error naming the option.
  std::optional<int64_t> integer(std::string_view name, int64_t min, int64_t max) const;
  // One of the given words, or a usage error.
  std::optional<std::string> choice(std::string_view name,
                                    std::initializer_list<std::string_view> allowed) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> options_;
};

}  // namespace cli
