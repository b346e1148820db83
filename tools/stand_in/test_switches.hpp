#pragma once
// Misbehaviours a test run can switch on, so that a walk shows the app coping with what a real
// service sometimes does. Every switch is off unless the command line asks for it.
namespace zem::stand_in {

class Service;

struct TestSwitches {
  // The first set save is refused as a service refuses a write it cannot take just now (423,
  // "set_locked"); every later one is served as usual.
  bool refuseSetOnce = false;
};

void applyTestSwitches(const TestSwitches& switches, Service& service);

}  // namespace zem::stand_in
