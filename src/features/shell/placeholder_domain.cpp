/*
 * Turns a set of options into a domain record whose operations are small closures. The options are
 * checked first, so a record is never returned with a required field empty. Height and drawing are
 * both handed to the placeholder screen with the same banner, which keeps the two in agreement.
 */
#include "src/features/shell/placeholder_domain.hpp"

#include <utility>

#include "engine/error.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::features::shell::placeholder_domain {

namespace {

const Options& checked(const Options& options) {
  // Fields are tested in this order and the first empty one is reported. The title kinds have
  // defaults and the banner is optional, so they are not tested.
  const std::pair<const char*, const std::string*> required[] = {
      {"id", &options.id},           {"route", &options.route},
      {"tabTitle", &options.tabTitle}, {"tabIcon", &options.tabIcon},
      {"sectionTitle", &options.sectionTitle}, {"sectionIcon", &options.sectionIcon}};
  for (const auto& [name, value] : required) {
    if (value->empty()) throw Error(std::string(name) + " is required");
  }
  return options;
}

}  // namespace

std::shared_ptr<PlaceholderDomain> create(const Options& options) {
  auto placeholder = std::make_shared<PlaceholderDomain>();
  placeholder->section = checked(options);
  // The closures capture this copy, not the record that owns them, which would make a shared
  // pointer cycle.
  const Options section = placeholder->section;
  placeholder->height = [section](const std::string&, double width, double viewportHeight,
                             const ui::core::responsive::Metrics&) {
    return placeholder_screen::height(width, viewportHeight, section.banner);
  };
  placeholder->build = [section](const domain::BuildContext& context) {
    placeholder_screen::Context card{context};
    // Looked up at each build, not once at creation. A kind other than "web" uses the mobile
    // catalog.
    card.title = section.titleKind == "web" ? webT(section.tabTitle) : mobileT(section.tabTitle);
    card.banner = section.banner;
    placeholder_screen::build(card);
  };
  // There is nothing to load, so success is reported before prepare returns.
  placeholder->prepare = [](domain::LoadCallback callback) {
    domain::LoadResult answer;
    answer.ok = true;
    callback(answer);
  };
  placeholder->reset = [] {};
  placeholder->destroy = [] {};
  return placeholder;
}

}  // namespace zem::features::shell::placeholder_domain
