// fx_path_fuzz.cpp: any bytes as a path script or a periodic expression. The first byte picks the
// component count and the kind; the rest is the text. Scripts are applied twice, evaluated around
// their ends and beyond, and their nodes moved; expressions are evaluated near and far.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fx/periodic_func.h"
#include "fx/piecewise_func.h"

namespace {

void RunScript(int dim, std::string_view text) {
  bf::TZelPiecewiseFunc f;
  f.Dim = static_cast<uint8_t>(dim);
  try {
    bf::ApplyScript(f, text);
    bf::ApplyScript(f, text);
  } catch (const std::runtime_error&) {
    // Too many points: the function keeps what it had.
  }
  const int64_t total = f.TotalDuration;
  const int64_t times[] = {0, 1, total / 2, total, total + 1, 2 * total + 1, int64_t{1} << 31, 4294967295};
  for (int64_t t : times) f.GetValue(static_cast<uint32_t>(t > 4294967295 ? 4294967295 : t));
  for (int n = 1; n <= 3; ++n) {
    try {
      f.SetParam(n, bf::TVect{{1e7f, -3, 0.5f}});
    } catch (const std::runtime_error&) {
    }
  }
  f.GetValue(static_cast<uint32_t>(total / 3));
}

void RunExpression(int dim, std::string_view text) {
  bf::TZelPeriodicFunc f;
  f.Dim = static_cast<uint8_t>(dim);
  try {
    for (int i = 0; i < dim; ++i) f.Records[i] = bf::ParsePeriodicExpression(text);
  } catch (const std::runtime_error&) {
    return;
  }
  f.GetValue(0);
  f.GetValue(1000000000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int dim = 1 + data[0] % 3;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 0x80)
    RunExpression(dim, text);
  else
    RunScript(dim, text);
  return 0;
}
