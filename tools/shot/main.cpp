// zem-shot: starts the app as `main` does, on the Qt backend off screen and in real time, lets
// the event loop run, then writes the stage as a PNG and, on request, lists the visible texts.
// With --steps it walks the app as a user would, one step of the file at a time.
#include <QTimer>
#include <unistd.h>

#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "config/engine_config.hpp"
#include "config/generated_configuration.hpp"
#include "engine/json.hpp"
#include "engine/qt/qt_app.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_runtime.hpp"
#include "tools/shot/driver_services.hpp"
#include "tools/shot/qt_step_host.hpp"
#include "tools/shot/step_file.hpp"
#include "tools/shot/step_runner.hpp"
#include "tools/shot/visible_texts.hpp"

namespace {

// The options --resume-at and --layout-finding are left out on purpose of this text:
// restartProcess adds them for the new process.
constexpr const char* usage =
    "usage: zem-shot [--config FILE.json] [--documents DIR] [--service URL] [--window WxH]\n"
    "                [--wait MS] [--out FILE.png] [--texts] [--steps FILE] [--show]\n"
    "\n"
    "Runs the app off screen as its main does, waits MS milliseconds (default 1500) while the\n"
    "event loop runs, then writes the stage to FILE.png (default shot.png).\n"
    "  --config FILE.json  the generated configuration to start with (default: the build's)\n"
    "  --documents DIR     the documents folder instead of the app's private data folder\n"
    "  --service URL       the web service's base URL (the configuration's serverBaseUrl)\n"
    "  --window WxH        the window in pixels (default 360x780; wider than tall is landscape)\n"
    "  --texts             print every visible text as x<TAB>y<TAB>text (its centre in content\n"
    "                      units), top to bottom\n"
    "  --steps FILE        walk the app through the steps of FILE instead of waiting: on the\n"
    "                      first failing step print its line and the visible texts, write\n"
    "                      NAME.fail.png (NAME: the file's name without .steps) and exit 1;\n"
    "                      exit 0 when every step passed. The screen at each `shot`, and after\n"
    "                      each `wait` and `absent` once it stands still, is held to the layout\n"
    "                      check: its findings are listed at the end (a picture of each screen\n"
    "                      with a new one in layout-line-N.png) and fail the walk.\n"
    "                      The system browser is never started.\n"
    "  --show              in a window on the display instead of off screen (to watch a walk\n"
    "                      or to go on by hand after it: end the steps with a long wait)\n"
    "When start-up fails, its message goes to stderr and the exit status is 1.\n";

struct Options {
  std::optional<std::string> config, documents, service, steps;
  int waitMs = 1500;
  std::string out = "shot.png";
  bool texts = false;
  bool show = false;
  int windowWidth = 360, windowHeight = 780;
  std::size_t resumeAt = 0;  // after a `restart` step: the step to go on with
  std::vector<std::string> layoutFindings;  // and what the layout check found before it
};

// Accepts a number only if it fills the whole text: "1500" gives 1500, while "", "12ms" and "-1"
// give nothing. The upper limit keeps the cast to int in range and also catches strtol's result on
// overflow.
std::optional<int> wholeNumber(const std::string& text) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 1'000'000'000) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it. It gives nothing when the option is the last
    // argument.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    std::optional<int> n;
    if (arg == "--texts") {
      options.texts = true;
    } else if (arg == "--show") {
      options.show = true;
    } else if (arg == "--config" && (v = value())) {
      // The name is compared first, so only the matching option consumes a value. If the value is
      // missing or malformed, the condition fails, no later branch matches the name, and the final
      // else rejects the command line.
      options.config = *v;
    } else if (arg == "--documents" && (v = value())) {
      options.documents = *v;
    } else if (arg == "--service" && (v = value())) {
      options.service = *v;
    } else if (arg == "--steps" && (v = value())) {
      options.steps = *v;
    } else if (arg == "--out" && (v = value())) {
      options.out = *v;
    } else if (arg == "--wait" && (v = value()) && (n = wholeNumber(*v))) {
      options.waitMs = *n;
    } else if (arg == "--resume-at" && (v = value()) && (n = wholeNumber(*v))) {
      options.resumeAt = static_cast<std::size_t>(*n);
    } else if (arg == "--layout-finding" && (v = value())) {
      options.layoutFindings.push_back(*v);
    } else if (arg == "--window" && (v = value())) {
      auto x = v->find('x');
      // Without an "x" the whole text is parsed as the width and the height stays empty, so "360"
      // is refused, as are "0x780" and "360x".
      auto width = wholeNumber(v->substr(0, x)), height = x == std::string::npos ? std::nullopt : wholeNumber(v->substr(x + 1));
      if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
      options.windowWidth = *width;
      options.windowHeight = *height;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Errors leave as exceptions; main calls this inside its start-up try block, which prints the
// message and exits with 1.
zem::Json readConfig(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return zem::Json::parse(in);
}

// How far the wall clock moves so that today becomes `date` at the same time of day.
std::int64_t wallOffsetMs(const std::string& date) {
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  // Both dates are compared at midnight, so the time of day doesn't enter the difference.
  today.tm_hour = today.tm_min = today.tm_sec = 0;
  std::tm day{};
  // Expects the digits at fixed positions, as in YYYY-MM-DD. tm_year counts from 1900 and tm_mon
  // from 0, hence the subtractions.
  day.tm_year = std::stoi(date.substr(0, 4)) - 1900;
  day.tm_mon = std::stoi(date.substr(5, 2)) - 1;
  day.tm_mday = std::stoi(date.substr(8, 2));
  // -1 lets mktime work out daylight saving for each date separately. If the clocks go forward
  // between the two midnights, the difference is an hour shorter and the local time of day still
  // matches.
  day.tm_isdst = today.tm_isdst = -1;
  // A date two days ahead gives 172,800,000; a past date gives a negative offset.
  return static_cast<std::int64_t>(std::difftime(std::mktime(&day), std::mktime(&today)) * 1000);
}

// A `restart` step: the app stops as on exit (a `kill` step: without a word, as under SIGKILL)
// and the driver starts again as a new process on the same documents folder, going on after that
// step with the layout findings so far.
[[noreturn]] void restartProcess(engine::qt::QtApp& app, int argc, char** argv, std::size_t nextStep, bool orderly,
                                 const std::vector<std::string>& layoutFindings) {
  if (orderly) app.runtime().systemEvent("applicationExit");
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    // Drops these options and their values from an earlier restart. The current step and the full
    // list of findings are added below, so keeping the old ones would repeat findings at every
    // restart.
    if (arg == "--resume-at" || arg == "--layout-finding") {
      ++i;
      continue;
    }
    args.push_back(arg);
  }
  args.push_back("--resume-at");
  args.push_back(std::to_string(nextStep));
  for (const auto& finding : layoutFindings) args.insert(args.end(), {"--layout-finding", finding});
  // The pointers are collected only after args is complete, since adding to it could move the
  // strings. execv needs the closing null pointer.
  std::vector<char*> pointers;
  for (auto& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  // execv replaces the process without flushing C++ streams, so output still buffered would be
  // lost.
  std::cout << std::flush;
  // Starts the same executable whatever argv[0] or the working folder is. execv returns only on
  // failure, so the lines after it are the error path.
  execv("/proc/self/exe", pointers.data());
  std::cerr << "restart failed\n";
  std::_Exit(1);
}

int walk(engine::qt::QtApp& app, const Options& options, const zem::tools::shot::StepFile& file,
         std::shared_ptr<zem::tools::shot::DriverState> state, int argc, char** argv) {
  namespace shot = zem::tools::shot;
  std::filesystem::path stepsPath(*options.steps);
  // The restart callback needs the runner, and the runner needs the host that holds the callback.
  // The optional breaks this circle: the callback refers to it by reference and reads it only when
  // a restart happens, after emplace has filled it.
  std::optional<shot::StepRunner> runner;
  shot::StepHost host = shot::qtStepHost(
      app, [&](std::size_t next, bool orderly) {
        restartProcess(app, argc, argv, next, orderly, runner->layoutFindings());
      });
  host.language = [] {
    const auto& context = zem::core::app_runtime::instance().current();
    // An empty string stands for no language yet, which the layout check treats like English.
    return context && context->i18n ? context->i18n->getLocale() : std::string();
  };
  runner.emplace(file.steps, options.resumeAt, stepsPath.parent_path(), state, std::move(host),
                 options.layoutFindings);
  // Stays at running if the event loop ends for another reason than the runner's result; the walk
  // then takes the failure path below.
  shot::StepRunner::Outcome outcome = shot::StepRunner::Outcome::running;
  QTimer ticker;
  // Each timeout lets the runner do one tick, about 60 a second, and the app's own events are
  // handled in between.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    outcome = runner->tick();
    if (outcome != shot::StepRunner::Outcome::running) QCoreApplication::quit();
  });
  ticker.start(16);
  app.exec();
  if (outcome == shot::StepRunner::Outcome::passed) return 0;

