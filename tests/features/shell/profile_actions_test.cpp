// The profile page's actions as the shell answers them: the name and weight dialogs, the
// permission switches, the avatar road and going back.
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/media/image_editor.hpp"
#include "tests/features/shell/shell_fixture.hpp"
#include "src/util/base64.hpp"
#include "tests/ui/picture_files.hpp"

namespace zem::features::shell::testing {
namespace {

using Calls = std::vector<std::string>;

// Saves are judged from both ends: by the requests the fake HTTP service recorded and by the
// profile state the shell keeps afterwards.
struct ProfileActionsTest : ShellFixture {
  void SetUp() override {
    ShellFixture::SetUp();
    // A profile write reads the configuration and uploads it changed.
    headless.http().always("POST", "/cget.php", {200, R"({"ok": true, "cfg_b64": "e30=", "config_rev": 3})"});
  }

  // The known values are written only after the page is ready, because the answer of the load
  // would otherwise replace them. The weight 61.5 and the name "Ann" are what the dialogs start
  // from.
  void openOwnProfile() {
    startInMain();
    shell->navigate("profile", "test");
    headless.advance(5);
    ASSERT_EQ(shell->profile().status, profile::screen::Status::ready);
    auto& p = shell->profile();
    p.publicProfile = {{"user_name", "Ann"}, {"login", "ann"}, {"body_weight", 61.5}};
    p.permissions = {{"share_diary", 1}, {"share_week", 0}};
  }

  // The uploaded configuration of the last profile write.
  Json uploaded() {
    // Searched from the newest request back, since one save also posts to the read endpoint and
    // earlier saves stay in the list.
    for (auto it = headless.http().requests().rbegin(); it != headless.http().requests().rend(); ++it) {
      if (it->url.find("/cupload.php") == std::string::npos) continue;
      const std::string marker = "cfg_b64=";
      auto start = it->body.find(marker) + marker.size();
      // The value ends at the next "&". When it is the last field, find gives npos and substr
      // simply takes the rest of the body.
      std::string encoded = it->body.substr(start, it->body.find('&', start) - start);
      // Form encoding escapes just three characters of the base64 alphabet, "=", "+" and "/", so
      // these three loops restore the text. Each ends because its replacement holds no "%".
      for (std::size_t at; (at = encoded.find("%3D")) != std::string::npos;) encoded.replace(at, 3, "=");
      for (std::size_t at; (at = encoded.find("%2B")) != std::string::npos;) encoded.replace(at, 3, "+");
      for (std::size_t at; (at = encoded.find("%2F")) != std::string::npos;) encoded.replace(at, 3, "/");
      return Json::parse(util::base64::decode(encoded));
    }
    // A null Json tells the caller that nothing was uploaded.
    return nullptr;
  }
  // Counts over the whole test so far, so a caller compares it with a count taken before its own
  // step.
  std::size_t uploads() {
    const auto& requests = headless.http().requests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
      return request.url.find("/cupload.php") != std::string::npos;
    }));
  }
  // The newest native field belongs to the dialog just opened. Call it only after editName, as
  // back() needs at least one field.
  std::shared_ptr<engine::headless::FakeTextField> nameField() { return headless.native().fields().back(); }
  void typeKeys(const std::string& keys) {
    // The comma key goes by its name, while digits go by their own character: "72,5" is sent as
    // "7", "2", "comma", "5".
    for (char key : keys) rt.key("down", key == ',' ? "comma" : std::string(1, key));
  }
};

