/*
 * Checks the image picker from the inside out: first its layout and section lists as plain
 * calculations, then the title of an opened sheet, then the flow that loads choices, sends the
 * chosen change and writes the answer into the item. In the flow tests the service calls and the
 * editor are replaced by recorders that keep each callback. A test answers them by hand, which
 * lets it hold back an answer, send two in a row or deliver one after a reset. The item is shared
 * with the flow, so results are read from the same object that was passed to edit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "domains/nutrition/features/images/flow.hpp"
#include "domains/nutrition/features/images/picker.hpp"
#include "tests/domains/nutrition/domain/domain_fixture.hpp"

namespace zem::domains::nutrition::features::images {
namespace {

using today::testing::failed;
using today::testing::ok;
using ui::core::responsive::metricsOf;

// The portrait row worked through: a 360 wide frame leaves a 344 panel and 306 inside it; three
// columns have two gaps of 8, so a tile is (306 - 16) / 3 = 96.67. In landscape the panel is 720,
// and seven columns with six gaps give (682 - 48) / 7.
TEST(ImagePickerGeometry, ColumnsAndTilesFollowTheFrame) {
  const struct {
    ui::core::responsive::Metrics frame;
    double panel, inner, tile, area;
    int columns;
  } rows[] = {
      {metricsOf(0, 0, 360, 780), 344, 306, 290.0 / 3, 760 - 174, 3},
      {metricsOf(0, 0, 780, 360), 720, 682, (682.0 - 48) / 7, 166, 7},
  };
  for (const auto& row : rows) {
    const auto g = picker::geometry(row.frame);
    EXPECT_DOUBLE_EQ(g.panelWidth, row.panel);
    EXPECT_DOUBLE_EQ(g.innerWidth, row.inner);
    EXPECT_EQ(g.columns, row.columns);
    // Compared with a tolerance because the widths are thirds and sevenths, which a double can't
    // hold exactly.
    EXPECT_NEAR(g.tile, row.tile, 1e-9);
    EXPECT_DOUBLE_EQ(g.tileAreaHeight, row.area);
  }
  EXPECT_NEAR(picker::geometry(metricsOf(0, 0, 780, 360)).tile, 90.57, 0.01);
}

// The empty recommended list gets no section, not even a heading, so types moves up to index 1 and
// collections to index 2. Each tile carries the complete change to send when it is chosen.
TEST(ImagePickerSections, NonEmptyListsInTheirOrderWithTheirChoices) {
  picker::Options options;
  options.locale = "de";
  const Json data = {{"custom", {"media/nutrition/a.png"}},
                     {"recommended", Json::array()},
                     {"types", {{{"code", "apple"}, {"image_url", "images/nutrition_icons/types/apple.png"}}}},
                     {"collections", {{{"collection_code", "c1"}, {"images", {"x.png", "y.png"}}}}}};
  const auto shown = picker::sections(options, data);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].heading, "My images");
  EXPECT_EQ(shown[0].tiles[0].choice,
            (Json{{"action", "set_custom"}, {"image_path", "media/nutrition/a.png"}, {"image_url", "media/nutrition/a.png"}}));
  EXPECT_TRUE(shown[0].tiles[0].customPath.has_value());
  EXPECT_EQ(shown[1].tiles[0].choice["action"], "set_type");
  EXPECT_EQ(shown[1].tiles[0].choice["icon_code"], "apple");
  // This collection has no title, so its code serves as the heading.
  EXPECT_EQ(shown[2].heading, "c1");
  EXPECT_EQ(shown[2].tiles[1].choice["action"], "set_collection_image");
  // 3 columns of 290/3 in portrait: one row, one row, one row.
  const auto g = picker::geometry(metricsOf(0, 0, 360, 780));
  // The content is never shorter than the tile area, 586 on this frame. The collection's two
  // images share one row of three columns, which is why each section counts a single row.
  EXPECT_DOUBLE_EQ(picker::contentHeight(g, shown), std::max(g.tileAreaHeight, 12 + 3 * (30 + g.pitch + 8)));
  EXPECT_TRUE(picker::sections(options, Json::object()).empty());
}

// The title's size on a portrait sheet (284 wide for the title, the headless rule: a character
// half the size wide): it shrinks towards one line, down to 14, before it wraps.
struct ImagePickerTitleTest : nutrition::testing::NutritionFixture {};

// The second title has 36 characters: 16 would need 288 and miss the 284 available, 15 needs 270
// and fits. The third is still too wide at 14, the lower limit, so it keeps that size and wraps.
TEST_F(ImagePickerTitleTest, ALongTitleShrinksTowardsOneLineBeforeItWraps) {
  const struct {
    std::string title;
    double size;
  } rows[] = {
      {"Image", 18},
      {"Bild des Lebensmittels oder Gerichts", 15},  // 324 wide at 18, 270 at 15
      {"A very long title of a food or of a dish that wraps", 14},  // 357 wide at 14
  };
  auto root = engine::Group::create();
  for (const auto& row : rows) {
    picker::Options options;
    options.parent = root.get();
    options.theme = ui::design::theme::get("light", nullptr, -1);
    options.title = row.title;
    options.frame = metricsOf(0, 0, 360, 780);
    auto handle = picker::open(std::move(options));
    // Takes the first text child as the title, so this relies on the title being added to the view
    // before other texts. The pointer is owned by the view and must be read before the handle is
    // closed.
    const engine::Text* title = nullptr;
    for (const auto& child : handle.view->children()) {
      if (auto* text = dynamic_cast<const engine::Text*>(child.get()); text && !title) title = text;
    }
    ASSERT_TRUE(title) << row.title;
    EXPECT_DOUBLE_EQ(title->fontSize(), row.size) << row.title;
    handle.close();
  }
}

// The image flow over recording service calls.
struct ImageFlowTest : nutrition::testing::NutritionFixture {
  std::shared_ptr<engine::Group> root = engine::Group::create();
  ui::design::theme::ThemePtr theme = ui::design::theme::get("light", nullptr, -1);
  std::vector<std::pair<Json, service::ImageChoicesCallback>> choiceLoads;
  std::vector<std::pair<Json, service::Callback>> updates, collectionLoads;
  std::vector<std::optional<std::string>> imageErrors;
  std::vector<ui::media::image_editor::Options> editors;
  // Read through a callback at the time of each edit, so a test can switch it after the flow has
  // been created.
  bool readOnly = false;
  int redraws = 0;
  // Declared last, so it is released first, before the lists that its callbacks write to.
  std::shared_ptr<flow::Flow> images;

  ImageFlowTest() {
    flow::Options options;
    // Only the callback is of interest to the tests, so the item is replaced by an empty value.
    options.calls.loadChoices = [this](const Json&, service::ImageChoicesCallback callback) {
      choiceLoads.emplace_back(Json(), std::move(callback));
    };
    options.calls.loadCollections = [this](const Json& item, service::Callback callback) {
      collectionLoads.emplace_back(item, std::move(callback));
    };
    options.calls.update = [this](const Json&, const Json& fields, service::Callback callback) {
      updates.emplace_back(fields, std::move(callback));
    };
    options.root = [this] { return root.get(); };
    options.theme = [this] { return theme; };
    options.isReadOnly = [this] { return readOnly; };
    options.invalidate = [this] { ++redraws; };
    options.setImageError = [this](const std::optional<std::string>& code) { imageErrors.push_back(code); };
    // No real editor is created. Tests act as the editor by calling onApply on the recorded
    // options.
    options.openEditor = [this](ui::media::image_editor::Options given) {
      editors.push_back(std::move(given));
      return std::shared_ptr<ui::media::image_editor::ImageEditor>();
    };
    images = flow::Flow::create(std::move(options));
  }

  // The plain item stands for a diary entry. Adding item_type and id turns it into a library row,
  // which the flow treats differently when it adopts a revision. Values in `extra` replace the
  // defaults of the same name.
  flow::ItemPtr item(const Json& extra = Json::object()) {
    auto made = std::make_shared<Json>(Json{{"source_code", "food"}, {"source_food_id", 3}, {"revision", 4}});
    for (const auto& [key, value] : extra.items()) (*made)[key] = value;
    return made;
  }
  const Json choices = {{"custom", {"media/nutrition/own.png"}},
                        {"recommended", Json::array()},
                        {"types", {{{"code", "apple"}, {"image_url", "images/nutrition_icons/types/apple.png"}}}},
                        {"collections", Json::array()}};
  // Expects exactly one recorded load, so a test that opens the sheet a second time has to clear
  // choiceLoads first.
  void opened(const flow::ItemPtr& target) {
    images->edit(target);
    ASSERT_EQ(choiceLoads.size(), 1u);
    choiceLoads.back().second(ok(choices), Json());
    ASSERT_TRUE(images->isSheetOpen());
  }
  // Valid only while a sheet is open. Fetch it again after a redraw rather than keeping the
  // reference.
  picker::Sheet& sheet() { return *images->sheetHandle()->sheet; }
  // Answers the oldest update first. The callback is moved out and its entry removed before it
  // runs, so a callback that sends another update can't disturb the entry being answered. There
  // must be an update waiting.
  void answerUpdate(const service::RequestResult& result) {
    auto callback = std::move(updates.front().second);
    updates.erase(updates.begin());
    callback(result);
  }
};

// Each case is blocked by one reason: the item's own flag, its source, then the read-only state.
// Read-only comes last because it would hide the other two.
TEST_F(ImageFlowTest, ItemsThatCannotChangeTheirImageNeverOpenThePicker) {
  images->edit(item({{"image_editable", false}}));
  images->edit(item({{"source_code", "manual"}}));
  readOnly = true;
  images->edit(item());
  EXPECT_TRUE(choiceLoads.empty());
}

TEST_F(ImageFlowTest, AFailedChoicesLoadShowsNothing) {
  images->edit(item());
  choiceLoads.back().second(failed(0, "image_not_editable"), Json());
  EXPECT_FALSE(images->isSheetOpen());
  EXPECT_EQ(root->numChildren(), 0u);
}

// Both taps come before any answer, since the first answer closes the sheet and there would be
// nothing left to tap.
TEST_F(ImageFlowTest, AChosenTileIsSentAndTheNewRevisionIsAdopted) {
  auto row = item({{"item_type", "food"}, {"id", 3}});
  opened(row);
  const Json typeChoice = {{"action", "set_type"}, {"icon_code", "apple"}, {"image_url", "images/nutrition_icons/types/apple.png"}};
  // A second tile before the first answer sends a second request; each answer is applied.
  sheet().options().onSelect(typeChoice);
  sheet().options().onSelect(typeChoice);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates.front().first, typeChoice);
  answerUpdate(ok({{"image", {{"image_url", "images/nutrition_icons/types/apple.png"}, {"icon_code", "apple"}}}, {"revision", 5}}));
  EXPECT_FALSE(images->isSheetOpen()) << "the first answer closes the sheet";
  EXPECT_EQ((*row)["image_url"], "images/nutrition_icons/types/apple.png");
  EXPECT_EQ((*row)["image_entity_revision"], 5);
  EXPECT_EQ((*row)["revision"], 5) << "a library row takes the revision too";
  // This answer arrives with the sheet already closed and carries no image, yet its revision is
  // still taken. Closing a sheet doesn't cancel the requests it sent.
  answerUpdate(ok({{"revision", 6}}));
  EXPECT_EQ((*row)["image_entity_revision"], 6);
  EXPECT_EQ(redraws, 2);
}

// Without item_type and id the revision belongs to the diary entry, so the image's revision is
// stored beside it: 9 next to the unchanged 4. Mixing them up would make later saves of the entry
// use the wrong number.
TEST_F(ImageFlowTest, ADiaryItemKeepsItsOwnRevisionAndAFailedChoiceShowsTheDiaryError) {
  auto diaryItem = item();
  opened(diaryItem);
  sheet().options().onSelect({{"action", "set_custom"}, {"image_path", "media/nutrition/own.png"}});
  answerUpdate(ok({{"revision", 9}}));
  EXPECT_EQ((*diaryItem)["image_entity_revision"], 9);
  EXPECT_EQ((*diaryItem)["revision"], 4);

  choiceLoads.clear();
  opened(diaryItem);
  sheet().options().onSelect({{"action", "set_type"}, {"icon_code", "apple"}});
  answerUpdate(failed(409, "revision_conflict"));
  // One entry in total: the successful choice before it reported nothing, and the failed one
  // leaves the stored revision as it was.
  ASSERT_EQ(imageErrors.size(), 1u);
  EXPECT_EQ(imageErrors.back(), "revision_conflict");
  EXPECT_EQ((*diaryItem)["image_entity_revision"], 9);
}

// The alert's button 0 cancels and button 1 confirms. Nothing is sent until the confirmation, and
// the new list comes from the server's answer, not from removing the path locally.
TEST_F(ImageFlowTest, DeletingAnOwnImageAsksFirstThenReplacesTheList) {
  auto row = item({{"item_type", "food"}, {"id", 3}});
  opened(row);
  // Starts as null, so finding an empty array later proves that the callback ran.
  Json shownList;
  sheet().options().onDelete("media/nutrition/own.png", [&](const Json& custom) { shownList = custom; });
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  headless.native().answerAlert(0);
  EXPECT_TRUE(updates.empty()) << "cancel goes no further";
  sheet().options().onDelete("media/nutrition/own.png", [&](const Json& custom) { shownList = custom; });
  headless.native().answerAlert(1);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates.front().first, (Json{{"action", "delete_custom"}, {"image_path", "media/nutrition/own.png"}}));
  answerUpdate(ok({{"images", Json::array()}, {"revision", 5}}));
  EXPECT_EQ(shownList, Json::array());
  EXPECT_EQ((*row)["image_entity_revision"], 5);
  EXPECT_EQ((*row)["revision"], 4) << "a delete takes only the image revision";
  EXPECT_TRUE(images->isSheetOpen());
}

// Scroll offset, switch and loaded collections must be remembered by the flow, because the sheet
// holding them is gone once the root is emptied.
TEST_F(ImageFlowTest, ARedrawThatEmptiedTheRootGetsTheSameSheetBack) {
  opened(item());
  sheet().options().onScroll(40);
  sheet().options().onSwitch(true);
  // The callback given here ignores its list, so the collections seen after the redraw can only
  // come from what the flow kept.
  sheet().options().onAdvanced([](const Json&) {});
  ASSERT_EQ(collectionLoads.size(), 1u);
  collectionLoads.back().second(ok({{"collections", {{{"title", "Fruit"}, {"images", {"f.png"}}}}}}));
  root->removeChildren();
  images->drawSheet(root.get(), theme, metricsOf(0, 0, 360, 780));
  ASSERT_TRUE(images->isSheetOpen());
  EXPECT_EQ(root->numChildren(), 1u);
  EXPECT_TRUE(sheet().options().advanced);
  EXPECT_DOUBLE_EQ(sheet().options().scrollOffset, 40);
  EXPECT_EQ(sheet().data["collections"][0]["title"], "Fruit");
  EXPECT_EQ(sheet().data["custom"][0], "media/nutrition/own.png");
  // Turning the switch off empties the collections at once.
  sheet().options().onSwitch(false);
  root->removeChildren();
  // The sheet can also be drawn again without a frame.
  images->drawSheet(root.get(), theme, std::nullopt);
  EXPECT_TRUE(sheet().data["collections"].empty());
}

// The sheet is gone before the editor's work is applied, so the upload's outcome is told through
// the editor's callback, and a failure through the image error as well.
TEST_F(ImageFlowTest, UploadClosesTheSheetOpensTheEditorAndAppliesTheUpload) {
  auto row = item({{"item_type", "food"}, {"id", 3}});
  opened(row);
  sheet().options().onUpload();
  EXPECT_FALSE(images->isSheetOpen());
  ASSERT_EQ(editors.size(), 1u);
  EXPECT_EQ(editors.back().mode, ui::media::image_editor::Mode::food);
  bool applied = false;
  // A false `applied` alone would prove nothing, as it starts out false; the message shows that
  // the failed answer really reached the callback.
  std::string message;
  editors.back().onApply("data:image/png;base64,AAAA", {true, false}, [&](bool ok, const std::string& error) {
    applied = ok;
    message = error;
  });
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates.front().first,
            (Json{{"remove_background", true}, {"remove_islands", false}, {"action", "upload"},
                  {"data_url", "data:image/png;base64,AAAA"}}));
  answerUpdate(failed(413, "image_too_large"));
  EXPECT_FALSE(applied);
  EXPECT_EQ(message, "image_too_large");
  EXPECT_EQ(imageErrors.back(), "image_too_large");
  // The same editor options are used again, so a failed upload can be retried without reopening
  // the picker.
  editors.back().onApply("data:image/png;base64,AAAA", {}, [&](bool ok, const std::string&) { applied = ok; });
  answerUpdate(ok({{"image", {{"image_url", "media/nutrition/new.png"}}}, {"revision", 8}}));
  EXPECT_TRUE(applied);
  EXPECT_EQ((*row)["image_url"], "media/nutrition/new.png");
  EXPECT_EQ((*row)["revision"], 8);
}

// A reset goes further than closing the sheet: an answer to a request sent before it is ignored,
// so the item gets no revision and no redraw is asked for.
TEST_F(ImageFlowTest, ResetDropsTheSheetAndLateAnswersChangeNothing) {
  auto row = item();
  opened(row);
  sheet().options().onSelect({{"action", "set_type"}, {"icon_code", "apple"}});
  images->reset();
  EXPECT_FALSE(images->isSheetOpen());
  answerUpdate(ok({{"revision", 99}}));
  EXPECT_FALSE(row->contains("image_entity_revision"));
  EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::images
