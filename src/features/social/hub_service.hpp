#pragma once
// The social hub's requests: each operation of the hub as one form post to its endpoint, with
// the field names the service reads. The hub decides when to ask and what an answer changes;
// this file only knows how each question is put. Every reply whose `ok` is exactly false fails,
// with its `code` (else "request_failed").
#include <functional>
#include <string>

#include "engine/json.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::social::hub_service {

using Done = std::function<void(const net::RequestResult&)>;

// What a support request carries besides its text.
struct Feedback {
  std::string message, pageUrl, lang, userAgent;
  Json theme;
};

class HubService {
 public:
  explicit HubService(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  // Counters, contacts, the event feed and the user's support requests.
  void summary(Done done) const;
  void social(Done done) const;
  void events(Done done) const;
  void supportRequests(Done done) const;

  // One-to-one chats; `friendId` is the peer's `user_id`.
  void chat(const Json& friendId, Done done) const;
  void pollChat(const Json& friendId, const Json& lastMessageId, const Json& threadHash, Done done) const;
  void sendChat(const Json& friendId, const std::string& body, Done done) const;
  // A malformed picture is answered at once ("invalid_image").
  void sendChatImage(const Json& friendId, const std::string& body, const std::string& imageDataUrl, Done done) const;
  void updateChat(const Json& friendId, const Json& messageId, const std::string& body, Done done) const;
  void deleteChat(const Json& friendId, const Json& messageId, Done done) const;
  void deleteAttachment(const Json& friendId, const Json& attachmentId, Done done) const;

  // Relations: "friend", "athlete", or else the user's trainer.
  void removeRelation(const std::string& kind, const Json& userId, Done done) const;
  void decideInvitation(const Json& kind, const Json& requestId, const std::string& decision, Done done) const;
  void markEventsRead(double highestId, Done done) const;

  // Support requests; `reportId` is the request's `id`.
  void sendFeedback(const Feedback& feedback, Done done) const;
  void supportThread(const Json& reportId, Done done) const;
  void sendSupport(const Json& reportId, const std::string& body, Done done) const;
  void closeSupport(const Json& reportId, Done done) const;

 private:
  void post(const std::string& endpoint, const Json& fields, Done done) const;

  std::string baseUrl_;
};

}  // namespace zem::features::social::hub_service
