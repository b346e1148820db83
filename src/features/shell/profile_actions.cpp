// What the profile page's controls do: loading the profile, going back, the avatar through the
// photo picker and image editor, name and body weight through the input dialog, the permission
// switches and the achievement and strength dialogs.
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/features/members/controller.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/navigation/json_values.hpp"
#include "src/ui/controls/input_acceptance.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/media/image_editor.hpp"
#include "src/ui/media/photo_picker.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

using navigation::json_values::field;

// Counts bytes, not letters: a Cyrillic letter takes two in UTF-8, so 40 of them fill the limit.
constexpr std::size_t nameMaxBytes = 80;
constexpr double weightMin = 20, weightMax = 500;

// Replaces null alone; a value of an unexpected type passes through unchanged.
Json recordOr(const Json& data, const char* name, Json fallback) {
  const Json& value = field(data, name);
  return value.is_null() ? fallback : value;
}

// The catalogs hold no title for the two edit dialogs; these fixed ones show instead.
std::string titleOr(const std::string& key, const char* fallback) {
  const std::string text = mobileT(key);
  return text == i18n::runtime::noText ? fallback : text;
}

// Prefers the answer's message and falls back to its code when the message is empty or not a
// string.
std::string failureText(const net::RequestResult& result) {
  const Json& message = result.message;
  return message.is_string() && !message.get<std::string>().empty() ? message.get<std::string>() : result.code;
}

}  // namespace

// One running request: the profile generation it began with and the callers to answer when it
// ends.
struct AuthenticatedApp::ProfileLoad {
  std::uint64_t generation = 0;
  std::vector<domain::LoadCallback> waiting;
};

// Callers that arrive while a load of the current generation runs are added to its list, so one
// request answers them all. An empty callback is allowed and is not queued.
void AuthenticatedApp::loadProfile(domain::LoadCallback done) {
  // A load from an earlier generation is for another person or account, so it is not joined; a new
  // one starts beside it.
  if (profileLoad_ && profileLoad_->generation == profileGeneration_) {
    if (done) profileLoad_->waiting.push_back(std::move(done));
    return;
  }
  auto load = std::make_shared<ProfileLoad>(ProfileLoad{profileGeneration_, {}});
  if (done) load->waiting.push_back(std::move(done));
  // Set before the request goes out. If the answer came at once, setting it afterwards would leave
  // a finished load here for later callers to join and wait on forever.
  profileLoad_ = load;
  profile_.status = profile::screen::Status::loading;
  const Json userId = profile_.userId ? Json(*profile_.userId) : Json();
  // The callback holds its own pointer to the load, so the waiting callers survive when
  // profileLoad_ is replaced or reset.
  profileService_->loadProfile(userId, whileLive([load](AuthenticatedApp& self, const net::RequestResult& result) {
                                 self.profileLoaded(*load, result);
                               }));
}

// Stores the answer if its generation is still the current one. A late answer changes no state but
// still goes to those who waited for it.
void AuthenticatedApp::profileLoaded(ProfileLoad& load, const net::RequestResult& result) {
  const bool current = load.generation == profileGeneration_;
  // Cleared before the callers are answered, so one that asks for the profile again starts a new
  // load.
  if (current) profileLoad_.reset();
  if (current && result.ok) {
    const Json data = result.data.value_or(Json::object());
    auto& p = profile_;
    p.status = profile::screen::Status::ready;
    p.loadError.clear();
    p.profile = recordOr(data, "profile", Json::object());
    p.publicProfile = recordOr(data, "public_profile", Json::object());
    p.permissions = recordOr(data, "permissions", Json::object());
    const auto& extension = options_.profileScreen.extension;
    p.extensionData = extension && extension->selectData ? extension->selectData(data) : Json::array();
    p.strengthAchievements = recordOr(data, "strength_achievements", Json::array());
    p.significantResults = recordOr(data, "significant_results", Json::array());
    // Anything but an explicit false counts as the user's own profile, null included.
    p.isSelf = field(p.profile, "is_self") != false;
    const Json& avatarSrc = field(field(p.profile, "avatar"), "src");
    // avatar_ holds the signed-in user's picture, so another member's profile must not overwrite
    // it.
    if (p.isSelf && avatarSrc.is_string()) {
      avatar_.url = avatarSrc.get<std::string>();
      avatar_.status = AvatarState::Status::ready;
    }
  } else if (current) {
    // The records of an earlier load are left in place; the status and error tell that this one
    // failed.
    profile_.status = profile::screen::Status::error;
    profile_.loadError = result.code;
  }
  auto waiting = std::move(load.waiting);
  // With callers waiting, redrawing is left to them. Without any, the page is redrawn here, unless
  // the answer is outdated.
  if (waiting.empty()) {
    if (current) redraw();
    return;
  }
  const domain::LoadResult answer = domain::fromRequest(result);
  for (const auto& done : waiting) done(answer);
}

