/*
 * Builds permission rows and groups from plain keys: each key is moved into a small function that
 * owns it and runs the lookup at every call, and commonGroup combines these pieces into the group
 * for profile and messages.
 */
#include "src/features/profile/permission_schema.hpp"

#include "i18n/runtime/message_lookup.hpp"

namespace zem::features::profile::permission_schema {

Text fixed(std::string text) {
  return [text = std::move(text)] { return text; };
}

Text webText(std::string key) {
  return [key = std::move(key)] { return zem::webT(key); };
}

Text mobileText(std::string key) {
  return [key = std::move(key)] { return zem::mobileT(key); };
}

Row row(const std::string& key, const std::string& labelName) { return {key, webText("user.permissions." + labelName)}; }

Group group(const std::string& id, Text title, std::vector<Row> rows, const Extras& extras) {
  return {id, std::move(title), std::move(rows), extras.dataStart, extras.dataTitle, extras.dataText, extras.dataNote};
}

// A group's dataStart counts rows from 1, so the optional row goes last and leaves the positions
// of the first two unchanged.
std::vector<Row> commonRows(const CommonOptions& options) {
  std::vector<Row> rows = {row("public_profile_enabled", "public_profile"), row("allow_dm_from_friends", "dm_friends")};
  if (options.trainerMessages) rows.push_back(row("allow_dm_from_trainer", "dm_trainer"));
  return rows;
}

Group commonGroup(const CommonOptions& options) {
  return group("common", mobileText("prototype.permissions_profile_communication"), commonRows(options));
}

}  // namespace zem::features::profile::permission_schema