TEST_F(ProfileActionsTest, NameAndWeightAreCheckedByTheDialogAndSavedTrimmed) {
  const std::string latin80(80, 'a');
  std::string letters40, letters41;
  // This letter takes two bytes in UTF-8, so 40 of them reach 80 bytes and one more makes 82. The
  // pair shows that the limit counts bytes and not letters.
  for (int i = 0; i < 40; ++i) letters40 += "ж";
  letters41 = letters40 + "ж";
  struct Case {
    const char* what;
    bool weight;
    std::string typed;
    bool dialogStays;  // OK refused
    Json saved;        // the uploaded value; null when nothing is saved
  };
  // The cases stand on both sides of each limit. "501" is different from "19": keys are checked as
  // they arrive, so 5 and 0 are taken, the 1 that would make 501 is dropped, and Enter saves 50.
  // "19" can be typed and is refused only at Enter.
  const Case cases[] = {
      {"a comma weight is saved as a number", true, "72,5", false, 72.5},
      {"the lowest weight", true, "20", false, 20},
      {"19 is refused by the dialog", true, "19", true, nullptr},
      {"501 cannot be typed: the line stays at 50", true, "501", false, 50},
      {"a name is saved trimmed", false, "  Ann Renamed ", false, "Ann Renamed"},
      {"80 bytes pass", false, latin80, false, latin80},
      {"81 bytes are refused", false, latin80 + "b", true, nullptr},
      {"40 Cyrillic letters are 80 bytes", false, letters40, false, letters40},
      {"41 Cyrillic letters are 82 bytes", false, letters41, true, nullptr},
      {"a blank name is refused", false, "   ", true, nullptr},
  };
  openOwnProfile();
  headless.http().always("POST", "/cupload.php", {200, R"({"ok": true})"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = uploads();
    if (c.weight) {
      shell->editWeight();
      // The line starts with the current weight. The longest one here has four characters, such as
      // "61.5" or "72.5", so four deletions empty it.
      for (int i = 0; i < 4; ++i) rt.key("down", "deleteBack");
      typeKeys(c.typed);
      rt.key("down", "enter");
    } else {
      shell->editName();
      // Nothing is deleted first here, yet the expected names hold only the typed text: typing
      // into the fake field replaces what it showed.
      nameField()->userTypes(c.typed);
      nameField()->userSubmits();
    }
    // Gives the save time for both of its requests, reading the configuration and uploading it
    // changed.
    headless.advance(100);
    EXPECT_EQ(ui::controls::input_modal::isOpen(), c.dialogStays);
    // A refused dialog is still open at this point; closing it lets the next case start with its
    // own.
    ui::controls::input_modal::close();
    headless.advance(5);
    // A refusal has to stop before the network, so the upload count must not have moved.
    if (c.saved.is_null()) {
      EXPECT_EQ(uploads(), before);
      continue;
    }
    // Exactly one more upload, which also makes uploaded() below certain to read this case's
    // request.
    ASSERT_EQ(uploads(), before + 1);
    const Json& profile = shell->profile().publicProfile;
    EXPECT_FALSE(shell->profile().profileSaving);
    if (c.weight) {
      EXPECT_EQ(uploaded()["body_weight"], c.saved);
      EXPECT_EQ(profile["body_weight"], c.saved);
    } else {
      EXPECT_EQ(uploaded()["user_name"], c.saved);
      EXPECT_EQ(profile["user_name"], c.saved);
      // The name is kept in two places, the public profile and the profile itself, and both must
      // follow the save. The weight is checked only in the public one.
      EXPECT_EQ(shell->profile().profile["display_name"], c.saved);
    }
  }
}

TEST_F(ProfileActionsTest, TheDialogsStartFromTheShownValuesUnderTheFixedTitles) {
  openOwnProfile();
  shell->editName();
  EXPECT_EQ(nameField()->text(), "Ann");
  // The catalogs hold no title for the two dialogs.
  EXPECT_NE(textObject("Изменить имя"), nullptr);
  ui::controls::input_modal::close();
  headless.advance(5);
  shell->editWeight();
  EXPECT_NE(textObject("Изменить вес"), nullptr);
  ui::controls::input_modal::close();
  headless.advance(5);
  // Without a public user name the dialog falls back to the name in the profile.
  shell->profile().publicProfile.erase("user_name");
  shell->profile().profile["name"] = "Profile Name";
  shell->editName();
  EXPECT_EQ(nameField()->text(), "Profile Name");
}

TEST_F(ProfileActionsTest, AFailedSaveShowsItsMessageAndKeepsTheValue) {
  openOwnProfile();
  // The status is 200 and the failure stands in the body alone, so the shell has to look at "ok"
  // and not only at the status.
  headless.http().always("POST", "/cupload.php", {200, R"({"ok": false, "error": "Name taken"})"});
  shell->editName();
  nameField()->userTypes("Bob");
  nameField()->userSubmits();
  headless.advance(100);
  EXPECT_EQ(shell->profile().profileSaveError, "Name taken");
  // The new name reaches the profile only after a successful upload, so "Ann" remains.
  EXPECT_EQ(shell->profile().publicProfile["user_name"], "Ann");
  EXPECT_TRUE(shows("Name taken"));
}

TEST_F(ProfileActionsTest, PermissionSwitches) {
  openOwnProfile();
  const std::size_t before = headless.http().requests().size();
  shell->switchPermission("share_week", true);
  EXPECT_TRUE(shell->profile().permissionSaving);
  // The switch moves before the server has answered; the old value has to be remembered for a
  // failure.
  EXPECT_EQ(shell->profile().permissions["share_week"], 1);
  // A second switch while the first saves is ignored.
  shell->switchPermission("share_diary", false);
  EXPECT_EQ(shell->profile().permissions["share_diary"], 1);
  // One request for two switches: the ignored one must not reach the server either.
  ASSERT_EQ(headless.http().requests().size(), before + 1);
  // The request is still waiting, and its id lets the test answer it by hand. That is what makes
  // the state between request and answer visible above.
  const auto id = headless.http().requests().back().id;
  headless.http().answer(id, {500, R"({"ok": false})"});
  headless.advance(5);
  // Only the switched key goes back; the error is the answer's code.
  EXPECT_FALSE(shell->profile().permissionSaving);
  EXPECT_EQ(shell->profile().permissions, (Json{{"share_diary", 1}, {"share_week", 0}}));
  EXPECT_FALSE(shell->profile().permissionError.value_or("").empty());

  shell->switchPermission("share_diary", false);
  // The settings in the answer replace the local ones as a whole: "share_new" appears although no
  // switch touched it.
  headless.http().answer(headless.http().requests().back().id,
                         {200, R"({"ok": true, "settings": {"share_diary": 0, "share_week": 0, "share_new": 1}})"});
  headless.advance(5);
  EXPECT_EQ(shell->profile().permissions, (Json{{"share_diary", 0}, {"share_week", 0}, {"share_new", 1}}));
  // A successful save also clears the error left by the failed one.
  EXPECT_FALSE(shell->profile().permissionError);
}

TEST_F(ProfileActionsTest, BackLeadsToTheReturnRouteWithReplace) {
  headless.http().always("GET", "/members.php", {200, R"({"ok": true, "items": []})"});
  startInMain();
  shell->navigate("members", "test");
  headless.advance(5);
  shell->openMemberProfile({{"user_id", 7}, {"login", "stranger"}});
  headless.advance(5);
  EXPECT_EQ(shell->currentRoute(), "profile");
  EXPECT_EQ(shell->profile().userId, 7);
  EXPECT_EQ(shell->profile().returnRoute, "members");
  // Drops the changes made on the way here, so the comparison below sees only the step back.
  recorder.routeChanges.clear();
  shell->profileBack();
  headless.advance(5);
  EXPECT_EQ(recorder.routeChanges, Calls{"profile>members:profile_back"});
  // Leaving the page forgets the person and the load state, so the next opening starts with
  // neither.
  EXPECT_FALSE(shell->profile().userId);
  EXPECT_EQ(shell->profile().status, profile::screen::Status::idle);
  // Without a return route, back leads home.
  shell->navigate("profile", "test");
  headless.advance(5);
  recorder.routeChanges.clear();
  // This time the page was opened by plain navigation, which sets no return route.
  shell->profileBack();
  EXPECT_EQ(recorder.routeChanges, Calls{"profile>home.route:profile_back"});
}

// The domain names a person by the id it has, a number or the same number written as text;
// anything else shows the signed-in user.
TEST_F(ProfileActionsTest, TheDomainsProfileOpenerTakesIdsWrittenAsNumbers) {
  struct Case {
    const char* shows;
    Json userId;
    std::optional<double> shown;
  } cases[] = {
      {"a number", 12, 12},
      {"the number as text", "12", 12},
      {"text that is no number", "coach", std::nullopt},
      {"no id", nullptr, std::nullopt},
  };
  startInMain();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    // Uses the function the shell gave the domain when it attached, so the id passes through the
    // same conversion as in a real call.
    recorder.attached->openProfile(row.userId, "home.route");
    headless.advance(5);
    EXPECT_EQ(shell->currentRoute(), "profile");
    EXPECT_EQ(shell->profile().userId, row.shown);
    const auto& asked = headless.http().requests().back();
    EXPECT_NE(asked.url.find("/user_profile_api.php"), std::string::npos);
    // The body must name the person exactly when one was recognised; for "coach" and for null the
    // request goes out without that id.
    EXPECT_EQ(asked.body.find("user_id=12") != std::string::npos, row.shown.has_value()) << asked.body;
    // Returns to the home route, so each row opens the profile anew.
    shell->profileBack();
    headless.advance(5);
  }
}