// Records whose profile to show and where back leads, without loading or drawing. Setting the
// status to idle marks the page as not loaded yet.
void AuthenticatedApp::showProfileOf(std::optional<double> userId, std::optional<std::string> returnRoute) {
  if (userId != profile_.userId) {
    // Marks the answers still on their way as outdated: loads, permission saves and profile saves
    // compare the generation they began with to this one.
    ++profileGeneration_;
    // Another person's page starts at its top.
    shellScrollOffsets_.erase("profile");
    // What was being saved belongs to the person before; their answers are dropped.
    profile_.permissionSaving = profile_.profileSaving = false;
  }
  profile_.userId = userId;
  profile_.returnRoute = std::move(returnRoute);
  profile_.status = profile::screen::Status::idle;
}

// Clears what belongs to the account. The generation is a member outside ProfileState, so it
// survives the reset of profile_ and answers to requests begun earlier no longer match it.
void AuthenticatedApp::forgetAccountStates() {
  ++profileGeneration_;
  // Works on a copy of the pointer, because the editor's onClose resets avatarEditor_ and the
  // editor must outlive its own close call.
  if (auto editor = avatarEditor_) editor->close();
  profileLoad_.reset();
  avatar_ = AvatarState{};
  profile_ = ProfileState{};
  membersController_->reset();
}

void AuthenticatedApp::profileBack() {
  // Read before the profile's user is forgotten, so the target does not depend on what that call
  // leaves behind. Without a return route it is the configured home.
  const std::string target = profile_.returnRoute.value_or(router_->config()->value("home", ""));
  forgetProfileUser();
  navigate(target, "profile_back", true);
}

void AuthenticatedApp::openMemberProfile(const Json& row) {
  // Comes before navigate, so the profile route opens with the member already chosen. "members" is
  // where profileBack will return.
  showProfileOf(util::lenient_number::readDouble(field(row, "user_id")), "members");
  navigate("profile", "member_profile");
}

// Sets both selections on each call, so passing one clears the other and passing neither clears
// both.
void AuthenticatedApp::selectProfileDialog(std::optional<Json> achievement, std::optional<Json> strength) {
  profile_.selectedAchievement = std::move(achievement);
  profile_.selectedStrength = std::move(strength);
  redraw();
}

// The picker and the editor draw over the shell root: no redraw may clear them, and no resize
// may lay the screen out anew until they are gone.
void AuthenticatedApp::changeAvatar() {
  // Each path must end in one releaseRedraws: directly when no photo comes or the app is
  // destroyed, otherwise through the editor's onClose.
  holdRedraws();
  auto lock = ui::core::responsive::acquireLayoutLock();
  ui::media::photo_picker::select([weak = weak_from_this(), lock](std::shared_ptr<engine::Image> photo,
                                                                 const std::string&) mutable {
    lock.release();
    auto self = weak.lock();
    // Nobody will take the photo over once the app is gone, so it is removed here instead of
    // staying on the screen.
    if (!self || self->destroyed_) {
      if (photo) photo->removeSelf();
      if (self) self->releaseRedraws();
      return;
    }
    if (!photo) return self->releaseRedraws();
    self->openAvatarEditor(std::move(photo));
  });
}

