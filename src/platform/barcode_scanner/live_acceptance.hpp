#pragma once
// When a live reading counts: the same code read twice within the pairing window, and not
// again for a while after it was accepted.
#include <map>
#include <string>

namespace zem::platform::barcode_scanner::live_acceptance {

inline constexpr double kPairingWindowMs = 1400;
inline constexpr double kBrowseCooldownMs = 6000;
inline constexpr double kAddCooldownMs = 3500;

class LiveAcceptance {
 public:
  explicit LiveAcceptance(double cooldownMs) : cooldownMs_(cooldownMs) {}
  // One reading at `nowMs`; true when it accepts the code.
  bool read(const std::string& code, double nowMs);

 private:
  double cooldownMs_;
  std::string candidate_;
  int count_ = 0;
  double lastMs_ = 0;
  std::map<std::string, double> cooldownUntil_;
};

}  // namespace zem::platform::barcode_scanner::live_acceptance
