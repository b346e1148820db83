// zem-stand-in: the local stand-in for the app's web service, for development and tests.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "tools/stand_in/service.hpp"

namespace {

// Printed to standard output for --help and to standard error for arguments `parse` refuses. The
// switch names are repeated in `testSwitches` and the default port in `Options`, so a change has
// to be made in both places.
constexpr const char* usage =
    "usage: zem-stand-in [--port N] [--db FILE] [--seed] [--today YYYY-MM-DD] [TEST SWITCHES]\n"
    "\n"
    "Serves the app's web service on http://127.0.0.1:N (default 8765; 0 takes a free port) and\n"
    "prints \"listening on http://127.0.0.1:PORT\" first. Runs until SIGINT or SIGTERM.\n"
    "  --db FILE           the SQLite database to keep (default: a fresh temporary one); new\n"
    "                      schema files are applied to it once each\n"
    "  --seed              fill a new database with the demo users (see tools/stand_in/README.md)\n"
    "  --today YYYY-MM-DD  the day seeded dates count back from (default: today)\n"
    "Test switches:\n"
    "  --refuse-set-once   the first set save is refused (423 \"set_locked\"), the later ones are\n"
    "                      served\n"
    "  --refuse-first-set  every save of the week's first set is refused (400 \"invalid_set\")\n"
    "  --new-week-before-set-once\n"
    "                      just before the first set save the week is replaced by the next one\n"
    "  --fail-week-reload-once\n"
    "                      the first revision poll finds the week changed and its reload fails\n"
    "  --cut-day-save-once the first diary save is stored but answered with a 502 page\n"
    "  --signed-out-day-save-once\n"
    "                      the first diary save is answered 401 and not stored\n"
    "  --fail-day-read-after-conflict-once\n"
    "                      the first diary read after a refused (409) save is answered 500\n"
    "  --other-device-drops-first-day-item\n"
    "                      the second revision read since a save of a diary day of three items\n"
    "                      or more finds its first item gone, the others stored anew (once)\n"
    "  --fresh-day-item-ids\n"
    "                      a day's items take ids never used before whenever they are stored\n";

struct Options {
  int port = 8765;
  zem::stand_in::ServiceOptions service;
};

using Switches = zem::stand_in::TestSwitches;
// Maps each switch to the flag it sets, as a pointer to member, so `parse` needs no branch per
// switch. A new switch takes a flag in `TestSwitches`, a row here and a line in `usage`.
const std::map<std::string, bool Switches::*> testSwitches = {
    {"--refuse-set-once", &Switches::refuseSetOnce},
    {"--refuse-first-set", &Switches::refuseFirstSet},
    {"--new-week-before-set-once", &Switches::newWeekBeforeSetOnce},
    {"--fail-week-reload-once", &Switches::failWeekReloadOnce},
    {"--cut-day-save-once", &Switches::cutDaySaveOnce},
    {"--signed-out-day-save-once", &Switches::signedOutDaySaveOnce},
    {"--fail-day-read-after-conflict-once", &Switches::failDayReadAfterConflictOnce},
    {"--other-device-drops-first-day-item", &Switches::otherDeviceDropsFirstDayItem},
    {"--fresh-day-item-ids", &Switches::freshDayItemIds},
};

// Gives nothing at the first argument it does not understand, and `main` then prints the usage. An
// option given twice keeps its last value.
std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Guards the `++i` below: an option that needs a value but stands last matches no branch and
    // is refused, instead of reading past the arguments.
    bool hasValue = i + 1 < argc;
    if (arg == "--seed") {
      options.service.seed = true;
    } else if (auto it = testSwitches.find(arg); it != testSwitches.end()) {
      options.service.switches.*(it->second) = true;
    } else if (arg == "--port" && hasValue) {
      char* end = nullptr;
      // `end` stops at the first character that is no digit, so "80x" is refused. A number too big
      // for long comes back as its largest or smallest value and fails the range check. 0 is
      // allowed and asks for a free port.
      long port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return std::nullopt;
      options.port = static_cast<int>(port);
    } else if (arg == "--db" && hasValue) {
      options.service.dbPath = argv[++i];
    } else if (arg == "--today" && hasValue) {
      options.service.today = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // A pass of its own before `parse`, so --help is answered even beside arguments that would be
  // refused.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << usage;
      return 0;
    }
  }
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << usage;
    return 2;
  }
  // Taken before the server's threads start, so they inherit the mask and sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A blocked signal stays pending instead of ending the process, so one that arrives while the
  // service is still starting is picked up by `sigwait` later.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Covers opening the service as well as starting it: an exception from either becomes one line
  // on standard error and exit code 1.
  try {
    zem::stand_in::Service service(options->service);
    // The port really in use, which differs from the one asked for when that was 0; this is the
    // one to print.
    int port = service.start(options->port);
    // `endl` flushes, so a program reading this through a pipe gets the line before the main
    // thread goes to sleep in `sigwait`.
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    int received = 0;
    // Which signal came is not looked at: both lead to the same orderly stop and exit code 0.
    sigwait(&stopSignals, &received);
    service.stop();
  } catch (const std::exception& error) {
    std::cerr << "zem-stand-in: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
