#pragma once
// The captcha proofs other endpoints take.
#include <string>

#include "tools/stand_in/call.hpp"

namespace zem::stand_in::endpoints {

// True, and the proof is spent, when it is an unused, unexpired proof of the caller for editing
// a past day.
bool useCaptchaProof(Call& call, const std::string& proof);

}  // namespace zem::stand_in::endpoints
