// layer_check.cpp: `layer_check ROOT` lists every include of the source tree at ROOT that
// reaches sideways or upwards in the layer order; it fails when there is one.
#include <iostream>

#include "tests/layers/include_layers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layer_check SOURCE_ROOT\n";
    return 2;
  }
  const std::vector<std::string> breaches = bftest::FindLayerBreaches(argv[1]);
  for (const std::string& b : breaches) std::cout << b << "\n";
  if (!breaches.empty()) {
    std::cout << breaches.size() << " include(s) against the layer order (tests/layers/include_layers.h)\n";
    return 1;
  }
  std::cout << "every folder includes only the folders below it\n";
  return 0;
}
