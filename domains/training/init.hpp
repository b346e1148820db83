#pragma once
// The training package's entry record; the edition names the package by it.
#include "engine/json.hpp"

namespace zem::domains::training::init {

inline Json entry() { return {{"id", "training"}}; }

}  // namespace zem::domains::training::init
