/*
 * Turns stored settings and the server's status into due times and notification plans. Texts
 * become seconds since the epoch through parseUtc, lastTimes gathers them per kind, and overdue
 * and schedule both build on that. fillAnchors works the other way: it writes dates into the
 * status in the form that parseUtc reads. Settings of the wrong shape fall back to defaults, and
 * times that cannot be read become empty values.
 */
#include "src/features/reminders/model.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "src/util/lenient_number.hpp"

namespace zem::features::reminders::model {

namespace {

namespace chrono = std::chrono;

bool digitsAt(const std::string& text, std::size_t from, std::size_t count) {
  // The length test comes first, so a true answer also promises that the text reaches that far.
  if (text.size() < from + count) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                     text.begin() + static_cast<std::ptrdiff_t>(from + count),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The caller must have checked the digits: std::stoi throws on text that does not start with a
// number.
int number(const std::string& text, std::size_t from, std::size_t count) {
  return std::stoi(text.substr(from, count));
}

std::optional<chrono::sys_days> dateAt(const std::string& text) {
  // Each digit test also proves the length for the index after it. With exactly 4 characters,
  // text[4] is the closing null and simply fails the comparison.
  if (!digitsAt(text, 0, 4) || text[4] != '-' || !digitsAt(text, 5, 2) || text[7] != '-' || !digitsAt(text, 8, 2)) {
    return std::nullopt;
  }
  chrono::year_month_day date{chrono::year{number(text, 0, 4)}, chrono::month{unsigned(number(text, 5, 2))},
                              chrono::day{unsigned(number(text, 8, 2))}};
  // 2023-02-29 stops here; converted unchecked, it would turn into 1 March.
  if (!date.ok()) return std::nullopt;
  return chrono::sys_days{date};
}

chrono::sys_seconds instant(double seconds) {
  // Rounds down for times before 1970 too: -0.5 becomes -1, where a plain cast would give 0.
  return chrono::sys_seconds{chrono::seconds{static_cast<std::int64_t>(std::floor(seconds))}};
}

// Training carries a time of day; the other kinds carry a date alone, which counts until that day
// ends.
bool isEndOfDayField(const std::string& kind) { return kind != "training"; }

}  // namespace

bool isKind(const std::string& kind) {
  return std::find_if(KINDS.begin(), KINDS.end(), [&](const char* k) { return kind == k; }) != KINDS.end();
}

int snapPeriod(const Json& value) {
  auto read = util::lenient_number::readDouble(value);
  if (!read) return kDefaultPeriod;
  for (int period : PERIODS) {
    // An exact match, not the nearest value: 13 gives 7, not 14.
    if (*read == period) return period;
  }
  return kDefaultPeriod;
}

Settings defaults() {
  Settings settings;
  for (const char* kind : KINDS) settings[kind] = KindSettings{};
  return settings;
}

Settings normalize(const Json& value) {
  Settings settings;
  for (const char* kind : KINDS) {
    // Null when the stored value is no object or lacks the kind; the defaults then stand.
    const Json* entry = value.is_object() && value.contains(kind) ? &value.at(kind) : nullptr;
    KindSettings kindSettings;
    if (entry && entry->is_object()) {
      kindSettings.enabled = entry->value("enabled", Json(true)) != Json(false);
      kindSettings.periodDays = snapPeriod(entry->value("periodDays", Json()));
    }
    settings[kind] = kindSettings;
  }
  return settings;
}

Json toJson(const Settings& settings) {
  Json record = Json::object();
  for (const char* kind : KINDS) {
    auto it = settings.find(kind);
    KindSettings kindSettings = it == settings.end() ? KindSettings{} : it->second;
    record[kind] = {{"enabled", kindSettings.enabled}, {"periodDays", kindSettings.periodDays}};
  }
  return record;
}

const char* statusField(const std::string& kind) {
  if (kind == "training") return "training_last_at";
  if (kind == "nutrition") return "nutrition_last_on";
  // Any other name ends up here too, so callers pass one of KINDS.
  return "weight_last_on";
}

std::optional<double> parseUtc(const std::string& text, bool endOfDay) {
  auto day = dateAt(text);
  if (!day) return std::nullopt;
  chrono::seconds time{0};
  if (text.size() == 10) {
    // 86399 is 23:59:59. A food diary entry on "2024-05-01" with a period of 7 is therefore due on
    // 8 May at 23:59:59.
    time = chrono::seconds{endOfDay ? 86399 : 0};
  } else {
    // dateAt has proved 10 characters and the length is not 10, so text[10] exists.
    if ((text[10] != ' ' && text[10] != 'T') || !digitsAt(text, 11, 2) || text[13] != ':' || !digitsAt(text, 14, 2) ||
        text[16] != ':' || !digitsAt(text, 17, 2)) {
      return std::nullopt;
    }
    int hours = number(text, 11, 2), minutes = number(text, 14, 2), seconds = number(text, 17, 2);
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    time = chrono::hours{hours} + chrono::minutes{minutes} + chrono::seconds{seconds};
  }
  // "1970-01-02 00:00:10" gives 86400 + 10 = 86410.
  return static_cast<double>((chrono::sys_seconds{*day} + time).time_since_epoch().count());
}

std::string formatUtcDate(double seconds) {
  chrono::year_month_day date{chrono::floor<chrono::days>(instant(seconds))};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
  return text;
}

std::string formatUtcDateTime(double seconds) {
  auto at = instant(seconds);
  chrono::hh_mm_ss time{at - chrono::floor<chrono::days>(at)};
  char text[16];
  // The leading space joins the date and the time into the form parseUtc accepts.
  std::snprintf(text, sizeof text, " %02d:%02d:%02d", int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return formatUtcDate(seconds) + text;
}

std::map<std::string, std::optional<double>> lastTimes(const Json& status) {
  std::map<std::string, std::optional<double>> times;
  for (const char* kind : KINDS) {
    const char* field = statusField(kind);
    const Json* value = status.is_object() && status.contains(field) ? &status.at(field) : nullptr;
    // A missing field, another type and an unreadable text all give an empty value, yet each kind
    // has its entry.
    times[kind] = value && value->is_string() ? parseUtc(value->get<std::string>(), isEndOfDayField(kind))
                                              : std::nullopt;
  }
  return times;
}

double dueAt(const std::optional<double>& last, int periodDays, double now) {
  // A last activity at 1000000 with 3 days is due at 1000000 + 259200 = 1259200. Without one the
  // kind is due now.
  return last ? *last + periodDays * kDaySeconds : now;
}

bool overdue(const std::string& kind, const Json& status, const Settings& settings, bool available, double now) {
  auto it = settings.find(kind);
  if (!available || it == settings.end() || !it->second.enabled) return false;
  auto last = lastTimes(status)[kind];
  return !last || dueAt(last, it->second.periodDays, now) <= now;
}

std::optional<Plan> schedule(const std::string& kind, const Json& status, const Settings& settings, bool available,
                             double now) {
  auto it = settings.find(kind);
  if (!available || it == settings.end() || !it->second.enabled) return std::nullopt;
  Plan plan{.kind = kind, .dueAt = dueAt(lastTimes(status)[kind], it->second.periodDays, now)};
  plan.overdue = plan.dueAt <= now;
  for (int days : FOLLOW_UP_DAYS) {
    // For an overdue kind day 0 would mean this very moment, so it gets three times, 2, 4 and 6
    // days from now. A kind not yet due gets four, counted from its due time.
    if (plan.overdue && days == 0) continue;
    plan.times.push_back((plan.overdue ? now : plan.dueAt) + days * kDaySeconds);
  }
  return plan;
}

bool fillAnchors(Json& status, Json& anchors, double now) {
  if (!anchors.is_object()) anchors = Json::object();
  bool changed = false;
  for (const char* kind : KINDS) {
    const char* field = statusField(kind);
    // `status` has to be an object here; the service lets no other answer through as good.
    const Json value = status.value(field, Json());
    const bool missing = value.is_null() || (value.is_string() && value.get<std::string>().empty());
    double anchor = util::lenient_number::readDouble(anchors.value(kind, Json(0))).value_or(0);
    if (missing) {
      // The anchor is set once and reused by later loads, so the due time stays put instead of
      // moving along with `now`. Zero or less means there is none.
      if (anchor <= 0) {
        anchor = std::floor(now);
        anchors[kind] = static_cast<std::int64_t>(anchor);
        changed = true;
      }
      // Written in the kind's own form. For a plain date the anchor's time of day is lost, and the
      // period runs from the end of that day.
      status[field] = isEndOfDayField(kind) ? formatUtcDate(anchor) : formatUtcDateTime(anchor);
    } else if (anchor != 0) {
      anchors[kind] = 0;
      changed = true;
    }
  }
  return changed;
}

}  // namespace zem::features::reminders::model
