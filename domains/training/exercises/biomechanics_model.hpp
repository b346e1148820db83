#pragma once
// The rules of the biomechanics dialogs: which slots are listed, where a slider puts a value, when
// the draft differs from what is stored or from the system, and the words under a value.
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::training::exercises::biomechanics_model {

inline constexpr double sameLoad = 0.0001;

// A slot's value of a list (0-based); missing or no number counts as 0.
double slotValue(const Json& list, std::size_t slot);
// The slots (0-based) the dialog lists: all of them, or with onlyNonzero those whose stored
// `effective` value is above 0. A slot exists for each entry of `groups` (kind "groups") or of
// `muscles`.
std::vector<std::size_t> listedSlots(const Json& data, const std::string& kind, bool onlyNonzero);
// x from the track's start over its length: whole hundredths (halves up), within 0..1.
double sliderValue(double x, double trackLength);
// The draft differs from `effective` in some slot by more than 0.0001.
bool draftChanged(const Json& draft, const Json& effective);
bool differsFromSystem(const Json& draft, const Json& system, std::size_t slot);
// The catalog key of the words under a value.
const char* levelKey(double value);
// The value with two decimals ("0.35").
std::string valueText(double value);

}  // namespace zem::domains::training::exercises::biomechanics_model
