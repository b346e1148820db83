#pragma once
// The two barcode flows of the nutrition domain. The add flow puts a scanned product into the
// user's data: on the diary of the day as a new item, elsewhere (the food library) as a food
// editor prefilled with it; a code the service does not know leads to a prompt to add it as a
// new food. The browse flow only looks products up and shows a card per code over the camera
// until the user closes it. Both first probe the connection, so the camera does not open when no
// lookup could succeed, and they check the route and the domain's life again at every answer,
// because the user may have moved on meanwhile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "domains/nutrition/service.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/platform/barcode_scanner/options.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::domains::nutrition::barcode_flows {

using service::Callback;
using service::RequestResult;

// The one scanner session of the app; tests hand in a fake.
struct Scanner {
  std::function<void(platform::barcode_scanner::Options options)> open;
  std::function<bool()> isOpen;
  std::function<void()> close;
};

Scanner platformScanner();

struct Host {
  std::function<bool()> isAlive, isVisible;
  std::function<engine::Group*()> root;
  std::function<std::string()> route;
  std::function<ui::design::theme::ThemePtr()> theme;
  std::function<void(Callback callback)> checkConnection;
  std::function<void(const Json& code, Callback callback)> lookup;
  // The diary of the day and the food library.
  std::function<void(const std::optional<Json>& food, const Json& code)> addBarcodeFood, openBarcodeFood;
  Scanner scanner;
};

// The card the browse scanner shows for a food.
platform::native_camera::ScannerCard productCard(const Json& food, const Json& code, bool archived);
platform::native_camera::ScannerCard missingCard(const Json& code);
// The text of a failed lookup: the time-out and the refused code have their own.
std::string lookupErrorText(const RequestResult& result, const std::string& flowKey);

class BarcodeFlows {
 public:
  explicit BarcodeFlows(Host host);

  void add();
  void browse();
  // True from a probe's start to its answer.
  bool probing() const { return probing_; }

 private:
  bool scannerOpen() const;
  void probe(std::function<void(BarcodeFlows&)> open);
  platform::barcode_scanner::Options scannerOptions(
      platform::barcode_scanner::Mode mode, const std::string& description,
      void (BarcodeFlows::*handle)(const std::string&, const platform::barcode_scanner::LiveCodeControl&));
  void openAdd();
  void openBrowse();
  void addCode(const std::string& code, const platform::barcode_scanner::LiveCodeControl& control);
  void browseCode(const std::string& code, const platform::barcode_scanner::LiveCodeControl& control);
  void found(const Json& answer, const Json& scanned);
  void missing(const Json& scanned, const Json& answer);
  void cameraError(const std::string& reason) const;
  bool alive() const;

  Host host_;
  bool probing_ = false;
  // Outlives the flows in the answers still on their way.
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace zem::domains::nutrition::barcode_flows
