/*
 * Holds the state behind the social panel and turns user actions and timers into service calls
 * whose answers update that state. Changes are gathered by changed, which calls invalidate once
 * from a short timer. While the hub is active, one polling chain keeps the summary counts fresh
 * and another follows the open chat. Late answers are dropped by comparison: generation covers a
 * whole reset, chatEpoch one opening of a chat, and the peer or activeSupport pointer the
 * conversation a request was made for.
 */
#include "src/features/social/hub.hpp"

#include <algorithm>
#include <utility>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/features/service_site.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/media/image_editor.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::social::hub {

namespace {

namespace lenient = util::lenient_number;
using util::json_member::member;
using util::text_form::trimmed;

core::polling_coordinator::PollingCoordinator& coordinator() { return core::polling_coordinator::instance(); }

// A value that can't be read as a number counts as 0.
double number(const Json& value) { return lenient::readDouble(value).value_or(0); }

}  // namespace

// The query is cut off for the extension test alone, so "photo.JPG?v=2" still ends in .jpg. The
// hash covers the full address, so another query string gives another cache file. Names without a
// JPEG extension get .png.
std::string cacheName(const std::string& absoluteUrl) {
  const std::string path = util::ascii_case::lowerCase(absoluteUrl.substr(0, absoluteUrl.find('?')));
  const bool jpeg = path.ends_with(".jpg") || path.ends_with(".jpeg");
  return "social-chat-" + std::to_string(ui::data::image_cache::urlHash(absoluteUrl, ui::data::image_cache::remoteImageSeed)) +
         (jpeg ? ".jpg" : ".png");
}

// Ids that both read as numbers are compared by value, so 7 and 7.0 match although their text may
// differ; otherwise their text decides.
bool sameId(const Json& left, const Json& right) {
  const auto a = lenient::readDouble(left), b = lenient::readDouble(right);
  if (a && b) return *a == *b;
  return util::text_form::of(left) == util::text_form::of(right);
}

// Exactly the number 1 counts as set; a missing value or any other number doesn't.
bool flag(const Json& value) { return lenient::readDouble(value) == 1.0; }

// Members are initialised in the order of their declaration, so context must be declared before
// baseUrl, and baseUrl before service_, which is built from it.
Hub::Hub(core::app_context::AppContextPtr appContext, Options options)
    : context(std::move(appContext)),
      baseUrl(service_site::baseUrl(context)),
      options_(std::move(options)),
      service_(baseUrl) {
  ui = options_.asset;
  if (!ui) {
    // Without an asset function in the options, "pic_save" for the app id "training" becomes
    // "assets/training/images/ui/pic_save.png". The id is copied into the lambda, so the lambda
    // doesn't depend on the context.
    ui = [appId = context ? context->appId : std::string{}](const std::string& name) {
      return "assets/" + appId + "/images/ui/" + name + ".png";
    };
  }
  if (context && context->settings) {
    // The button is shown only if the stored value is the boolean true; with no setting stored it
    // stays off.
    fabEnabled = member(context->settings->get("socialHub", Json::object()), "fabEnabled") == true;
  }
}

// Wraps the handler of an answer. The generation is taken when the request is made, so an answer
// from before a reset is dropped, as is one that finds the hub gone or destroyed. The hub must be
// owned by a shared_ptr; otherwise the weak pointer is empty and the handlers never run.
template <typename Step>
Hub::Done Hub::whileAlive(Step step) {
  return [weak = weak_from_this(), generation = generation, step = std::move(step)](const net::RequestResult& result) {
    auto self = weak.lock();
    if (self && !self->destroyed && self->generation == generation) step(*self, result);
  };
}

void Hub::stopTimer(std::optional<engine::TimerHandle>& timer) {
  if (timer) engine::runtime().cancelTimer(*timer);
  timer.reset();
}

