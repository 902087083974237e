// keepfall_synth OUT_DIR: writes every sound of the game into OUT_DIR/sounds with its manifest.

#include <exception>
#include <iostream>

#include "synth/catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: keepfall_synth OUT_DIR\n";
    return 2;
  }
  try {
    if (const std::string failed = kf::synth::WriteSounds(argv[1]); !failed.empty()) {
      std::cerr << "keepfall_synth: " << failed << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "keepfall_synth: " << error.what() << '\n';
    return 1;
  }
  std::cout << "keepfall_synth: wrote " << kf::synth::Catalogue().size() << " clips to "
            << argv[1] << "/sounds\n";
  return 0;
}
