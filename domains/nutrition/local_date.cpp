/*
 * Formats the runtime's wall clock, given in milliseconds, as a date in the device's time zone.
 */
#include "domains/nutrition/local_date.hpp"

#include <ctime>

#include "engine/runtime.hpp"

namespace zem::domains::nutrition::local_date {

namespace {

std::string format(const char* pattern) {
  std::time_t seconds = static_cast<std::time_t>(engine::runtime().wallMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Room for the ten characters of a full date and the closing zero.
  char text[16] = {};
  std::strftime(text, sizeof text, pattern, &local);
  return text;
}

}  // namespace

std::string today() { return format("%Y-%m-%d"); }
std::string currentMonth() { return format("%Y-%m"); }

}  // namespace zem::domains::nutrition::local_date