void Hub::changed(double delayMs) {
  // Calls made while a timer is pending fold into it, so a burst of changes gives one redraw. The
  // first call's delay counts: a later call with a shorter one doesn't bring the redraw forward.
  if (destroyed || changeTimer) return;
  changeTimer = engine::runtime().performWithDelay(delayMs, [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before invalidate, so a change made during the redraw can arm a new timer.
    self->changeTimer.reset();
    if (!self->destroyed && self->invalidate) self->invalidate();
  });
}

// A missing or negative total reads as 0.
double Hub::totalCount() const { return std::max(0.0, number(member(counts, "total"))); }

// Polling -----------------------------------------------------------------------------------

void Hub::summary(bool force) {
  // Sending the request and applying its answer are deferred under separate keys, so suspend can
  // cancel either step.
  coordinator().defer(summaryRequestKey, [weak = weak_from_this(), force] {
    auto self = weak.lock();
    // One summary request runs at a time; a call that finds another in flight is dropped, even a
    // forced one.
    if (!self || self->destroyed || !self->active || self->summaryBusy) return;
    self->summaryBusy = true;
    const std::uint64_t generation = self->generation;
    self->service_.summary([weak, force, generation](const net::RequestResult& result) {
      coordinator().defer(summaryApplyKey, [weak, force, generation, result] {
        auto self = weak.lock();
        if (!self || self->destroyed || self->generation != generation) return;
        // Cleared before the result is looked at, so a failed request doesn't block the next poll.
        self->summaryBusy = false;
        if (!result.ok) return;
        const double before = self->totalCount();
        const Json replied = result.data ? member(*result.data, "counts") : Json();
        // A successful reply without a counts object empties the counts, which makes the total 0.
        self->counts = replied.is_object() ? replied : Json::object();
        // An unforced poll redraws only if the total has moved, although the counts are replaced
        // each time.
        if (force || self->totalCount() != before) self->changed();
      });
    });
  });
}

void Hub::scheduleSummary() {
  // Stopping the old timer first keeps a second call from starting a second chain.
  stopTimer(summaryTimer);
  if (destroyed || !active) return;
  summaryTimer = engine::runtime().performWithDelay(pollMs, [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->summaryTimer.reset();
    // The chain goes on from the timer, not from the answer, so a slow or failed request doesn't
    // end it.
    self->summary(false);
    self->scheduleSummary();
  });
}

void Hub::scheduleChat() {
  stopTimer(chatTimer);
  // The chat is polled only while the hub is active, the panel open and a chat chosen; in other
  // cases the chain ends here, and openChat or resume starts it again.
  if (!active || !openState || !peer) return;
  // Opening or leaving a chat and switching tabs raise chatEpoch, and a poll from before then
  // stops at the comparisons below.
  const int epoch = chatEpoch;
  chatTimer = engine::runtime().performWithDelay(pollMs, [weak = weak_from_this(), epoch] {
    auto self = weak.lock();
    if (!self) return;
    self->chatTimer.reset();
    coordinator().defer(chatRequestKey, [weak, epoch] {
      auto self = weak.lock();
      if (!self || self->destroyed || self->chatEpoch != epoch || !self->peer) return;
      // Holding the record keeps it alive for the request and lets the answer check that the same
      // chat is still open.
      const Record polled = self->peer;
      // Copied, because lastId and hash point into it and the chat itself may be replaced.
      const Json meta = self->chat ? member(*self->chat, "meta") : Json();
      const Json& lastId = member(meta, "last_message_id");
      const Json& hash = member(meta, "thread_hash");
      self->service_.pollChat(member(*polled, "user_id"), lastId, hash,
                 [weak, epoch, polled](const net::RequestResult& result) {
                   coordinator().defer(chatApplyKey, [weak, epoch, polled, result] {
                     auto self = weak.lock();
                     if (!self || self->destroyed || self->peer != polled || self->chatEpoch != epoch) return;
                     if (result.ok) {
                       const Json reply = result.data.value_or(Json::object());
                       // The server asks for a full reload. Keeping the composer saves what the
                       // user is typing, and openChat starts the polling again once the thread has
                       // loaded, so nothing is armed here.
                       if (flag(member(reply, "reload_required"))) return self->openChat(polled, true);
                       self->applyPoll(reply);
                     }
                     // Armed after a failed poll too. Unlike the summary, the next chat poll waits
                     // for the answer to this one.
                     self->scheduleChat();
                   });
                 });
    });
  });
}