void AuthenticatedApp::openAvatarEditor(std::shared_ptr<engine::Image> photo) {
  avatarEditor_ = ui::media::image_editor::open(
      {.parent = root_,
       .theme = context_->theme,
       .mode = ui::media::image_editor::Mode::avatar,
       .initialPhoto = std::move(photo),
       .allowChoose = false,
       .title = mobileT("prototype.avatar_editor_title"),
       .chooseText = mobileT("prototype.image_choose"),
       .applyText = mobileT("prototype.image_apply"),
       .cancelText = mobileT("prototype.cancel"),
       .preparingText = mobileT("prototype.image_preparing"),
       .savingText = mobileT("prototype.image_saving"),
       .saveErrorText = mobileT("prototype.image_save_error"),
       .onApply = whileLive([](AuthenticatedApp& self, const std::string& dataUrl, const auto&, auto answer) {
         self.saveAvatar(dataUrl, std::move(answer));
       }),
       .onClose = [weak = weak_from_this()] {
         // Checks just that the object exists, not destroyed_, so the hold on redraws is released
         // during a teardown too.
         auto self = weak.lock();
         if (!self) return;
         self->avatarEditor_.reset();
         self->releaseRedraws();
       }});
}

// Sends the picture and passes the outcome to the editor through answer. A failure reports its
// text and leaves the editor open. On success the data URL itself becomes the avatar's address, so
// the new picture shows without another load.
void AuthenticatedApp::saveAvatar(const std::string& dataUrl, std::function<void(bool, const std::string&)> answer) {
  // The avatar is the signed-in user's: an answer after a logout is dropped (the logout closes the
  // editor), and only a profile still shown since the save began takes the new picture.
  profileService_->saveAvatar(dataUrl, context_->session->guard(whileLive([dataUrl, answer,
                                                                           generation = profileGeneration_](
                                                                              AuthenticatedApp& self,
                                                                              const net::RequestResult& result) {
    if (!result.ok) return answer(false, failureText(result));
    // The control is held weakly, as the page that drew it may have been replaced during the save.
    if (auto shown = self.avatarControl_.lock()) shown->setDataUrl(dataUrl);
    self.avatar_.url = dataUrl;
    self.avatar_.status = AvatarState::Status::ready;
    if (generation == self.profileGeneration_) {
      self.profile_.profile["avatar"] = {{"src", dataUrl}};
      self.profile_.publicProfile["avatar_src"] = dataUrl;
    }
    answer(true, "");
    // Comes after the answer, so the editor learns of the success before it closes.
    if (auto editor = self.avatarEditor_) editor->close();
  })));
}

void AuthenticatedApp::editName() {
  const auto& p = profile_;
  const Json& userName = field(p.publicProfile, "user_name");
  const Json& name = field(p.profile, "name");
  ui::controls::input_modal::open(
      {.theme = context_->theme,
       .forceCustom = true,
       .title = titleOr("prototype.profile_edit_name", "Изменить имя"),
       .value = userName.is_string() ? userName : name.is_string() ? name : Json(""),
       .maxBytes = nameMaxBytes,
       .cancelLabel = mobileT("prototype.cancel"),
       .onApply = whileLive([](AuthenticatedApp& self, const std::string& typed) {
         const std::string text = util::text_form::trimmed(typed);
         // The limits are checked again on the trimmed text: "  Ann  " is saved as "Ann", while
         // spaces alone save nothing.
         if (text.empty() || text.size() > nameMaxBytes) return;
         self.saveProfileChange({{"user_name", text}});
       })});
}

