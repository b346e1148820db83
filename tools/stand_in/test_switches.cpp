/*
 * Wraps a few endpoints so that chosen calls fail or find their data changed. A wrapper throws
 * before serving, changes the database around it, or replaces the answer after it. The groups of
 * switches return early when none of theirs is on, leaving their routes unwrapped. Counters and
 * flags sit behind shared pointers held by the wrappers, so "once" means once per
 * applyTestSwitches call, across all callers, not once per user.
 */
#include "tools/stand_in/test_switches.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/stand_in/nutrition_fields.hpp"
#include "tools/stand_in/service.hpp"

namespace zem::stand_in {
namespace {

using Serve = std::function<void(Call&)>;

// The next week of the caller: the current week's workouts under the next number, every set
// empty, current from now on under a new data revision.
void openNextWeek(Call& call) {
  const std::int64_t user = call.user().id;
  // One transaction, so that the old week does not lose its current flag without the new one and
  // its sets being there.
  call.db.transaction([&] {
    Json current = call.db.queryOne("SELECT id, week_no FROM weeks WHERE user_id = ? AND is_current = 1", {user});
    // A caller without a current week is left as they were, revision included.
    if (current.is_null()) return;
    const std::int64_t number = current["week_no"].get<std::int64_t>() + 1;
    const std::string code = "week" + std::to_string(number);
    // Raised before it is read back, so the new week carries the new number: from data_rev 4, both
    // it and the week's structure_rev become 5.
    call.db.execute("UPDATE week_users SET data_rev = data_rev + 1 WHERE user_id = ?", {user});
    Json revision = call.db.queryOne("SELECT data_rev FROM week_users WHERE user_id = ?", {user});
    call.db.execute("UPDATE weeks SET is_current = 0 WHERE user_id = ?", {user});
    // The code and number are stored in columns and inside week_json as well; json_set keeps the
    // copy in step with them.
    call.db.execute(
        "INSERT INTO weeks (user_id, week_code, week_no, is_current, week_json, structure_rev) "
        "SELECT user_id, ?, ?, 1, json_set(week_json, '$.week_code', ?, '$.week_no', ?), ? FROM weeks WHERE id = ?",
        {code, number, code, number, revision["data_rev"], current["id"]});
    // Has to be read before the sets are inserted, as those inserts move the last id on.
    const std::int64_t week = call.db.lastInsertId();
    // Copies the positions alone. Whatever was logged in the old sets stays behind, and the other
    // columns take their defaults.
    call.db.execute(
        "INSERT INTO week_sets (week_id, training_index, exercise_index, set_index) "
        "SELECT ?, training_index, exercise_index, set_index FROM week_sets WHERE week_id = ?",
        {week, current["id"]});
  });
}

// All three indexes must be present and be the number 0; a missing one or a text "0" makes it
// another set.
bool isFirstSet(const Json& body) {
  for (const char* key : {"training_index", "exercise_index", "set_index"}) {
    auto it = body.find(key);
    if (it == body.end() || *it != 0) return false;
  }
  return true;
}

void weekSwitches(const TestSwitches& switches, Service& service) {
  if (!switches.refuseSetOnce && !switches.refuseFirstSet && !switches.newWeekBeforeSetOnce) return;
  auto saves = std::make_shared<int>(0);
  service.around("/week_set_update.php", [switches, saves](Call& call, const Serve& serve) {
    if (call.action() != "set") return serve(call);
    // Counted before anything can throw, so a refused first save uses up the turn and its retry is
    // served.
    const bool first = (*saves)++ == 0;
    // Comes ahead of the refusal and of serving: the save meets a week that has already been
    // replaced, and with both switches on the week changes although the save gets 423.
    if (switches.newWeekBeforeSetOnce && first) openNextWeek(call);
    if (switches.refuseSetOnce && first) throw HttpError(423, "set_locked", "This set cannot be stored just now.");
    if (switches.refuseFirstSet && isFirstSet(call.json())) {
      throw HttpError(400, "invalid_set", "The first set of the week cannot be stored.");
    }
    serve(call);
  });
}

// Two routes share one stage. A reload before the first poll passes untouched; the poll moves 0 to
// 1, the next reload moves 1 to 2 and fails, and later ones are served.
void reloadSwitch(const TestSwitches& switches, Service& service) {
  if (!switches.failWeekReloadOnce) return;
  auto stage = std::make_shared<int>(0);  // 0: no poll yet, 1: the revision moved, 2: done
  service.around("/week_set_update.php", [stage](Call& call, const Serve& serve) {
    if (*stage == 0 && call.action() == "revision") {
      *stage = 1;
      // Done before serving, so that this very poll can find the change.
      call.db.execute("UPDATE week_users SET data_rev = data_rev + 1 WHERE user_id = ?", {call.user().id});
    }
    serve(call);
  });
  service.around("/diary_bootstrap.php", [stage](Call& call, const Serve& serve) {
    if (*stage == 1) {
      *stage = 2;
      throw HttpError(500, "server_error", "The week cannot be read just now.");
    }
    serve(call);
  });
}

void diarySwitches(const TestSwitches& switches, Service& service) {
  if (!switches.cutDaySaveOnce && !switches.failDayReadAfterConflictOnce && !switches.signedOutDaySaveOnce) return;
  auto saveCut = std::make_shared<bool>(false), signedOut = std::make_shared<bool>(false);
  auto conflictSeen = std::make_shared<bool>(false), readFailed = std::make_shared<bool>(false);
  service.around("/nutrition_days_api.php", [switches, saveCut, conflictSeen, readFailed, signedOut](
                                                 Call& call, const Serve& serve) {
    const auto action = call.action();
    // Thrown ahead of serve, so nothing is stored. Together with the cut switch, the first save
    // gets 401 and the next one served gets the 502 page.
    if (switches.signedOutDaySaveOnce && action == "save" && !*signedOut) {
      *signedOut = true;
      throw HttpError(401, "unauthorized", "Sign in again.");
    }
    if (switches.failDayReadAfterConflictOnce && action == "get" && *conflictSeen && !*readFailed) {
      *readFailed = true;
      throw HttpError(500, "server_error", "The day cannot be read just now.");
    }
    try {
      serve(call);
    } catch (const HttpError& error) {
      // The conflict is noted and passed on unchanged; the read that follows is the one to fail.
      if (action == "save" && error.status == 409) *conflictSeen = true;
      throw;
    }
    // Reached when serve has returned without throwing, so a refused save does not use up the
    // switch.
    if (switches.cutDaySaveOnce && action == "save" && !*saveCut) {
      *saveCut = true;
      call.replyHtml("<html><body><h1>502 Bad Gateway</h1></body></html>", 502);
    }
  });
}

// The caller's stored day of the body's `log_date`: its id, none when it has no day.
std::optional<std::int64_t> storedDayId(Call& call) {
  Json day = call.db.queryOne("SELECT id FROM nutrition_days WHERE user_id = ? AND log_date = ?",
                              {call.user().id, nutrition_fields::date(call.json(), "log_date")});
  if (day.is_null()) return std::nullopt;
  return day["id"].get<std::int64_t>();
}

// Ids above every one in use: nothing the app was told of before names these rows.
void renumberFresh(Call& call, std::int64_t day) {
  // With ids 3 and 4 in the day and 10 the highest in the table, they become 13 and 14: above all
  // others, and in the same order.
  call.db.execute(
      "UPDATE nutrition_day_items SET id = id + (SELECT MAX(id) FROM nutrition_day_items) WHERE day_id = ?", {day});
}

// The day stored again without its first item, as another device's save stores it.
void dropFirstItem(Call& call, std::int64_t day, bool fresh) {
  call.db.transaction([&] {
    // These rows in memory are the sole copy once the delete below has run.
    auto rows = call.db.query("SELECT * FROM nutrition_day_items WHERE day_id = ? ORDER BY sort_order, id", {day});
    call.db.execute("DELETE FROM nutrition_day_items WHERE day_id = ?", {day});
    for (std::size_t i = 1; i < rows.size(); ++i) {
      std::string columns, marks;
      std::vector<Json> values;
      for (const auto& [column, value] : rows[i].items()) {
        // Left out so that the table assigns a new id; the other columns are carried over whatever
        // they are.
        if (column == "id") continue;
        columns += (columns.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
      }
      call.db.execute("INSERT INTO nutrition_day_items (" + columns + ") VALUES (" + marks + ")", values);
    }
    if (fresh) renumberFresh(call, day);
    // Without this step a revision read could not tell that the day has changed.
    call.db.execute("UPDATE nutrition_days SET revision = revision + 1 WHERE id = ?", {day});
    return day;
  });
}

void otherDeviceSwitches(const TestSwitches& switches, Service& service) {
  if (!switches.otherDeviceDropsFirstDayItem && !switches.freshDayItemIds) return;
  // Revision reads since the day's last save; none once the item is dropped.
  auto reads = std::make_shared<std::optional<int>>(0);
  service.around("/nutrition_days_api.php", [switches, reads](Call& call, const Serve& serve) {
    const auto action = call.action();
    // Tests whether the counter exists, not whether it is above 0: a fresh 0 passes.
    if (switches.otherDeviceDropsFirstDayItem && action == "revision" && *reads) {
      if (auto day = storedDayId(call)) {
        Json held = call.db.queryOne("SELECT COUNT(*) AS n FROM nutrition_day_items WHERE day_id = ?", {*day});
        // The size check comes first, so reads of a day with fewer than three items are not
        // counted. After a save, the first read makes 1 and the second makes 2 and drops the item.
        if (held["n"].get<std::int64_t>() >= 3 && ++**reads == 2) {
          dropFirstItem(call, *day, switches.freshDayItemIds);
          // Emptied rather than set to 0: the save branch below restarts a counter that exists, so
          // the drop cannot happen again.
          reads->reset();
        }
      }
    }
    serve(call);
    // A save that throws does not get this far: it neither restarts the count nor renumbers items.
    if (action != "save") return;
    if (*reads) *reads = 0;
    if (switches.freshDayItemIds) {
      if (auto day = storedDayId(call)) renumberFresh(call, *day);
    }
  });
}

}  // namespace

// The week and reload switches wrap the same update route but act on different actions, "set" and
// "revision", so they can be combined.
void applyTestSwitches(const TestSwitches& switches, Service& service) {
  weekSwitches(switches, service);
  reloadSwitch(switches, service);
  diarySwitches(switches, service);
  otherDeviceSwitches(switches, service);
}

}  // namespace zem::stand_in