void Hub::applyPoll(const Json& reply) {
  // Nothing to merge into while the thread has not loaded; the next poll is armed all the same.
  if (!chat || !member(*chat, "messages").is_array()) return;
  Json& held = (*chat)["messages"];
  // Newly added ids join the list, so a message repeated within one reply is added once: with 1
  // and 2 held, a reply of 2, 3, 3 adds a single 3.
  std::vector<Json> ids;
  for (const Json& message : held) ids.push_back(member(message, "id"));
  bool appended = false;
  const Json& incoming = member(reply, "messages");
  if (incoming.is_array()) {
    for (const Json& message : incoming) {
      const Json& id = member(message, "id");
      if (std::any_of(ids.begin(), ids.end(), [&](const Json& known) { return sameId(known, id); })) continue;
      held.push_back(message);
      ids.push_back(id);
      appended = true;
    }
  }
  // The object test also proves that the key exists, which indexing a const value requires. The
  // new meta supplies the last message id and thread hash that the next poll sends, so it is taken
  // even when no message was added.
  if (member(reply, "meta").is_object()) (*chat)["meta"] = reply["meta"];
  if (appended) {
    summary(true);
    changed();
  }
}

// Owner operations --------------------------------------------------------------------------

void Hub::resume() {
  // Calling this on an active hub does nothing, so the polling chains aren't started twice.
  if (destroyed || active) return;
  // Must be set before the calls below, since scheduleSummary returns at once on an inactive hub.
  active = true;
  summary(true);
  scheduleSummary();
  // A chat left open across a suspend is polled again without being reloaded.
  if (openState && peer) scheduleChat();
}

void Hub::suspend() {
  active = false;
  // Cancelling may remove the step that would have cleared this flag; left set, it would make each
  // later summary return early.
  summaryBusy = false;
  for (const char* key : {summaryRequestKey, summaryApplyKey, chatRequestKey, chatApplyKey}) coordinator().cancel(key);
  stopTimer(summaryTimer);
  // The open chat and the lists stay as they are, so resume can carry on from them.
  stopTimer(chatTimer);
}

void Hub::reset() {
  // Raised first, so answers to requests already sent find another generation and can't refill the
  // state cleared below. The hub stays suspended afterwards until resume is called.
  ++generation;
  suspend();
  closePanel();
  peer.reset();
  chat.reset();
  activeSupport.reset();
  supportChat.reset();
  social.reset();
  contacts.clear();
  events.reset();
  support.reset();
  counts = Json::object();
  loading = false;
  error.reset();
  chatDraft.clear();
  helpDraft.clear();
  supportDraft.clear();
  pendingImage.reset();
  editingMessage.reset();
  imageViewer.reset();
  chatMenu = false;
  threadScroll.cancel();
  clearView();
}

void Hub::closeImageEditor() {
  // Emptying the member before calling close means that the editor's onClose finds nothing left to
  // reset, while the local pointer keeps the editor alive until close returns.
  if (auto editor = std::exchange(imageEditor, nullptr)) editor->close();
}

void Hub::leaveChat() {
  closeImageEditor();
  // Invalidates polls and thread loads still under way for this chat, including those that would
  // otherwise match if the same contact is opened again.
  ++chatEpoch;
  peer.reset();
  chat.reset();
  stopTimer(chatTimer);
}

void Hub::back() {
  // Steps back one layer at a time, topmost first: image editor, image viewer, chat, support
  // request and finally the panel. closePanel reports its own change, so that branch returns
  // directly.
  if (imageEditor) {
    closeImageEditor();
  } else if (imageViewer) {
    imageViewer.reset();
  } else if (peer) {
    leaveChat();
  } else if (activeSupport) {
    activeSupport.reset();
    supportChat.reset();
  } else {
    return closePanel();
  }
  changed();
}

