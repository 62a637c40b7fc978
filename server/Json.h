// Json: a small reader for the JSON bodies of the sync routes. It keeps what the sync
// needs and nothing more: objects keep their members in the order sent, numbers keep
// their text, and compact() writes a value back without spaces, so two bodies that
// differ only in white space give the same text. Nesting is limited (no stack runs
// out on a hostile body), strings must be valid UTF-8 and may not hold a zero byte
// (the databases refuse one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  // Nothing when the text is not one JSON value (with white space around it).
  static std::optional<JsonValue> parse(std::string_view text);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }

  bool boolean() const { return flag_; }
  // A string's value, a number's text.
  const std::string& text() const { return text_; }
  // A whole number in [min, max]; nothing for anything else.
  std::optional<int64_t> integer(int64_t min, int64_t max) const;
  const std::vector<JsonValue>& items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
  // An object's member of that name (the first), or null.
  const JsonValue* member(std::string_view name) const;

  // The value written back without white space.
  std::string compact() const;
  void appendCompact(std::string& out) const;

 private:
  friend class JsonReader;
  Type type_ = Type::Null;
  bool flag_ = false;
  std::string text_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};
