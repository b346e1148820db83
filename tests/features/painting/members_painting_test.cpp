// The members table painted at the widths where its rows change height (699 and 700) and on a
// phone, light and dark, written to members_<width>_<palette>.png in the pictures folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/members/screen.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tests/ui/ui_test_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

using namespace zem;
using namespace zem::features::members;
using zem::Json;

// Paints one fixed state at three widths in two palettes, six pictures in all. No controller or
// service takes part: the state is filled by hand and given straight to the screen.
TEST(MembersPainting, TheTableAtEachWidth) {
  zem::ui::testing::resetProcessState();
  QTemporaryDir dir;
  auto* graphics = test::installQtRuntime(dir.path().toStdString(), zem::build_paths::resourceDir()).graphics;
  i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});

  controller::State state;
  state.status = controller::Status::ready;
  state.heading = "Members";
  state.columns = {{"number", "#"}, {"participant", "Member"}, {"role", "Role"}, {"status", "Status"}, {"actions", "Actions"}};
  state.legend = Json::parse(R"([{"icon": "/media/member_icons/friend_invite.png", "label": "Add friend"},
                                 {"icon": "/media/member_icons/coach_request.png", "label": "Ask to be my coach"},
                                 {"icon": "/media/member_icons/friend_accept.png", "label": "Accept"}])");
  // The rows cover the shapes a row can take. The third has a status and an action, so it is 54
  // high below 700 and 50 from there on, while the second has only a status and gets 42 or 40. The
  // third's name equals its login and the fourth's is blank, so both show the login.
  state.items = Json::parse(R"([
      {"number": "1", "login": "athlete@example.org", "name": "Demo Athlete", "role_code": "athlete", "role": "Athlete",
       "status": "With a coach", "social_statuses": [], "actions": []},
      {"number": "2", "login": "coach@example.org", "name": "Demo Coach", "role_code": "trainer", "role": "Coach",
       "status": "Available", "social_statuses": ["My coach"], "actions": []},
      {"number": "3", "login": "friend@example.org", "name": "friend@example.org", "role_code": "athlete", "role": "Athlete",
       "status": "Available", "social_statuses": ["Friend"], "actions": [{"action": "coach_request", "icon": "/x.png"}]},
      {"number": "4", "login": "root@example.org", "name": "  ", "role_code": "admin", "role": "Admin",
       "status": "Available", "social_statuses": [], "actions": [{"action": "friend_accept", "icon": "/a.png", "request_id": 1},
                                                                  {"action": "friend_decline", "icon": "/d.png", "request_id": 1}]}])");
  for (double width : {360.0, 699.0, 700.0}) {
    for (const char* palette : {"light", "dark"}) {
      auto theme = ui::design::theme::get(palette, Json::array({20, 133, 94}), -1);
      auto& stage = engine::runtime().stage();
      stage.backgroundColor = theme->colors.at("background");
      auto root = engine::Group::create(&stage.root());
      // The root sits in the middle of the painted area, at half the width and half of the 600
      // high viewport, because the table is laid out around its parent's origin.
      root->x = width / 2;
      root->y = 300;
      std::vector<ui::core::component::ComponentPtr> components;
      screen::build({.theme = theme,
                     .width = width,
                     .parent = root.get(),
                     .viewportHeight = 600,
                     .add = [&](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
                       // Kept so that the components outlive build() and can be destroyed one by
                       // one after the picture is taken.
                       components.push_back(component);
                       parent->insert(component->view);
                       component->view->x = x;
                       component->view->y = y;
                     }},
                    state);
      const QImage shot = graphics->renderArea(stage, {0, 0, width, 600});
      // The cast keeps the name short: to_string on the double itself would give 699.000000
      // instead of 699.
      const std::string file = "members_" + std::to_string(static_cast<int>(width)) + "_" + palette + ".png";
      EXPECT_TRUE(shot.save(zem::testing::picturePathText(file))) << file;
      // Taken down in the reverse of the order in which they were added, so what was added later
      // goes before what it may rest on. The group leaves the stage after that, and the next pass
      // starts on an empty one.
      for (auto it = components.rbegin(); it != components.rend(); ++it) (*it)->destroy();
      root->removeSelf();
    }
  }
  // The UI state is reset while the runtime is still installed. The runtime then goes before dir,
  // which is removed at the end of the test.
  zem::ui::testing::resetProcessState();
  engine::uninstall().reset();
}

}  // namespace
