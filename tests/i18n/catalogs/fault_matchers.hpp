/*
 * Turns fault lists into test results: one non-fatal failure for each fault, so a run shows them
 * all, or a search for part of a message.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "strict_json.hpp"

namespace zem::tests::catalogs {

inline void expectNoFaults(const Faults& faults) {
  for (const auto& fault : faults) ADD_FAILURE() << fault;
}

inline bool hasFault(const Faults& faults, const std::string& part) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

}  // namespace zem::tests::catalogs
