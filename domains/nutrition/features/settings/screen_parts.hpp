#pragma once
// What the settings screen's cards share: the page frame, the card with its title, labelled
// fields with their input rules, outlined boxes with a title tag, radio groups and save rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/features/settings/screen.hpp"
#include "domains/nutrition/features/today/text_block.hpp"

namespace zem::domains::nutrition::features::settings::screen::parts {

inline constexpr double fieldLabelHeight = 12, fieldHeight = 30, fieldPitch = 48;
inline constexpr double cardInset = 16, titleHeight = 30;

struct Page {
  const BuildContext& context;
  const State& state;
  double width, left, inner;  // content width, its left edge, the width inside a card
  engine::Color color(const char* name) const;
  std::shared_ptr<engine::Text> text(const today::text_block::Options& options) const;
  std::string label(const std::string& key) const;  // the page's catalog text of a key
};

struct Field {
  std::string key;
  std::string label;  // catalog key without the namespace
  int decimals = 2;
  std::vector<Choice> options;
  bool readOnly = false;
  bool rules = true;  // the input rules of the key; the date has none
  std::string inputType = "decimal";
};

// The card as a surface, its title at the top left; answers nothing, draws around top..top+height.
void card(const Page& page, const std::string& title, double top, double height);
// The label at `top`, the field below it, from `left` over `width`.
void field(const Page& page, const Field& field, double left, double top, double width);
// Fields side by side in equal shares of `width`, `gap` apart.
void row(const Page& page, const std::vector<Field>& fields, double left, double top, double width, double gap = 8);
// An outlined box with its title tag on the top edge.
void box(const Page& page, const std::string& title, double left, double top, double width, double height);
// What sits on a box's frame line (its title tag, a status icon) stands on a ground that hides the
// line under it; x, y is the centre.
void ground(const Page& page, double x, double y, double width, double height);
// A titleless radio group; answers its height.
double radio(const Page& page, const std::vector<Choice>& items, const Json& selected, const std::string& key,
             double left, double top, double width);
// The block's save and cancel buttons centred at `middle`, the block's error text above them.
void saveRow(const Page& page, const std::string& block, const std::string& saveLabel, double middle);

}  // namespace zem::domains::nutrition::features::settings::screen::parts
