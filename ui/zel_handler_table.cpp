// zel_handler_table.cpp: handler lookup by the lower-case name, cut at the longest name kept.
#include "ui/zel_handler_table.h"

#include "base/helpers.h"

namespace bf {

std::string TZelHandlerTable::Key(std::string_view name) {
  return LowerCase(name.substr(0, MaxNameLength));
}

void TZelHandlerTable::Add(std::string_view name, std::function<void()> handler) {
  Handlers[Key(name)] = std::move(handler);
}

bool TZelHandlerTable::Call(std::string_view name) const {
  const auto found = Handlers.find(Key(name));
  if (found == Handlers.end() || !found->second) return false;
  // A copy: the handler may replace itself in the table while it runs.
  const std::function<void()> handler = found->second;
  handler();
  return true;
}

bool TZelHandlerTable::Has(std::string_view name) const { return Handlers.contains(Key(name)); }

}  // namespace bf
