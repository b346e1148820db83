#pragma once
// Cards of a title and a subtitle, a page at a time, with first, previous, next and last
// buttons and a page indicator.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::data::paged_card_list {

struct Card {
  std::string title, subtitle;
};

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 320, height = 190;
  std::vector<Card> items;
  int perPage = 3;
};

class PagedCardList : public core::component::Component {
 public:
  explicit PagedCardList(const Options& options);
  void destroy() override;

  int pageCount() const;
  // Draws the page, clamped to the pages there are.
  void showPage(int page);

  int page = 1;  // 1-based
  std::shared_ptr<engine::Container> cards;
  std::shared_ptr<engine::Text> indicator;
  // First, previous, next, last.
  std::array<std::shared_ptr<controls::icon_button::IconButton>, 4> buttons;

 private:
  design::theme::ThemePtr theme_;
  std::vector<Card> items_;
  int perPage_;
  double width_;
};

// Raises (without a message) when the theme is missing.
std::shared_ptr<PagedCardList> create(const Options& options);

}  // namespace zem::ui::data::paged_card_list
