/*
 * Pairs two consecutive readings of one code and then mutes that code for the cooldown, so a
 * single misread is not accepted.
 */
#include "src/platform/barcode_scanner/live_acceptance.hpp"

namespace zem::platform::barcode_scanner::live_acceptance {

bool LiveAcceptance::read(const std::string& code, double nowMs) {
  if (code.empty()) return false;
  auto cooling = cooldownUntil_.find(code);
  if (cooling != cooldownUntil_.end() && cooling->second > nowMs) return false;
  if (code == candidate_ && nowMs - lastMs_ <= kPairingWindowMs) {
    ++count_;
  } else {
    candidate_ = code;
    count_ = 1;
  }
  lastMs_ = nowMs;
  if (count_ < 2) return false;
  candidate_.clear();
  count_ = 0;
  lastMs_ = 0;
  // With a cooldown of 3500 ms, readings at 1000 and 2000 accept at 2000 and the code counts again
  // from 5500.
  cooldownUntil_[code] = nowMs + cooldownMs_;
  return true;
}

}  // namespace zem::platform::barcode_scanner::live_acceptance
