#pragma once
// The rules of activity reminders, without state: which kinds exist, how stored settings read,
// when each kind last happened, when it falls due and which notifications that gives.
//
// Every date here is UTC and read by calendar arithmetic: the device's time zone never shifts
// when a reminder falls due.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::features::reminders::model {

inline constexpr std::array<const char*, 3> KINDS = {"training", "nutrition", "weight"};
inline constexpr std::array<int, 3> PERIODS = {3, 7, 14};
// Days after the due time at which notifications fall.
inline constexpr std::array<int, 4> FOLLOW_UP_DAYS = {0, 2, 4, 6};
inline constexpr double kDaySeconds = 86400;
inline constexpr int kDefaultPeriod = 7;

struct KindSettings {
  bool enabled = true;
  int periodDays = kDefaultPeriod;
};
// Per kind; a kind may be missing from a record that was not normalised.
using Settings = std::map<std::string, KindSettings>;

bool isKind(const std::string& kind);
// 3, 7 or 14 for a number (or a numeric text) of those; 7 for anything else.
int snapPeriod(const Json& value);

Settings defaults();
// Exactly the three kinds, whatever was stored: a kind is enabled unless `enabled` is false.
Settings normalize(const Json& value);
Json toJson(const Settings& settings);

// The status field that holds a kind's last activity.
const char* statusField(const std::string& kind);

// Seconds since the epoch of "YYYY-MM-DD HH:MM:SS" ("T" also between; anything after the seconds
// is ignored) or of exactly "YYYY-MM-DD", which means the day's start or, with endOfDay, its last
// second. Impossible dates and times read as nothing.
std::optional<double> parseUtc(const std::string& text, bool endOfDay);
std::string formatUtcDateTime(double seconds);
std::string formatUtcDate(double seconds);

// Per kind the instant of its last activity, or nothing.
std::map<std::string, std::optional<double>> lastTimes(const Json& status);

double dueAt(const std::optional<double>& last, int periodDays, double now);
// `available` false makes a kind unavailable.
bool overdue(const std::string& kind, const Json& status, const Settings& settings, bool available, double now);

struct Plan {
  std::string kind;
  double dueAt = 0;
  std::vector<double> times;
  bool overdue = false;
};
std::optional<Plan> schedule(const std::string& kind, const Json& status, const Settings& settings, bool available,
                             double now);

// Writes the stored anchor (set to now when there is none yet) into every missing status field
// and resets the anchors of kinds that have a last date again. Answers whether `anchors` changed.
bool fillAnchors(Json& status, Json& anchors, double now);

}  // namespace zem::features::reminders::model
