/*
 * Checks the image actions on foods and recipes: uploads, icon types, recommendations, previews
 * and the refusals. Actions go as JSON to one endpoint, and the stored or bundled pictures are
 * then fetched with plain GETs. Calls carry the revision of the item, so the fixture keeps the
 * latest one: change() takes it from a successful reply, while image() leaves it alone and suits
 * reads and calls expected to fail. A test that changes the food through image() would send a
 * stale revision with its next call.
 */
#include <gtest/gtest.h>

#include "tests/tools/stand_in/nutrition_fixture.hpp"
#include "tools/stand_in/base64.hpp"

namespace zem::stand_in::testing {
namespace {

// The signature is followed by filler, so this is no picture that could be drawn. It is enough for
// tests that compare the served bytes with the sent ones. The explicit length 8 fixes how much of
// the literal is taken.
const std::string pngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'p');

// The type is written as given and not derived from the bytes, which lets Refusals send PNG bytes
// named as a JPEG.
std::string dataUrl(const std::string& mime, const std::string& bytes) {
  return "data:" + mime + ";base64," + base64::encode(bytes);
}

class NutritionImagesTest : public NutritionFixture {
 protected:
  // A call on the athlete's food 1 "Oat flakes" at its current revision.
  Reply image(const std::string& action, Json fields = Json::object(), const std::string& token = {},
              const std::string& cookies = {}) {
    Json body = {{"action", action}, {"entity_type", "food"}, {"entity_id", 1}, {"revision", revision}};
    // Applied after the defaults, so a caller can replace entity_type, entity_id or even revision.
    // Passing {} gives a null Json, which adds no fields.
    for (const auto& [key, value] : fields.items()) body[key] = value;
    return call("/nutrition_image_api.php", token.empty() ? athlete : token, body, cookies);
  }
  // Takes the new revision of a successful change.
  Reply change(const std::string& action, Json fields = Json::object()) {
    Reply reply = image(action, std::move(fields));
    // A refused call leaves the revision as it was, so the next call still sends the current one.
    if (reply.status == 200 && reply.body.contains("revision")) revision = reply.body["revision"].get<std::int64_t>();
    return reply;
  }
  std::int64_t revision = 1;
};

TEST_F(NutritionImagesTest, AnUploadIsListedServedAndSetOnTheFood) {
  Reply uploaded = change("upload", {{"data_url", dataUrl("image/png", pngBytes)}, {"remove_background", true},
                                     {"remove_islands", true}});
  ASSERT_EQ(uploaded.outcome(), "200");
  EXPECT_EQ(revision, 2);
  const std::string path = uploaded.body["image"]["image_url"];
  // Zero from rfind with start 0 means that the path begins with this prefix. The path has no
  // leading slash, hence the one added for the GET.
  EXPECT_EQ(path.rfind("media/nutrition/", 0), 0u);
  auto served = client->Get("/" + path);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->body, pngBytes);
  EXPECT_EQ(image("list_custom").body["images"], Json::array({path}));

  Reply food = foods({{"action", "list"}, {"query", "Oat"}}, athlete);
  // Searches the whole reply as text, so the test does not depend on which field of the food
  // carries the image.
  EXPECT_EQ(food.body.dump().find(path) != std::string::npos, true) << food.body.dump();

  // Sent with change() because the deletion that follows must carry the revision this call
  // produces.
  EXPECT_EQ(change("set_custom", {{"image_path", path}, {"image_url", path}}).outcome(), "200");
  Reply deleted = change("delete_custom", {{"image_path", path}});
  EXPECT_EQ(deleted.outcome(), "200");
  EXPECT_EQ(deleted.body["images"], Json::array());
}

TEST_F(NutritionImagesTest, TypesRecommendationsAndThePreview) {
  auto map = client->Get("/images/nutrition_icons/icon-map.json");
  ASSERT_TRUE(map);
  ASSERT_EQ(map->status, 200);
  const Json icons = Json::parse(map->body);
  ASSERT_TRUE(icons.contains("apple"));
  // The map leads from an icon code to a file name below types/.
  auto picture = client->Get("/images/nutrition_icons/types/" + icons["apple"].get<std::string>());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->body.rfind(std::string("\x89PNG", 4), 0), 0u);

  Reply typed = change("set_type", {{"icon_code", "apple"}});
  ASSERT_EQ(typed.outcome(), "200");
  EXPECT_EQ(typed.body["image"]["icon_code"], "apple");
  EXPECT_EQ(image("set_type", {{"icon_code", "pizza"}}).outcome(), "400 unknown_icon_code");

  const Json listed = image("list_recommended", {{"locale", "en"}}).body["recommendations"];
  ASSERT_FALSE(listed.empty());
  // The token has to come from the list just read; the made-up "rec_other" is refused.
  EXPECT_EQ(change("copy_recommendation", {{"recommendation_token", listed[0]["token"]}}).outcome(), "200");
  EXPECT_EQ(image("copy_recommendation", {{"recommendation_token", "rec_other"}}).outcome(), "400 unknown_recommendation");

  Reply preview = image("preview_upload", {{"data_url", dataUrl("image/png", pngBytes)}});
  ASSERT_EQ(preview.outcome(), "200");
  // The preview comes back inside the reply as a data URL, where an upload gives a path to fetch.
  EXPECT_EQ(preview.body["image_url"].get<std::string>().rfind("data:image/png;base64,", 0), 0u);
  // A path that climbs out of the icon folder with ".." is answered 404.
  EXPECT_EQ(client->Get("/images/nutrition_icons/../sql/schema/001_users_and_sessions.sql")->status, 404);
}

