// zem-shot: starts the app as `main` does, on the Qt backend off screen and in real time, lets
// the event loop run, then writes the stage as a PNG and, on request, lists the visible texts.
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "config/engine_config.hpp"
#include "config/generated_configuration.hpp"
#include "engine/json.hpp"
#include "engine/qt/qt_app.hpp"
#include "src/core/app_runtime.hpp"
#include "tools/shot/visible_texts.hpp"

namespace {

constexpr const char* usage =
    "usage: zem-shot [--config FILE.json] [--documents DIR] [--wait MS] [--out FILE.png] [--texts]\n"
    "\n"
    "Runs the app off screen as its main does, waits MS milliseconds (default 1500) while the\n"
    "event loop runs, then writes the stage to FILE.png (default shot.png).\n"
    "  --config FILE.json  the generated configuration to start with (default: the build's)\n"
    "  --documents DIR     the documents folder instead of the app's private data folder\n"
    "  --texts             print every visible text as x<TAB>y<TAB>text (its centre in content\n"
    "                      units), top to bottom\n"
    "When start-up fails, its message goes to stderr and the exit status is 1.\n";

struct Options {
  std::optional<std::string> config, documents;
  int waitMs = 1500;
  std::string out = "shot.png";
  bool texts = false;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--texts") {
      options.texts = true;
    } else if (arg == "--config" && (v = value())) {
      options.config = *v;
    } else if (arg == "--documents" && (v = value())) {
      options.documents = *v;
    } else if (arg == "--out" && (v = value())) {
      options.out = *v;
    } else if (arg == "--wait" && (v = value())) {
      char* end = nullptr;
      long ms = std::strtol(v->c_str(), &end, 10);
      if (*end != '\0' || ms < 0) return std::nullopt;
      options.waitMs = static_cast<int>(ms);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

zem::Json readConfig(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return zem::Json::parse(in);
}

}  // namespace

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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  engine::qt::QtAppOptions appOptions = zem::config::engine_config::qtAppOptions();
  appOptions.documentsDir = options->documents;
  engine::qt::QtApp app(qtArgc, argv, appOptions);
  try {
    zem::Json config =
        options->config ? readConfig(*options->config) : zem::config::generated_configuration::configuration();
    app.start([&] { zem::core::app_runtime::start(config); });
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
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