// Puts a real PNG file in the temporary directory before each test, because the picker hands over
// only a path and the editor has to read a picture from it.
struct AvatarRoadTest : ProfileActionsTest {
  std::string photo;
  void SetUp() override {
    ProfileActionsTest::SetUp();
    photo = headless.files().directory(engine::Dir::temporary) + "/avatar-source.png";
    headless.files().write(photo, ui::testing::pngBytes(64));
  }
  // The editor lies over the shell, so its title is looked for on the whole stage and not in the
  // shell's root.
  bool editorShown() const { return textObject("Profile avatar") != nullptr; }
  // Drawing the profile asks the domain for its primary tabs, so these recorded calls stand for
  // the number of drawings.
  int drawings() const {
    return static_cast<int>(std::count(recorder.calls.begin(), recorder.calls.end(), "primaryTabs profile"));
  }
  void openEditor() {
    openOwnProfile();
    shell->changeAvatar();
    // The photo is handed over only after changeAvatar has opened the picker; there is no one
    // waiting for it earlier.
    headless.native().pickPhoto(photo);
    headless.advance(5);
  }
};

TEST_F(AvatarRoadTest, RedrawsWaitWhileThePickerAndEditorShowAndAResizeRedrawsOnceAtTheClose) {
  openEditor();
  ASSERT_TRUE(editorShown());
  // Opening the page has drawn it already. Clearing here leaves only drawings made while the
  // editor shows.
  recorder.calls.clear();
  rt.resized(780, 360);
  headless.advance(5);
  EXPECT_EQ(drawings(), 0);
  EXPECT_TRUE(editorShown());
  ASSERT_TRUE(tapText("Cancel"));
  headless.advance(5);
  EXPECT_FALSE(editorShown());
  // The resize is not lost, only put off: closing the editor makes up for it with a single
  // drawing.
  EXPECT_EQ(drawings(), 1);
}

