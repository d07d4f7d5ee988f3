// interface_text.h: the pieces of interface documents that tests, benchmarks and seed programs
// write: a property tag, an object tag with its parent and name, and text as bytes to load.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bf_test {

inline std::string P(const std::string& name, const std::string& value) {
  return "<p n=\"" + name + "\">" + value + "</p>";
}

inline std::string Obj(const std::string& cls, const std::string& name, const std::string& parent,
                       const std::string& props) {
  return "<o c=\"" + cls + "\">" + P("ParentName", parent) + P("Name", name) + props + "</o>\r\n";
}

inline std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace bf_test
