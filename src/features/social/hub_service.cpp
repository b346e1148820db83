/*
 * Turns each operation of the social hub into one request and hands the outcome to the caller's
 * callback. Nearly every method only names an endpoint and its fields and goes through `post`,
 * which joins the URL and wraps the callback with `checkingOk`; the picture upload builds its own
 * multipart request but uses the same wrapper. A refusal in the reply's body therefore reaches
 * callers like any other failed result. The object's only state is the base URL, so the methods
 * need no order of calls.
 */
#include "src/features/social/hub_service.hpp"

#include "src/net/http_client.hpp"
#include "src/util/json_member.hpp"

namespace zem::features::social::hub_service {

namespace {

using util::json_member::member;

// Wraps `done` so that callers need to test only `result.ok`. The result is taken by value because
// it may be rewritten before it is passed on. The lambda owns `done` and holds no pointer to the
// service.
net::http_client::Callback checkingOk(Done done) {
  return [done = std::move(done)](net::RequestResult result) {
    // Only a request that succeeded and brought data is inspected, so an earlier failure keeps its
    // own code. A reply without `ok` passes unchanged, since only an explicit false counts.
    if (result.ok && result.data && member(*result.data, "ok") == false) {
      result.ok = false;
      const Json& code = member(*result.data, "code");
      // A code that is missing, not a string or empty ends as "request_failed", so a refusal found
      // here always carries a non-empty code.
      const std::string named = code.is_string() ? code.get<std::string>() : std::string{};
      result.code = named.empty() ? "request_failed" : named;
    }
    done(result);
  };
}

}  // namespace

// The slash is added here, so endpoints are given without one.
void HubService::post(const std::string& endpoint, const Json& fields, Done done) const {
  net::http_client::requestForm(baseUrl_, "/" + endpoint, fields, checkingOk(std::move(done)));
}

void HubService::summary(Done done) const { post("social_summary_get.php", Json::object(), std::move(done)); }

// The range of the log is fixed at "30d"; callers cannot choose another.
void HubService::social(Done done) const { post("social_get.php", {{"log_range", "30d"}}, std::move(done)); }

void HubService::events(Done done) const { post("social_events_get.php", Json::object(), std::move(done)); }

void HubService::supportRequests(Done done) const { post("feedback_my.php", Json::object(), std::move(done)); }

void HubService::chat(const Json& friendId, Done done) const {
  post("social_chat_get.php", {{"friend_user_id", friendId}}, std::move(done));
}

// Nulls stand for a thread of which nothing is known yet: a null id is sent as 0 and a null hash
// as empty text, so both fields are present in every poll.
void HubService::pollChat(const Json& friendId, const Json& lastMessageId, const Json& threadHash, Done done) const {
  post("social_chat_poll.php",
       {{"friend_user_id", friendId},
        {"last_message_id", lastMessageId.is_null() ? Json(0) : lastMessageId},
        {"thread_hash", threadHash.is_null() ? Json("") : threadHash}},
       std::move(done));
}

void HubService::sendChat(const Json& friendId, const std::string& body, Done done) const {
  post("social_chat_send.php", {{"friend_user_id", friendId}, {"body", body}}, std::move(done));
}

void HubService::sendChatImage(const Json& friendId, const std::string& body, const std::string& imageDataUrl,
                               Done done) const {
  // Goes around `post` because the body is multipart, so the leading slash and `checkingOk` have
  // to be repeated here. The endpoint is the one `sendChat` uses, with the picture added as the
  // part "image".
  net::http_client::requestMultipartDataUrl(baseUrl_, "/social_chat_send.php", {{"friend_user_id", friendId}, {"body", body}},
                                            "image", imageDataUrl, "chat-image.png", checkingOk(std::move(done)));
}

void HubService::updateChat(const Json& friendId, const Json& messageId, const std::string& body, Done done) const {
  post("social_chat_update.php", {{"friend_user_id", friendId}, {"message_id", messageId}, {"body", body}},
       std::move(done));
}

void HubService::deleteChat(const Json& friendId, const Json& messageId, Done done) const {
  post("social_chat_delete.php", {{"friend_user_id", friendId}, {"message_id", messageId}}, std::move(done));
}

void HubService::deleteAttachment(const Json& friendId, const Json& attachmentId, Done done) const {
  post("social_chat_attachment_delete.php", {{"friend_user_id", friendId}, {"attachment_id", attachmentId}},
       std::move(done));
}

// Both trainer cases share an endpoint and differ only in the field: with `athlete_user_id` the
// user drops an athlete, without it their own trainer. Any kind other than "friend" and "athlete"
// takes the last path, where `userId` is ignored.
void HubService::removeRelation(const std::string& kind, const Json& userId, Done done) const {
  if (kind == "friend") return post("social_friend_remove.php", {{"friend_user_id", userId}}, std::move(done));
  if (kind == "athlete") return post("social_trainer_remove.php", {{"athlete_user_id", userId}}, std::move(done));
  post("social_trainer_remove.php", Json::object(), std::move(done));
}

void HubService::decideInvitation(const Json& kind, const Json& requestId, const std::string& decision,
                                  Done done) const {
  post("social_invite_action.php", {{"kind", kind}, {"request_id", requestId}, {"decision", decision}},
       std::move(done));
}

void HubService::markEventsRead(double highestId, Done done) const {
  post("social_events_read.php", {{"max_notification_id", highestId}}, std::move(done));
}

// The field "screen" is constant, marking the report as sent from the hub; the rest comes from the
// caller, and `theme` is passed on as the JSON it is.
void HubService::sendFeedback(const Feedback& feedback, Done done) const {
  post("feedback_send.php",
       {{"message", feedback.message},
        {"page_url", feedback.pageUrl},
        {"screen", "social_hub"},
        {"lang", feedback.lang},
        {"theme", feedback.theme},
        {"user_agent", feedback.userAgent}},
       std::move(done));
}

void HubService::supportThread(const Json& reportId, Done done) const {
  post("feedback_chat_get.php", {{"report_id", reportId}}, std::move(done));
}

void HubService::sendSupport(const Json& reportId, const std::string& body, Done done) const {
  post("feedback_chat_send.php", {{"report_id", reportId}, {"body", body}}, std::move(done));
}

void HubService::closeSupport(const Json& reportId, Done done) const {
  post("feedback_close.php", {{"report_id", reportId}}, std::move(done));
}

}  // namespace zem::features::social::hub_service
