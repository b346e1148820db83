#pragma once
// The records behind the profile page's permission switches. Each domain and edition builds its
// list of groups with these builders; the shell hands the edition's list to the profile screen.
// Labels and titles are functions so that they follow the language at the moment of drawing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zem::features::profile::permission_schema {

using Text = std::function<std::string()>;

struct Row {
  std::string key;  // the permission's settings key on the service
  Text label;
};

struct Group {
  std::string id;
  Text title;  // none: an untitled group
  std::vector<Row> rows;
  // Position, from 1, of the first row of the group's data block, with its texts.
  std::optional<int> dataStart;
  Text dataTitle, dataText, dataNote;
};

using Groups = std::vector<Group>;

struct Extras {
  std::optional<int> dataStart;
  Text dataTitle, dataText, dataNote;
};

struct CommonOptions {
  bool trainerMessages = true;
};

// A row labelled by the web text "user.permissions." + labelName.
Row row(const std::string& key, const std::string& labelName);
Group group(const std::string& id, Text title, std::vector<Row> rows, const Extras& extras = {});
// Public profile, messages from friends and, unless switched off, messages from the coach.
std::vector<Row> commonRows(const CommonOptions& options = {});
Group commonGroup(const CommonOptions& options = {});

// A text that stays the same in every language.
Text fixed(std::string text);
Text webText(std::string key);
Text mobileText(std::string key);

}  // namespace zem::features::profile::permission_schema
