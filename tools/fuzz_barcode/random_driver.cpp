// Stands in for libFuzzer where clang is missing: random inputs for a number of seconds.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 30;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long long runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::vector<std::uint8_t> input(random() % 4096);
    // Long stretches of one value make bars; the rest is noise.
    std::uint8_t value = 0;
    for (auto& byte : input) {
      if (random() % 6 == 0) value = static_cast<std::uint8_t>(random());
      byte = value;
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++runs;
  }
  std::cout << "fuzz_barcode: " << runs << " inputs, no fault\n";
}