void Hub::destroy() {
  // Set first, so that nothing triggered by the steps below, such as changed, arms a new timer.
  destroyed = true;
  closeImageEditor();
  stopTimer(changeTimer);
  threadScroll.cancel();
  suspend();
  clearView();
}

void Hub::open() {
  openState = true;
  // The three loads are independent of each other; each stores its answer and reports its own
  // change.
  loadSocial();
  loadEvents();
  loadSupportList();
  changed();
}

void Hub::closePanel() {
  leaveChat();
  pendingImage.reset();
  editingMessage.reset();
  activeSupport.reset();
  supportChat.reset();
  imageViewer.reset();
  chatMenu = false;
  openState = false;
  changed();
}

void Hub::setFab(bool enabled) {
  fabEnabled = enabled;
  if (context && context->settings) context->settings->set("socialHub", {{"fabEnabled", fabEnabled}});
  // The redraw is held back by its own delay, unless another change is already pending, in which
  // case that timer serves for both.
  changed(fabChangeDelayMs);
}

// List loads --------------------------------------------------------------------------------

void Hub::loadSocial() {
  // loading and error belong to this load alone; the event and support lists report neither.
  loading = true;
  service_.social(whileAlive([](Hub& self, const net::RequestResult& result) {
         self.loading = false;
         if (result.ok) {
           self.social = result.data.value_or(Json::object());
           self.contacts.clear();
           const Json& friends = member(*self.social, "friends");
           if (friends.is_array()) {
             // Each reload makes new records. An open chat's peer still owns its old one, so it
             // stays valid, but it is no longer the same pointer as the new list entry.
             for (const Json& entry : friends) self.contacts.push_back(std::make_shared<Json>(entry));
           }
           self.error.reset();
         } else {
           self.error = result.code;
         }
         self.changed();
       }));
}

void Hub::loadEvents() {
  service_.events(whileAlive([](Hub& self, const net::RequestResult& result) {
         // A failed load keeps the events already shown.
         if (!result.ok) return;
         self.events = result.data.value_or(Json::object());
         self.changed();
       }));
}

void Hub::loadSupportList() {
  service_.supportRequests(whileAlive([](Hub& self, const net::RequestResult& result) {
         if (!result.ok) return;
         self.support = result.data.value_or(Json::object());
         self.changed();
       }));
}

// Chats -------------------------------------------------------------------------------------

void Hub::setTab(const std::string& next) {
  // Leaves any open chat and support request. The raised epoch stops a chat poll already
  // scheduled, so the timer needs no cancelling here.
  ++chatEpoch;
  tab = next;
  peer.reset();
  chat.reset();
  activeSupport.reset();
  supportChat.reset();
  if (tab == "events") markEventsRead();
  changed();
}

void Hub::openChat(Record next, bool keepComposer) {
  if (!next) return;
  // Opening the same contact again also starts a new epoch, so an answer to the earlier opening
  // can't replace the newer thread.
  const int epoch = ++chatEpoch;
  peer = next;
  chat.reset();
  stopTimer(chatTimer);
  // Another chat starts with an empty composer; a reload asked for by polling keeps draft, picture
  // and edit.
  if (!keepComposer) {
    pendingImage.reset();
    editingMessage.reset();
    chatDraft.clear();
  }
  chatMenu = false;
  service_.chat(member(*next, "user_id"), whileAlive([epoch, next](Hub& self, const net::RequestResult& result) {
         if (self.peer != next || self.chatEpoch != epoch) return;
         if (result.ok) {
           // The chat goes in before scheduleChat runs, since the next poll reads its meta.
           self.chat = result.data.value_or(Json::object());
           (*next)["unread_count"] = 0;
           // The unread mark is cleared in the shared record, so a contact list holding that
           // record shows it too; the forced summary then brings the totals up to date.
           self.summary(true);
           self.scheduleChat();
         }
         self.changed();
       }));
}

