/*
 * Draws a list that shows three cards a page and drives it by tapping its four buttons at their
 * screen positions. A tap changes the page, which rebuilds the card group and the "page / pages"
 * text, and the tests read both back. The widget's origin is its centre, so the coordinates below
 * run from -95 to 95 in height.
 */
#include "src/ui/data/paged_card_list.hpp"

#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace paged_card_list = zem::ui::data::paged_card_list;

struct PagedCardListTest : zem::ui::testing::UiFixture {
  std::shared_ptr<paged_card_list::PagedCardList> draw(std::size_t count) {
    paged_card_list::Options options{.theme = theme};
    for (std::size_t i = 1; i <= count; ++i) options.items.push_back({"Card " + std::to_string(i), "sub"});
    auto list = paged_card_list::create(options);
    stage.insert(list->view);
    // press adds the same 180 and 400 to a button's own position, so the two places have to change
    // together.
    list->view->x = 180;
    list->view->y = 400;
    return list;
  }
  // Taps button 0..3 (first, previous, next, last) where a user sees it.
  void press(const paged_card_list::PagedCardList& list, int button) {
    const auto& view = list.buttons[button]->view;
    headless.tap(180 + view->x, 400 + view->y);
  }
  // The titles on the current page.
  static std::vector<std::string> titles(const paged_card_list::PagedCardList& list) {
    std::vector<std::string> out;
    for (const auto& child : list.cards->children()) {
      // Titles are told from the other texts by their font size of 14; a new title size would make
      // this list come back empty.
      if (auto text = std::dynamic_pointer_cast<engine::Text>(child); text && text->fontSize() == 14) out.push_back(text->text());
    }
    return out;
  }
};

TEST_F(PagedCardListTest, PagesThroughSevenCards) {
  auto list = draw(7);
  EXPECT_EQ(list->indicator->text(), "1 / 3");
  EXPECT_EQ(titles(*list), (std::vector<std::string>{"Card 1", "Card 2", "Card 3"}));
  struct Step {
    int button;
    int page;
    std::vector<std::string> titles;
  } steps[] = {
      {2, 2, {"Card 4", "Card 5", "Card 6"}},
      {3, 3, {"Card 7"}},
      {2, 3, {"Card 7"}},  // next stops at the last page
      {1, 2, {"Card 4", "Card 5", "Card 6"}},
      {0, 1, {"Card 1", "Card 2", "Card 3"}},
      {1, 1, {"Card 1", "Card 2", "Card 3"}},
  };
  // The steps build on each other, each starting from the page the one before left. Seven cards
  // fill two pages and leave one card on the third.
  for (const auto& step : steps) {
    press(*list, step.button);
    EXPECT_EQ(list->page, step.page);
    EXPECT_EQ(titles(*list), step.titles);
    EXPECT_EQ(list->indicator->text(), std::to_string(step.page) + " / 3");
  }
}

TEST_F(PagedCardListTest, GeometryUsersSee) {
  auto list = draw(2);
  EXPECT_DOUBLE_EQ(list->cards->height, 190 - 48);
  EXPECT_DOUBLE_EQ(list->cards->y, -24);
  auto card = std::dynamic_pointer_cast<engine::RoundedRect>(list->cards->child(0));
  ASSERT_TRUE(card);
  EXPECT_DOUBLE_EQ(card->width, 312);
  EXPECT_DOUBLE_EQ(card->height, 44);
  // The group is 142 high, so its top is at -71 and the first card's centre lies 24 below that.
  EXPECT_DOUBLE_EQ(card->y, -71 + 24);
  // Each card adds three children to the group, so the second card's background is child 3. Its
  // centre is 44 + 8 = 52 further down.
  auto second = std::dynamic_pointer_cast<engine::RoundedRect>(list->cards->child(3));
  ASSERT_TRUE(second);
  EXPECT_DOUBLE_EQ(second->y, card->y + 52);
  EXPECT_DOUBLE_EQ(list->indicator->y, 95 - 12);
  double xs[] = {-140, -102, 102, 140};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(list->buttons[i]->view->x, xs[i]);
    EXPECT_DOUBLE_EQ(list->buttons[i]->view->y, 95 - 13);
  }
  // The first button shows its glyph turned half round, the last one shows it upright.
  EXPECT_DOUBLE_EQ(list->buttons[0]->glyph->view->rotation, 180);
  EXPECT_DOUBLE_EQ(list->buttons[3]->glyph->view->rotation, 0);
}

TEST_F(PagedCardListTest, AnEmptyListShowsOnePageAndNoCard) {
  auto list = draw(0);
  EXPECT_EQ(list->indicator->text(), "1 / 1");
  EXPECT_EQ(list->cards->numChildren(), 0u);
  // Even the button for the last page has to stay on page 1, not go to page 0.
  press(*list, 3);
  EXPECT_EQ(list->page, 1);
  list->destroy();
  for (const auto& button : list->buttons) EXPECT_TRUE(button->destroyed);
}

}  // namespace
