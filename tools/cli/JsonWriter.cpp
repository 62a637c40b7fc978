/*
 * Appends JSON to a buffer, with beforeValue placing the comma, line break and indentation ahead
 * of each value or key. It works from a stack holding one flag per open container and from a mark
 * left by key. Only texts and closing brackets check whether the buffer is due for writing.
 */
#include "JsonWriter.h"

#include "core/JsonText.h"
#include "core/TNString.h"

namespace cli {

// The name is copied unescaped, and the mark makes the next value follow on the same line.
JsonWriter& JsonWriter::key(std::string_view k) {
  beforeValue();
  buf_ += '"';
  buf_ += k;
  buf_ += "\": ";
  afterKey_ = true;
  return *this;
}

void JsonWriter::number(int64_t v) {
  beforeValue();
  buf_ += std::to_string(v);
}

void JsonWriter::boolean(bool v) {
  beforeValue();
  buf_ += v ? "true" : "false";
}

void JsonWriter::null() {
  beforeValue();
  buf_ += "null";
}

void JsonWriter::text(const TNString& s) {
  text(s.view());
}

void JsonWriter::text(std::string_view bytes) {
  beforeValue();
  json::appendCp1250String(buf_, bytes);
  maybeFlush();
}

void JsonWriter::utf8(std::string_view s) {
  beforeValue();
  json::appendString(buf_, s);
  maybeFlush();
}

void JsonWriter::numbers(const std::vector<int32_t>& v) {
  // Called once for the whole array; the elements bypass the stack, giving "[1, 2]" or "[]".
  beforeValue();
  buf_ += '[';
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) buf_ += ", ";
    buf_ += std::to_string(v[i]);
  }
  buf_ += ']';
}

void JsonWriter::finish() {
  buf_ += '\n';
  flush();
}

void JsonWriter::flush() {
  if (!buf_.empty()) std::fwrite(buf_.data(), 1, buf_.size(), out_);
  buf_.clear();
  std::fflush(out_);
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A top-level value gets no separator.
  if (empty_.empty()) return;
  if (!empty_.back()) buf_ += ',';
  empty_.back() = false;
  indent(empty_.size());
}

void JsonWriter::open(char c) {
  beforeValue();
  buf_ += c;
  empty_.push_back(true);
}

void JsonWriter::close(char c) {
  // Needs an open container. An empty one closes on the same line, as "{}".
  const bool wasEmpty = empty_.back();
  empty_.pop_back();
  if (!wasEmpty) indent(empty_.size());
  buf_ += c;
  maybeFlush();
}

void JsonWriter::indent(size_t depth) {
  buf_ += '\n';
  buf_.append(2 * depth, ' ');
}

}  // namespace cli