void Hub::leaveChatView() {
  leaveChat();
  pendingImage.reset();
  editingMessage.reset();
  changed();
}

void Hub::sendChat() {
  const std::string body = trimmed(chatDraft);
  // An empty text may be sent only along with a picture.
  if (!peer || (body.empty() && !pendingImage)) return;
  // The recipient and the composer's content are copied, because the composer is cleared before
  // the answer and the user may meanwhile open another chat.
  const Record sentTo = peer;
  const std::optional<Json> edited = editingMessage;
  const std::optional<std::string> image = pendingImage;
  const std::string typed = chatDraft;
  chatDraft.clear();
  pendingImage.reset();
  editingMessage.reset();
  changed();
  auto answered = whileAlive([sentTo, edited, image, typed](Hub& self, const net::RequestResult& result) {
    // The thread is loaded again instead of the message being added locally, so it shows what the
    // server stored.
    if (result.ok && self.peer == sentTo) return self.openChat(sentTo);
    // A failed send goes back to the composer, unless the chat was left or something new was
    // started in it meanwhile.
    if (!result.ok && self.peer == sentTo && self.chatDraft.empty() && !self.pendingImage && !self.editingMessage) {
      self.chatDraft = typed;
      self.pendingImage = image;
      self.editingMessage = edited;
    }
    self.changed();
  });
  const Json& userId = member(*sentTo, "user_id");
  // An edit takes precedence over a picture; editChat and pickChatImage each clear the other, so
  // both aren't normally set.
  if (edited) return service_.updateChat(userId, member(*edited, "id"), body, answered);
  // A malformed picture ends like any failed send.
  if (image) return service_.sendChatImage(userId, body, *image, answered);
  service_.sendChat(userId, body, answered);
}

void Hub::editChat(const Json& message) {
  editingMessage = message;
  pendingImage.reset();
  const Json& body = member(message, "body");
  // A message without a text body, such as a picture alone, is edited from an empty draft.
  chatDraft = body.is_string() ? body.get<std::string>() : std::string{};
  changed();
}

void Hub::confirm(const std::string& title, const std::string& message, const std::string& confirmText,
                  std::function<void()> confirmed) {
  // The button order fixes the meaning of the index: 0 confirms, and any other value leaves
  // everything as it was.
  engine::runtime().native().showAlert(title, message, {confirmText, webT("social_hub.cancel_edit")},
                                       [weak = weak_from_this(), confirmed = std::move(confirmed)](int index) {
                                         auto self = weak.lock();
                                         if (self && !self->destroyed && index == 0) confirmed();
                                       });
}

void Hub::deleteChat(const Json& message) {
  if (!peer) return;
  // The alert stays open for as long as the user likes, so the chat is remembered here and not
  // read from peer on confirmation. Capturing this below works because confirm runs the function
  // only while it holds the hub.
  const Record from = peer;
  confirm(webT("social_hub.delete_message"), webT("social_hub.confirm_delete_message"), webT("social_hub.delete_message"),
          [this, from, message] {
            service_.deleteChat(member(*from, "user_id"), member(message, "id"),
                                whileAlive([from](Hub& self, const net::RequestResult& result) {
                   if (result.ok && self.peer == from) self.openChat(from);
                 }));
          });
}

void Hub::deleteAttachment(const Json& message) {
  if (!peer || !member(message, "attachment").is_object()) return;
  // Same pattern as deleteChat: the thread is reloaded only if this chat is still the open one.
  const Record from = peer;
  confirm(webT("social_hub.remove_attachment"), webT("social_hub.confirm_remove_attachment"),
          webT("social_hub.remove_attachment"), [this, from, message] {
            service_.deleteAttachment(member(*from, "user_id"), member(member(message, "attachment"), "id"),
                                      whileAlive([from](Hub& self, const net::RequestResult& result) {
                   if (result.ok && self.peer == from) self.openChat(from);
                 }));
          });
}

