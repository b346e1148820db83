/*
 * Runs combinations of actor, subject, source and capabilities through AccessScope and checks
 * whose data it addresses, whether editing is allowed and which request parameters come out.
 */
#include "src/core/access_scope.hpp"

#include <gtest/gtest.h>

namespace zem::core::access_scope {
namespace {

TEST(AccessScope, WhoseDataAndWhichCapabilities) {
  struct Case {
    std::string name;
    Options options;
    bool self;
    bool canEdit;
    Json parameters;
  };
  // Ids are compared as numbers, so actor "7" and subject 7 are the same user and need no user_id,
  // while subject "42" is sent as the number 42. Being someone else is not enough to add the
  // parameter: the trainer source without ids has none to send. The capability counts as true or
  // "1", but not as "yes".
  const std::vector<Case> cases = {
      {"no ids at all is the user's own", {}, true, true, Json::object()},
      {"the actor alone is the subject", {.actorUserId = 7}, true, true, Json::object()},
      {"another source with equal ids is the user's own", {.actorUserId = "7", .subjectUserId = 7, .source = "trainer"},
       true, true, Json::object()},
      {"another source without ids is not", {.source = "trainer"}, false, false, Json::object()},
      {"an athlete with the capability as text 1",
       {.actorUserId = 7, .subjectUserId = "42", .capabilities = {{"edit", "1"}}, .source = "trainer"}, false, true,
       {{"user_id", 42}}},
      {"an athlete with the capability as true", {.actorUserId = 7, .subjectUserId = 42, .capabilities = {{"edit", true}}},
       false, true, {{"user_id", 42}}},
      {"an athlete without it", {.actorUserId = 7, .subjectUserId = 42, .capabilities = {{"edit", "yes"}}}, false, false,
       {{"user_id", 42}}},
      {"an id that does not read as a number is absent", {.actorUserId = "me", .subjectUserId = 42}, false, false,
       {{"user_id", 42}}},
      {"large ids stay exact", {.actorUserId = 1, .subjectUserId = "9007199254740993"}, false, false,
       {{"user_id", 9007199254740993LL}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AccessScope scope(c.options);
    EXPECT_EQ(scope.isSelf(), c.self);
    EXPECT_EQ(scope.can("edit"), c.canEdit);
    EXPECT_EQ(scope.readOnly("edit"), !c.canEdit);
    EXPECT_EQ(scope.requestParameters(), c.parameters);
    // JSON equality converts an integer to compare it with a floating number, so 9007199254740993
    // would equal its rounded double. The text form tells them apart.
    EXPECT_EQ(scope.requestParameters().dump(), c.parameters.dump());
  }
}

}  // namespace
}  // namespace zem::core::access_scope
