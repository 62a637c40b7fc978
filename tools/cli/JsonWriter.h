// A streaming JSON writer for large documents: keys come out in the order they are
// written, texts are Windows-1250 bytes turned into UTF-8 with the program's codec, and
// the text is flushed to the output in large blocks. Indented two spaces; arrays of
// plain numbers stay on one line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TNString;

namespace cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::FILE* out) : out_(out) {}
  ~JsonWriter() { flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The key of the next value (plain ASCII names only).
  JsonWriter& key(std::string_view k);

  void number(int64_t v);
  void boolean(bool v);
  void null();
  // Windows-1250 bytes, zero bytes included.
  void text(const TNString& s);
  void text(std::string_view cp1250Bytes);
  // Text that is already UTF-8.
  void utf8(std::string_view s);
  void numbers(const std::vector<int32_t>& v);

  // Ends the document with a line break and writes everything out.
  void finish();
  void flush();

 private:
  void beforeValue();
  void open(char c);
  void close(char c);
  void indent(size_t depth);
  void maybeFlush() {
    if (buf_.size() >= (1u << 20)) flush();
  }

  std::FILE* out_;
  std::string buf_;
  std::vector<bool> empty_;  // per open container: nothing written into it yet
  bool afterKey_ = false;
};

}  // namespace cli