void Hub::pickChatImage() {
  // Needs a drawn view for its theme, and one editor is open at a time.
  if (!viewRoot || !viewTheme || imageEditor) return;
  std::weak_ptr<Hub> weak = weak_from_this();
  imageEditor = ui::media::image_editor::open(
      {.parent = engine::runtime().stage().rootPtr(),
       .theme = viewTheme,
       .mode = ui::media::image_editor::Mode::chat,
       .title = webT("social_hub.attach_image"),
       .chooseText = webT("social_hub.attach_image"),
       .applyText = webT("social_hub.image_ready"),
       .cancelText = webT("social_hub.cancel_edit"),
       .onApply =
           [weak](const std::string& dataUrl, const ui::media::image_editor::EditFlags&,
                  ui::media::image_editor::ApplyAnswer answer) {
             auto self = weak.lock();
             if (!self || self->destroyed) return answer(false, "");
             self->pendingImage = dataUrl;
             // A message edit and a new picture exclude each other, so choosing a picture ends the
             // edit.
             self->editingMessage.reset();
             answer(true, "");
             // Closing waits for a timer, because closing at once would release the editor while
             // its own onApply is still running.
             engine::runtime().performWithDelay(1, [weak] {
               if (auto self = weak.lock()) {
                 self->closeImageEditor();
                 self->changed();
               }
             });
           },
       .onClose =
           [weak] {
             if (auto self = weak.lock()) self->imageEditor.reset();
           }});
}

void Hub::openChatImage(const std::string& url) {
  if (url.empty()) return;
  const bool absolute = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  // Relative paths are joined with exactly one slash: "/media/a.png" and "media/a.png" lead to the
  // same address, and so to the same cache file.
  const std::string full = absolute ? url : baseUrl + "/" + (url.front() == '/' ? url.substr(1) : url);
  const std::string name = cacheName(full);
  imageViewer = ImageViewer{full, name};
  const std::string path = ui::data::image_cache::cachePath(name);
  // A picture already in the cache is shown without a request.
  if (engine::runtime().files().exists(path)) {
    imageViewer->loading = false;
    return changed();
  }
  // A cut transfer is never shown or kept: the cache takes a file only once it is complete.
  ui::data::image_cache::fetch(full, name, {}, [weak = weak_from_this(), full](bool complete) {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    // The viewer may have been closed or moved to another picture meanwhile; the answer then no
    // longer concerns it.
    if (!self->imageViewer || self->imageViewer->url != full) return;
    self->imageViewer->loading = false;
    self->imageViewer->error = !complete;
    self->changed();
  });
  changed();
}

void Hub::removeRelation(const std::string& kind) {
  if (!peer) return;
  const Record from = peer;
  // Kinds other than "friend" and "athlete" get the question about removing a trainer.
  const std::string question = kind == "friend"    ? "social_hub.confirm_remove_friend"
                               : kind == "athlete" ? "social_hub.confirm_remove_athlete"
                                                   : "social_hub.confirm_remove_trainer";
  confirm(webT("social_hub.chat_settings"), webT(question), webT("social_hub.close"), [this, kind, from] {
    service_.removeRelation(kind, member(*from, "user_id"), whileAlive([](Hub& self, const net::RequestResult& result) {
           if (!result.ok) return;
           // The chat is left before the contacts reload, as the relation it belonged to has
           // ended; the forced summary brings the counts into line.
           self.leaveChat();
           self.loadSocial();
           self.summary(true);
         }));
  });
}

void Hub::decide(const Json& logEntry, const std::string& decision) {
  service_.decideInvitation(member(logEntry, "request_kind"), member(logEntry, "entity_id"), decision,
                            whileAlive([](Hub& self, const net::RequestResult& result) {
         if (!result.ok) return;
         // Nothing is changed locally: the contacts and counts are fetched again once the server
         // has taken the decision.
         self.loadSocial();
         self.summary(true);
       }));
}

