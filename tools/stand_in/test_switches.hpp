#pragma once
// Misbehaviours a test run can switch on, so that a walk shows the app coping with what a real
// service sometimes does. Every switch is off unless the command line asks for it.
namespace zem::stand_in {

class Service;

struct TestSwitches {
  // The first set save is refused as a service refuses a write it cannot take just now (423,
  // "set_locked"); every later one is served as usual.
  bool refuseSetOnce = false;
  // Every save of the first set of the week's first exercise is refused as a value the service
  // does not take (400, "invalid_set"); the other sets are served.
  bool refuseFirstSet = false;
  // Just before the first set save, the week is replaced by the next one, as when another device
  // finishes it: the new week has the same workouts with empty sets.
  bool newWeekBeforeSetOnce = false;
  // The first revision poll of the week finds it changed elsewhere (its data revision moves on),
  // and the reload that follows is answered 500.
  bool failWeekReloadOnce = false;
  // The first save of a diary day is stored, but its answer is a proxy's 502 page, as when the
  // connection breaks after the service took it.
  bool cutDaySaveOnce = false;
  // The first save of a diary day is answered 401, as for a session that ended, and not stored.
  bool signedOutDaySaveOnce = false;
  // The first read of a diary day after a save the service refused as a conflict (409) is
  // answered 500.
  bool failDayReadAfterConflictOnce = false;
  // The second revision read since the last save of a diary day that holds three items or more
  // finds its first item gone, as when another device saved the day without it: the others are
  // stored anew, as a save stores them (the ids of rows just removed are handed on). Once.
  bool otherDeviceDropsFirstDayItem = false;
  // A day's items, as a save or another switch stores them, take ids never used before.
  bool freshDayItemIds = false;
};

void applyTestSwitches(const TestSwitches& switches, Service& service);

}  // namespace zem::stand_in