// A recipe takes an image as a food does, and its library row shows it.
TEST_F(NutritionImagesTest, ARecipeTakesAnImageAsAFoodDoes) {
  // Uses image() and not change(), because the revision member belongs to the food and must not
  // take over the recipe's.
  Reply set = image("set_type", {{"entity_type", "recipe"}, {"icon_code", "apple"}});
  ASSERT_EQ(set.outcome(), "200");
  EXPECT_EQ(set.body["revision"], 2);
  const Json url = set.body["image"]["image_url"];
  // Sends revision 1 again, since image() did not record the new one; the recipe is at 2 by now.
  EXPECT_EQ(image("set_type", {{"entity_type", "recipe"}, {"icon_code", "apple"}}).outcome(),
            "409 nutrition_revision_conflict");
  // Foods and collections are switched off, so the single row must be the recipe, although the
  // reply lists it under "foods".
  Reply listed = call("/nutrition_foods_api.php", athlete,
                      {{"action", "list"}, {"query", "Chicken with"}, {"include_foods", false}, {"include_recipes", true},
                       {"include_collections", false}});
  ASSERT_EQ(listed.outcome(), "200");
  ASSERT_EQ(listed.body["foods"].size(), 1u);
  EXPECT_EQ(listed.body["foods"][0]["image_url"], url);
  EXPECT_EQ(listed.body["foods"][0]["revision"], 2);
}

TEST_F(NutritionImagesTest, Refusals) {
  // Raises the food to revision 2, which makes revision 1 stale for the row below, and gives a
  // path that the user really owns.
  Reply uploaded = change("upload", {{"data_url", dataUrl("image/png", pngBytes)}});
  const std::string own = uploaded.body["image"]["image_url"];
  const struct {
    // The calls are stored and run in the loop, where image() reads the revision current at that
    // moment.
    std::function<Reply()> send;
    std::string outcome;
    const char* shows;
  } rows[] = {
      {[this] { return image("list_custom", {}, coach); }, "404 image_entity_not_found",
       "another user's food"},
      {[this] { return image("list_custom", {{"entity_type", "recipe"}, {"entity_id", 99}}); },
       "404 image_entity_not_found", "a recipe the user does not have"},
      {[this] { return image("list_custom", {{"entity_type", "drink"}}); }, "404 image_entity_not_found",
       "a kind of item that has no image"},
      {[this] { return image("set_type", {{"icon_code", "apple"}, {"revision", 1}}); },
       "409 nutrition_revision_conflict", "a stale revision"},
      {[this] { return image("set_custom", {{"image_path", "media/nutrition/theirs.png"}}); },
       "403 image_path_denied", "a path that is not the user's"},
      {[this, own] { return image("delete_custom", {{"image_path", "../" + own}}); },
       "403 image_path_denied", "a path that only resembles the user's"},
      {[this] { return image("upload", {{"data_url", dataUrl("image/gif", "GIF89a....")}}); },
       "415 invalid_image", "a GIF"},
      {[this] {
         // 72 bytes of pngBytes and 3145728 of filler make 3145800 bytes, or 4194400 Base64
         // characters. The signature stays in front, so the size is what gets refused.
         return image("upload", {{"data_url", dataUrl("image/png", pngBytes + std::string(3 * 1024 * 1024, 'x'))}});
       },
       "413 image_too_large", "3 MiB"},
      {[this] { return image("upload", {{"data_url", "data:image/png;base64,%%%not base64"}}); },
       "415 invalid_image", "bad Base64"},
      {[this] {
         return image("preview_upload", {{"data_url", dataUrl("image/jpeg", pngBytes)}});
       },
       "415 invalid_image", "PNG bytes named a JPEG"},
      {[this] { return image("list_custom", {}, coach, targetAthlete); },
       "403 nutrition_read_only", "the coach with the athlete cookie"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.send().outcome(), row.outcome) << row.shows;
  EXPECT_EQ(image("list_custom").body["images"], Json::array({own})) << "nothing was stored by a refusal";
}

}  // namespace
}  // namespace zem::stand_in::testing