void Hub::markEventsRead() {
  double highest = 0;
  const Json& items = events ? member(*events, "items") : Json();
  if (items.is_array()) {
    for (const Json& event : items) {
      // Only unread events count: with 5 and 9 unread and 12 already read, the id sent is 9.
      if (flag(member(event, "is_unread"))) highest = std::max(highest, number(member(event, "notification_id")));
    }
  }
  // 0 means that no unread event with a usable id was found, so no request is made.
  if (highest == 0) return;
  service_.markEventsRead(highest, whileAlive([](Hub& self, const net::RequestResult& result) {
         if (!result.ok) return;
         if (self.events && member(*self.events, "items").is_array()) {
           // The marks are cleared in the list already held, which saves loading the events again.
           for (Json& event : (*self.events)["items"]) event["is_unread"] = 0;
         }
         self.summary(true);
         self.changed();
       }));
}

// Support requests --------------------------------------------------------------------------

void Hub::sendFeedback() {
  const std::string message = trimmed(helpDraft);
  // A message of blanks alone isn't sent and stays in the draft.
  if (message.empty()) return;
  const std::string typed = helpDraft;
  helpDraft.clear();
  const auto* lookup = context ? context->i18n : nullptr;
  // Read here with "light" as the fallback; a stored value that isn't a string is also replaced by
  // it when the request is built.
  const Json theme = context && context->settings ? context->settings->get("theme", "light") : Json("light");
  service_.sendFeedback({.message = message,
                         .pageUrl = "mobile:" + (context ? context->appId : std::string{}),
                         .lang = lookup ? lookup->getLocale() : std::string("en"),
                         .userAgent = "zembrik-trainer (" + engine::runtime().system().info().platformName + ")",
                         .theme = theme.is_string() ? theme : Json("light")},
                        whileAlive([typed](Hub& self, const net::RequestResult& result) {
         if (result.ok) {
           self.loadSupportList();
           self.summary(true);
         } else if (self.helpDraft.empty()) {
           self.helpDraft = typed;
         }
         self.changed();
       }));
}

void Hub::openSupport(Record request) {
  if (!request) return;
  activeSupport = request;
  // Cleared at once, so the thread of the request opened before isn't shown under the new one
  // while it loads.
  supportChat.reset();
  service_.supportThread(member(*request, "id"), whileAlive([request](Hub& self, const net::RequestResult& result) {
         // An answer for a request the user has since left or replaced is dropped.
         if (self.activeSupport != request) return;
         if (result.ok) {
           self.supportChat = result.data.value_or(Json::object());
           self.summary(true);
         }
         self.changed();
       }));
}

void Hub::sendSupport() {
  const std::string body = trimmed(supportDraft);
  if (body.empty() || !activeSupport) return;
  const Record request = activeSupport;
  const std::string typed = supportDraft;
  supportDraft.clear();
  changed();
  service_.sendSupport(member(*request, "id"), body, whileAlive([request, typed](Hub& self, const net::RequestResult& result) {
         if (result.ok) {
           // Loads the thread of the request that is open now; openSupport reports the change when
           // its answer arrives, so this path doesn't call changed itself.
           if (self.activeSupport) self.openSupport(self.activeSupport);
           return;
         }
         // The text returns only to the request it was written for, and only while the draft is
         // still empty.
         if (self.activeSupport == request && self.supportDraft.empty()) self.supportDraft = typed;
         self.changed();
       }));
}

void Hub::closeSupport() {
  if (!activeSupport) return;
  const Record request = activeSupport;
  service_.closeSupport(member(*request, "id"), whileAlive([](Hub& self, const net::RequestResult& result) {
         if (result.ok) {
           // The view goes back to the list, which is loaded again to show the request's new
           // state; after a failure the request stays open.
           self.activeSupport.reset();
           self.supportChat.reset();
           self.loadSupportList();
           self.summary(true);
         }
         self.changed();
       }));
}

}  // namespace zem::features::social::hub