  // For "walks/login.steps" this is "login.fail.png", in the working folder and not beside the
  // steps file.
  std::string picture = stepsPath.stem().string() + ".fail.png";
  std::cerr << stepsPath.string() << ": " << runner->failure() << '\n';
  for (const auto& finding : runner->layoutFindings()) std::cerr << stepsPath.stem().string() << " " << finding << '\n';
  std::cerr << "visible texts:\n";
  for (const auto& text : runner->visibleTexts()) std::cerr << "  " << text << '\n';
  bool written = app.renderStage().save(QString::fromStdString(picture), "PNG");
  std::cerr << (written ? "picture: " + std::filesystem::absolute(picture).string() : "cannot write " + picture) << '\n';
  return 1;
}

}  // namespace

// Exit status 2 means a bad command line or steps file, found before Qt starts; 1 means that
// start-up, the walk or writing the picture failed. Help is looked for before parsing, so it works
// even next to invalid options.
int main(int argc, char** argv) {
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
  zem::tools::shot::StepFile steps;
  auto state = std::make_shared<zem::tools::shot::DriverState>();
  if (options->steps) {
    try {
      steps = zem::tools::shot::readStepFile(*options->steps);
    } catch (const std::exception& error) {
      std::cerr << *options->steps << ": " << error.what() << '\n';
      return 2;
    }
    // Set before the app starts, so its first look at the wall clock already shows the chosen day.
    if (steps.date) state->wallOffsetMs = wallOffsetMs(*steps.date);
  }
  // Qt picks its platform when the application object is constructed, so this has to come before
  // QtApp.
  if (!options->show) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt gets a count of its own that covers just the program name. Our options are not taken for
  // Qt's, and argc stays intact for restartProcess.
  int qtArgc = 1;
  engine::qt::QtAppOptions appOptions = zem::config::engine_config::qtAppOptions();
  appOptions.documentsDir = options->documents;
  appOptions.windowWidth = options->windowWidth;
  appOptions.windowHeight = options->windowHeight;
  // The wrappers go in only for a walk; a plain shot runs on the backend's services as they are.
  // The lambda shares the same state that walk receives later.
  if (options->steps) appOptions.adaptServices = [state](engine::Services& s) { zem::tools::shot::adaptServices(s, state); };
  engine::qt::QtApp app(qtArgc, argv, appOptions);
  try {
    zem::Json config =
        options->config ? readConfig(*options->config) : zem::config::generated_configuration::configuration();
    // Applied after the configuration is chosen, so it overrides the address from a file as well
    // as from the build.
    if (options->service) config["serverBaseUrl"] = *options->service;
    app.start([&] { zem::core::app_runtime::start(config); });
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  if (options->steps) return walk(app, *options, steps, state, argc, argv);

  // Queued before exec, because the timer can only fire once the event loop is running.
  QTimer::singleShot(options->waitMs, [] { QCoreApplication::quit(); });
  app.exec();
  if (!app.renderStage().save(QString::fromStdString(options->out), "PNG")) {
    std::cerr << "cannot write " << options->out << '\n';
    return 1;
  }
  if (options->texts) {
    for (const auto& text : zem::tools::shot::visibleTexts(app.runtime().stage())) {
      std::cout << zem::tools::shot::formatLine(text) << '\n';
    }
  }
  return 0;
}
