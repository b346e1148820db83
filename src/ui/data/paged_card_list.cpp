/*
 * Lays out a list of cards one page at a time above a footer with four buttons and a page
 * indicator. The constructor builds the fixed parts once and then draws page 1; each button press
 * leads back to the same drawing method, which clamps the page, rebuilds the cards and updates the
 * indicator. Cards live in a container of their own, so clearing it leaves the footer alone.
 */
#include "src/ui/data/paged_card_list.hpp"

#include <algorithm>
#include <functional>

#include "engine/error.hpp"

namespace zem::ui::data::paged_card_list {

namespace {

constexpr double footer = 48;
constexpr double cardHeight = 44;
constexpr double cardStep = 52;
constexpr double textInset = 18;

// Runs while the base class is being built, so a missing theme raises before the constructor body
// reads a colour from it.
core::component::Options baseOptions(const Options& options) {
  if (!options.theme) throw Error("");
  return {};
}

}  // namespace

PagedCardList::PagedCardList(const Options& options)
    : Component(baseOptions(options)),
      theme_(options.theme),
      items_(options.items),
      perPage_(std::max(1, options.perPage)),
      width_(options.width) {
  double h = options.height;
  cards = engine::Container::create(view.get(), width_, h - footer);
  // Moves the card area up by half the footer, which leaves the footer free at the bottom: with
  // height 190 the area is 142 high and spans -95 to 47.
  cards->y = -footer / 2;
  indicator = engine::Text::create(view.get(), {.y = h / 2 - 12, .font = engine::Font::bold(), .fontSize = 13,
                                                .align = engine::TextAlign::center});
  indicator->color = design::theme::color(*theme_, "textMuted");

  struct Control {
    const char* icon;
    double x;
    bool reversed;
    std::function<int()> target;
  };
  // In the order of `buttons`. Targets are worked out at the press, from the page then shown, and
  // may fall outside the range: "previous" on page 1 asks for 0, which showPage turns back into 1.
  const Control controls[] = {
      {"double_chevron", -width_ / 2 + 20, true, [] { return 1; }},
      {"chevron", -width_ / 2 + 58, true, [this] { return page - 1; }},
      {"chevron", width_ / 2 - 58, false, [this] { return page + 1; }},
      {"double_chevron", width_ / 2 - 20, false, [this] { return pageCount(); }},
  };
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Control& control = controls[i];
    // The target is copied into the handler because the table of controls ends with the
    // constructor.
    auto button = controls::icon_button::create(
        {.theme = theme_, .size = 32, .icon = control.icon,
         .onPress = [this, target = control.target](controls::icon_button::IconButton&) { showPage(target()); }});
    if (control.reversed && button->glyph) button->glyph->view->rotation = 180;
    view->insert(button->view);
    button->view->x = control.x;
    button->view->y = h / 2 - 13;
    buttons[i] = button;
  }
  showPage(1);
}

int PagedCardList::pageCount() const {
  int count = static_cast<int>(items_.size());
  // Rounds up, so 7 cards at 3 a page give (7 + 2) / 3 = 3 pages. An empty list still has one
  // page, and perPage_ is at least 1, so the division holds.
  return std::max(1, (count + perPage_ - 1) / perPage_);
}

void PagedCardList::showPage(int wanted) {
  page = std::clamp(wanted, 1, pageCount());
  cards->removeChildren();
  const auto& theme = *theme_;
  double cardWidth = width_ - 8;
  double y = -cards->height / 2 + 24;
  // Page 3 at 3 a page starts at index 6; with 7 cards the loop then stops after one card, and
  // with none it draws nothing.
  std::size_t first = static_cast<std::size_t>((page - 1) * perPage_);
  for (std::size_t i = first; i < items_.size() && i < first + static_cast<std::size_t>(perPage_); ++i) {
    auto card = engine::RoundedRect::create(cards.get(), 0, y, cardWidth, cardHeight, theme.tokens.radius.sm);
    card->fill = engine::Paint::solid(design::theme::color(theme, "surfaceRaised"));
    double left = -cardWidth / 2 + textInset;
    auto title = engine::Text::create(cards.get(), {.text = items_[i].title, .x = left, .y = y - 8,
                                                    .font = engine::Font::bold(), .fontSize = 14});
    title->anchorX = 0;
    title->color = design::theme::color(theme, "text");
    auto subtitle = engine::Text::create(cards.get(), {.text = items_[i].subtitle, .x = left, .y = y + 10, .fontSize = 12});
    subtitle->anchorX = 0;
    subtitle->color = design::theme::color(theme, "textMuted");
    y += cardStep;
  }
  indicator->setText(std::to_string(page) + " / " + std::to_string(pageCount()));
}

void PagedCardList::destroy() {
  if (destroyed) return;
  // The buttons are components of their own and are destroyed before the view that holds them.
  for (auto& button : buttons) {
    if (button) button->destroy();
  }
  Component::destroy();
}

std::shared_ptr<PagedCardList> create(const Options& options) { return std::make_shared<PagedCardList>(options); }

}  // namespace zem::ui::data::paged_card_list