TEST_F(AvatarRoadTest, NoPhotoReleasesTheHold) {
  openOwnProfile();
  shell->changeAvatar();
  recorder.calls.clear();
  // Even a direct request to redraw has to wait while the picker is open.
  shell->redraw();
  EXPECT_EQ(drawings(), 0);
  // An empty answer means the user left the picker without choosing. No editor follows, so this
  // path has to end the hold itself.
  headless.native().pickPhoto(std::nullopt);
  headless.advance(5);
  EXPECT_EQ(drawings(), 1);
}

TEST_F(AvatarRoadTest, ASavedAvatarShowsAtOnceAndAFailureKeepsTheEditorOpen) {
  openEditor();
  headless.http().reply("POST", "/user_upload_media.php", {200, R"({"ok": false, "error": "Too large"})"});
  ASSERT_TRUE(tapText("Apply"));
  headless.advance(200);
  EXPECT_TRUE(editorShown());
  EXPECT_NE(textObject("Too large"), nullptr);

  headless.http().reply("POST", "/user_upload_media.php", {200, R"({"ok": true})"});
  // Applied again in the same editor: a failed upload must leave it usable, with the picture still
  // in place.
  ASSERT_TRUE(tapText("Apply"));
  headless.advance(200);
  EXPECT_FALSE(editorShown());
  ASSERT_TRUE(shell->avatar().url);
  // rfind with position 0 tests the beginning of the text. A data URL means that the picture shown
  // is the local one, with no download after the upload.
  EXPECT_EQ(shell->avatar().url->rfind("data:image/", 0), 0u);
  EXPECT_EQ(shell->avatar().status, authenticated_app::AvatarState::Status::ready);
  // One address is written to three places, the avatar state, the public profile and the profile,
  // and they have to agree.
  EXPECT_EQ(shell->profile().publicProfile["avatar_src"], *shell->avatar().url);
  EXPECT_EQ(shell->profile().profile["avatar"]["src"], *shell->avatar().url);
}

TEST_F(AvatarRoadTest, AnAvatarSavedBeforeALogoutDoesNotLandOnTheNextAccount) {
  openEditor();
  // The answer is delayed by 3 seconds so that the logout comes in between the upload and its
  // answer.
  headless.http().reply("POST", "/user_upload_media.php", {.status = 200, .body = R"({"ok": true})", .delayMs = 3000});
  ASSERT_TRUE(tapText("Apply"));
  headless.advance(5);
  headless.http().reply("POST", "action=logout", {200, R"({"ok": true})"});
  shell->logout();
  ASSERT_FALSE(headless.native().alerts.empty());
  // Confirms the question the logout asks; without an answer the session would not end.
  headless.native().answerAlert(1);
  // Runs past the moment the delayed answer arrives. Its callback must notice that the account it
  // belonged to is gone and write nothing.
  headless.advance(3000);
  EXPECT_FALSE(editorShown());
  EXPECT_FALSE(shell->avatar().url);
  EXPECT_FALSE(shell->profile().profile.contains("avatar"));
  EXPECT_FALSE(shell->profile().publicProfile.contains("avatar_src"));
}

}  // namespace
}  // namespace zem::features::shell::testing