void AuthenticatedApp::editWeight() {
  // A weight that cannot be read as a number leaves the field empty.
  const auto weight = util::lenient_number::readDouble(field(profile_.publicProfile, "body_weight"));
  ui::controls::input_modal::open(
      {.theme = context_->theme,
       .forceCustom = true,
       .title = titleOr("prototype.profile_edit_weight", "Изменить вес"),
       .value = weight ? util::text_form::ofNumber(*weight) : "",
       .numeric = true,
       .min = weightMin,
       .max = weightMax,
       .cancelLabel = mobileT("prototype.cancel"),
       .onApply = whileLive([](AuthenticatedApp& self, const std::string& typed) {
         const auto number = ui::controls::input_acceptance::numberOf(util::text_form::trimmed(typed));
         // Both bounds are allowed: 20 and 500 are saved, 19.9 and text that is no number are not.
         if (!number || *number < weightMin || *number > weightMax) return;
         self.saveProfileChange({{"body_weight", *number}});
       })});
}

// Shows the saving state at once but changes the displayed value after the server accepts it, so a
// failure has nothing to undo. The changes must hold either user_name or body_weight, because the
// answer is applied by which of the two is present.
void AuthenticatedApp::saveProfileChange(const Json& changes) {
  profile_.profileSaving = true;
  profile_.profileSaveError.reset();
  redraw();
  profileService_->updateProfile(changes, whileLive([changes, generation = profileGeneration_](
                                                       AuthenticatedApp& self, const net::RequestResult& result) {
    // Another person or account is shown by now, and the saving flag was already cleared when the
    // generation moved on.
    if (generation != self.profileGeneration_) return;
    auto& p = self.profile_;
    p.profileSaving = false;
    if (!result.ok) {
      p.profileSaveError = failureText(result);
    } else if (changes.contains("user_name")) {
      // The name is kept under three keys in two records; all are updated so they stay alike
      // without a reload.
      p.publicProfile["user_name"] = p.profile["name"] = p.profile["display_name"] = changes["user_name"];
    } else {
      p.publicProfile["body_weight"] = p.profile["body_weight"] = changes["body_weight"];
      // Runs after a weight change but not after a name change, and the hook may be unset.
      if (self.context_->refreshReminders) self.context_->refreshReminders();
    }
    self.redraw();
  }));
}

// Flips the switch on the page first and saves afterwards, putting the old value back if the save
// fails.
void AuthenticatedApp::switchPermission(const std::string& key, bool on) {
  auto& p = profile_;
  // One save at a time: the switches send the whole record, and the undo covers a single key.
  if (p.permissionSaving) return;
  // value() and access by key need an object; on another JSON type value() throws.
  if (!p.permissions.is_object()) p.permissions = Json::object();
  // Null here means that the key was absent or held null.
  const Json old = p.permissions.value(key, Json());
  p.permissions[key] = on ? 1 : 0;
  p.permissionSaving = true;
  p.permissionError.reset();
  redraw();
  profileService_->savePermissions(p.permissions, whileLive([key, old, generation = profileGeneration_](
                                                                AuthenticatedApp& self, const net::RequestResult& result) {
    if (generation != self.profileGeneration_) return;
    auto& p = self.profile_;
    p.permissionSaving = false;
    if (result.ok) {
      // Must be a copy: field looks into a temporary that is gone after this statement. When
      // settings come back they replace the local record; otherwise the switched value stays.
      const Json settings = field(result.data.value_or(Json()), "settings");
      if (!settings.is_null()) p.permissions = settings;
    } else {
      // Restores the exact state before the switch: an absent key is removed again instead of
      // staying as null, and a stored 0 returns to 0.
      if (old.is_null()) {
        p.permissions.erase(key);
      } else {
        p.permissions[key] = old;
      }
      // Keeps the error from being empty, so a failure without a code still has something to show.
      p.permissionError = result.code.empty() ? "save_failed" : result.code;
    }
    self.redraw();
  }));
}

}  // namespace zem::features::shell::authenticated_app
