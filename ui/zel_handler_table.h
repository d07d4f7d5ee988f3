// zel_handler_table.h: the named handlers of the main form that interface scripts call with
// ExecMethod: one table of name -> function, filled by the shell, looked up ignoring case.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bf {

class TZelHandlerTable {
 public:
  // Names longer than this are cut to it, both when added and when called.
  static constexpr size_t MaxNameLength = 255;

  // A later handler of the same name (letter case ignored) replaces the earlier one.
  void Add(std::string_view name, std::function<void()> handler);
  // Calls the handler of that name without arguments; false (nothing called) when there is none.
  bool Call(std::string_view name) const;
  bool Has(std::string_view name) const;
  size_t Size() const { return Handlers.size(); }

 private:
  static std::string Key(std::string_view name);
  std::unordered_map<std::string, std::function<void()>> Handlers;
};

}  // namespace bf
