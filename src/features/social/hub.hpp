#pragma once
// The social hub: the one object through which a signed-in user talks to others inside the app.
// It holds the unread counters, the contact list with one-to-one chats (text and one picture a
// message), pending invitations, the event feed and support requests with their threads; it
// polls the counters and the open chat through the polling coordinator and caches chat pictures.
// Its requests are put by hub_service.cpp; its panel (hub_panel.cpp) draws this state; every
// press ends in an operation here and a change request, and the shell's redraw rebuilds the panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"
#include "src/core/app_context.hpp"
#include "src/features/social/dumbbell_pattern.hpp"
#include "src/features/social/hub_service.hpp"
#include "src/features/social/thread_rows.hpp"
#include "src/net/request_result.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/media/image_editor.hpp"

namespace zem::features::social::hub {

struct Options {
  // Icon name -> image path; default "assets/<appId>/images/ui/<name>.png".
  std::function<std::string(const std::string& name)> asset;
};

struct AttachOptions {
  double footerHeight = 0;  // the domain's fixed footer, 0 without one
};

struct ImageViewer {
  std::string url, filename;  // the absolute URL and its cache file
  double zoom = 1;
  bool loading = true, error = false;
};

// A record the hub compares by identity: a chat peer, a support request.
using Record = std::shared_ptr<Json>;

inline constexpr const char* summaryRequestKey = "social.summary.request";
inline constexpr const char* summaryApplyKey = "social.summary.apply";
inline constexpr const char* chatRequestKey = "social.chat.request";
inline constexpr const char* chatApplyKey = "social.chat.apply";
inline constexpr double pollMs = 5000;
inline constexpr double fabChangeDelayMs = 180;

// "social-chat-" + the URL's hash (from 5381) + ".jpg" for a path ending in jpg or jpeg, else ".png".
std::string cacheName(const std::string& absoluteUrl);
// Whether two message ids are one: the same number, or, when either is no number, the same text.
bool sameId(const Json& left, const Json& right);
// Flags of the service: 1 (as a number) means yes.
bool flag(const Json& value);

class Hub : public std::enable_shared_from_this<Hub> {
 public:
  Hub(core::app_context::AppContextPtr context, Options options);

  // Owner (shell) operations.
  void resume();
  void suspend();
  void reset();
  // One step back: the chat's image editor, image viewer, chat, support thread, panel.
  void back();
  void close() { back(); }
  void destroy();
  void open();
  void closePanel();
  void setFab(bool enabled);
  // Draws the floating button or the panel into a new group of root (hub_panel.cpp).
  void attach(engine::Group* root, const ui::core::responsive::Metrics& metrics, ui::design::theme::ThemePtr theme,
              AttachOptions options);
  void clearView();

  // Panel operations.
  void setTab(const std::string& tab);
  void openChat(Record peer, bool keepComposer = false);
  void sendChat();
  void editChat(const Json& message);
  void deleteChat(const Json& message);
  void deleteAttachment(const Json& message);
  void pickChatImage();
  void openChatImage(const std::string& url);
  void removeRelation(const std::string& kind);
  void decide(const Json& logEntry, const std::string& decision);
  void markEventsRead();
  void sendFeedback();
  void openSupport(Record request);
  void sendSupport();
  void closeSupport();
  // Leaves the open chat as the chat view's back button does: the composer's picture and edit
  // go with it.
  void leaveChatView();

  // A redraw on a one-shot timer; many within one tick give one.
  void changed(double delayMs = 1);
  void summary(bool force);
  void scheduleSummary();
  void scheduleChat();
  // The larger of 0 and the summary's total.
  double totalCount() const;
  bool isPanelOpen() const { return openState; }
  bool isFabEnabled() const { return fabEnabled; }

  core::app_context::AppContextPtr context;
  std::string baseUrl;
  std::function<std::string(const std::string& name)> ui;
  bool fabEnabled = false;
  bool openState = false;
  std::string tab = "messages";
  Json counts = Json::object();
  std::optional<Json> social, events, support;
  std::vector<Record> contacts;  // the contact list's `friends`, the records chats open with
  Record peer;
  std::optional<Json> chat;
  Record activeSupport;
  std::optional<Json> supportChat;
  std::string chatDraft;
  std::optional<std::string> pendingImage;
  std::optional<Json> editingMessage;
  bool chatMenu = false;
  std::optional<ImageViewer> imageViewer;
  // The picture being framed for the composer; drawn on the stage above the shell, so the
  // shell's redraws leave it standing. Leaving the chat or the panel closes it.
  std::shared_ptr<ui::media::image_editor::ImageEditor> imageEditor;
  std::string helpDraft, supportDraft;
  bool loading = false;
  std::optional<std::string> error;
  bool active = false;
  bool destroyed = false;
  bool summaryBusy = false;
  int chatEpoch = 0;
  // Moves on at every reset (a logout): answers asked for before it are dropped.
  std::uint64_t generation = 0;
  std::optional<engine::TimerHandle> summaryTimer, chatTimer, changeTimer;
  std::vector<ui::core::component::ComponentPtr> components;
  dumbbell_pattern::Cache pattern;  // behind the thread shown
  thread_rows::BodyHeights bodyHeights;
  thread_rows::Scroll threadScroll;
  std::shared_ptr<engine::Group> view;
  engine::Group* viewRoot = nullptr;
  ui::design::theme::ThemePtr viewTheme;
  std::function<void()> invalidate;

 private:
  using Done = hub_service::Done;
  // An answer guarded by the hub's life and generation: late answers of a destroyed hub, or of
  // the account before a reset, are dropped.
  template <typename Step>
  Done whileAlive(Step step);
  void loadSocial();
  void loadEvents();
  void loadSupportList();
  void leaveChat();
  void closeImageEditor();
  void stopTimer(std::optional<engine::TimerHandle>& timer);
  void applyPoll(const Json& reply);
  void confirm(const std::string& title, const std::string& message, const std::string& confirmText,
               std::function<void()> confirmed);

  Options options_;
  hub_service::HubService service_;
};

using HubPtr = std::shared_ptr<Hub>;

}  // namespace zem::features::social::hub
