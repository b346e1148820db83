#include "src/features/social/hub.hpp"

namespace zem::features::social::hub {

Hub::Hub(Options options) : options_(std::move(options)) {}

void Hub::destroy() {
  redraw_ = nullptr;
  panelOpen_ = false;
}

void Hub::openChat(const Json& peer) {
  if (peer.is_null()) return;
  openPanel();
}

void Hub::drawLayer(const LayerContext&) {}

}  // namespace zem::features::social::hub
