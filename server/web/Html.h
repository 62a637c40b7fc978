// Html: the web pages' one way to put text into HTML. escape() makes any text safe
// between tags and inside quoted attributes; fill() puts values into a template, where
// "{name}" takes the value escaped and "{!name}" takes HTML made by the pages' own code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace html {

std::string escape(std::string_view text);

struct Value {
  std::string_view name;
  std::string_view value;
};

// A placeholder of a name not given stays as it is.
std::string fill(std::string_view tpl, std::initializer_list<Value> values);

// A query parameter's value for a link: percent-encoded UTF-8.
std::string urlEncode(std::string_view text);

}  // namespace html
