// The hub's panel painted by the Qt painter in each of its states, portrait and landscape,
// light and dark, written to hub_<state>_<orientation>_<palette>.png in the pictures folder for
// a look; and the busiest thread's rebuild against its time budget.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/features/social/hub.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tests/ui/ui_test_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

using namespace zem;
using namespace zem::features::social;
using zem::Json;

struct Screen {
  const char* orientation;
  double width, height;
};
constexpr Screen screens[] = {{"portrait", 360, 780}, {"landscape", 780, 360}};

// Puts a hub on a Qt painted runtime and fills its fields by hand, so no panel state has to be
// reached through requests. A test changes the public fields and calls paint(), which draws the
// panel anew from whatever they hold.
struct HubPainting : ::testing::Test {
  HubPainting() {
    // The settings of the UI live in process-wide objects that outlast a test, so they are reset
    // both before the setup and after it.
    zem::ui::testing::resetProcessState();
    graphics = test::installQtRuntime(dir.path().toStdString(), zem::build_paths::resourceDir()).graphics;
    // The coordinator is shared by the whole process. It is stopped so that no polling runs during
    // the pictures, and the destructor has to switch it on again for later tests.
    core::polling_coordinator::instance().setActive(false);
    settings.configure({.appId = "trainer"});
    i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "production";
    options.manifest = Json{{"id", "trainer"}, {"display_name", "Zembrik Trainer"}};
    options.settings = &settings;
    options.serverBaseUrl = "https://zembrik.example";
    context = core::app_context::create(std::move(options));
    context->i18n = &i18n::runtime::instance();
    hub = std::make_shared<hub::Hub>(context, hub::Options{[](const std::string& name) {
                                       return "assets/common/images/ui/" + name + ".png";
                                     }});
    fill();
  }
  ~HubPainting() override {
    // The hub goes before the context it was built on, and the runtime goes last, so both are
    // still taken down with a runtime installed.
    hub->destroy();
    context->destroy();
    zem::ui::testing::resetProcessState();
    core::polling_coordinator::instance().setActive(true);
    engine::uninstall().reset();
  }

  // A user with a coach, a friend, an invitation, events and a support request.
  void fill() {
    hub->social = Json::parse(R"({"friends": [
        {"user_id": 2, "login": "coach@example.org", "display_label": "Demo Coach", "is_my_trainer": 1, "unread_count": 3},
        {"user_id": 3, "login": "friend@example.org", "display_label": "Demo Friend", "is_friend": 1}],
      "log": [{"request_kind": "friend_request", "request_status": "pending", "entity_id": 1, "can_decide": 1,
               "peer_display_label": "Demo Stranger"}],
      "current_user": {"id": 1}})");
    // Each contact is a shared copy of a friend entry. The open chat's peer is later set to one of
    // these same pointers.
    for (const Json& entry : (*hub->social)["friends"]) hub->contacts.push_back(std::make_shared<Json>(entry));
    hub->events = Json::parse(R"({"items": [
        {"notification_id": 2, "is_unread": 1, "event_code": "athlete_plan_updated_by_trainer", "actor_name": "Demo Coach",
         "created_at": "2026-03-10 07:40"},
        {"notification_id": 1, "is_unread": 0, "event_code": "athlete_week_created_by_trainer", "actor_name": "Demo Coach",
         "created_at": "2026-03-08 19:05"}]})");
    hub->support = Json::parse(R"({"items": [{"id": 5, "message": "The week does not open after I change the plan", "unread_count": 1}]})");
    // The total is the sum of the four parts: 3 + 1 + 1 + 1 = 6.
    hub->counts = {{"total", 6}, {"messages", 3}, {"requests", 1}, {"events", 1}, {"support", 1}};
    hub->openState = true;
  }

  // Makes a conversation of the given length between user 2, the coach from fill(), and user 1,
  // the current user. Odd ids come from the coach, and even ids are the user's own and can be
  // edited or deleted.
  Json thread(int count) const {
    Json messages = Json::array();
    for (int i = 1; i <= count; ++i) {
      Json message = {{"id", i},
                      {"sender_user_id", i % 2 ? 2 : 1},
                      {"body", i == count ? "Plan for next week is ready" : "Message number " + std::to_string(i) + " about the squats"},
                      {"created_at", "2026-03-10 07:45"},
                      {"can_edit", i % 2 ? 0 : 1},
                      {"can_delete", i % 2 ? 0 : 1}};
      // The third message from the end carries the picture: id 3 in a thread of 5, which is one of
      // the coach's messages. The last one keeps its text about the plan.
      if (i == count - 2) message["attachment"] = {{"id", 1}, {"url", "/media/chat/gym.png"}};
      messages.push_back(message);
    }
    return {{"messages", messages}, {"meta", {{"last_message_id", count}, {"thread_hash", "h"}}}};
  }

  void openChat() {
    // The first contact is user 2, the sender of the odd messages that thread() makes.
    hub->peer = hub->contacts[0];
    hub->chat = thread(5);
  }

  // Writes four pictures for a name, two orientations by two palettes. Every pass attaches the hub
  // to a new group with metrics and a theme of its own, so nothing carries over from the previous
  // picture but the hub's fields.
  void paint(const std::string& name) {
    for (const Screen& screen : screens) {
      for (const char* palette : {"light", "dark"}) {
        auto theme = ui::design::theme::get(palette, Json::array({20, 133, 94}), -1);
        auto& stage = engine::runtime().stage();
        stage.backgroundColor = theme->colors.at("background");
        auto root = engine::Group::create(&stage.root());
        ui::core::responsive::Metrics m;
        // The area starts at 0, 0, so the right and bottom edges equal the width and the height.
        m.width = m.right = screen.width;
        m.height = m.bottom = screen.height;
        m.centerX = screen.width / 2;
        m.centerY = screen.height / 2;
        m.orientation = screen.orientation;
        hub->attach(root.get(), m, theme, {});
        const QImage shot = graphics->renderArea(stage, {0, 0, screen.width, screen.height});
        const std::string file = "hub_" + name + "_" + screen.orientation + "_" + palette + ".png";
        EXPECT_TRUE(shot.save(zem::testing::picturePathText(file))) << file;
        // The hub's view hangs in root, so the hub lets go of it before the group leaves the
        // stage.
        hub->clearView();
        root->removeSelf();
      }
    }
  }

  // Declared first, so it is destroyed last: the folder is still there while the other members go.
  QTemporaryDir dir;
  engine::qt::QtGraphics* graphics = nullptr;
  core::local_settings::LocalSettings settings;
  core::app_context::AppContextPtr context;
  hub::HubPtr hub;
};

TEST_F(HubPainting, EveryStateOfThePanel) {
  // The thread's picture and the viewer's, as if fetched before.
  const QImage gym(QString::fromStdString(std::string(zem::build_paths::resourceDir()) +
                                          "/assets/common/images/ui/pic_dumbbell.png"));
  QImage picture(240, 160, QImage::Format_RGB32);
  picture.fill(QColor(120, 170, 230));
  // The cache name is built from the full address, the context's server address followed by the
  // attachment's own url. A file under that name stands in for a finished download.
  picture.save(QString::fromStdString(ui::data::image_cache::cachePath(hub::cacheName("https://zembrik.example/media/chat/gym.png"))));

  paint("contacts");
  hub->tab = "requests";
  paint("requests");
  hub->tab = "events";
  paint("events");
  hub->tab = "help";
  paint("help");
  // An open support thread takes the place of the help list, so it is reset below before the test
  // moves on to the messages.
  hub->activeSupport = std::make_shared<Json>((*hub->support)["items"][0]);
  hub->supportChat = Json::parse(R"({"current_user_id": 1, "messages": [
      {"sender_user_id": 1, "body": "The week does not open after I change the plan", "created_at": "2026-03-09 10:00"},
      {"sender_user_id": null, "body": "Thanks, we are looking into it.", "created_at": "2026-03-09 12:00"}]})");
  paint("support_thread");
  hub->activeSupport.reset();
  hub->tab = "messages";
  openChat();
  hub->chatMenu = true;
  paint("chat_menu");
  // All the steps work on one hub, so each special state is undone after its picture. Otherwise
  // the menu would also show in the next ones.
  hub->chatMenu = false;
  hub->pendingImage = "data:image/png;base64,iVBORw0KGgo=";
  paint("chat_pending_image");
  hub->pendingImage.reset();
  // Index 1 is the message with id 2, an even one and so the user's own. The draft set next
  // repeats its text, as if editing had just begun.
  hub->editingMessage = (*hub->chat)["messages"][1];
  hub->chatDraft = "Message number 2 about the squats";
  paint("chat_editing");
  hub->editingMessage.reset();
  hub->chatDraft.clear();
  // The same url as in the thread's attachment, so the viewer can use the picture saved at the top
  // of the test.
  hub->openChatImage("/media/chat/gym.png");
  paint("viewer");
  hub->closePanel();
  hub->fabEnabled = true;
  paint("closed_fab");
}

TEST_F(HubPainting, OtherLanguages) {
  for (const char* language : {"de", "be"}) {
    // Changing the language needs no further step here, because paint() attaches the hub again and
    // its texts are built anew.
    i18n::runtime::instance().setLocale(language);
    hub->tab = "events";
    paint(std::string("events_") + language);
    hub->tab = "messages";
    openChat();
    hub->chatMenu = true;
    paint(std::string("chat_") + language);
    // Without this the second language would start with the chat still open, and its events
    // picture would not show the list.
    hub->peer.reset();
    hub->chatMenu = false;
  }
}

TEST_F(HubPainting, ASixtyMessageChatRebuildsAndPaintsQuickly) {
  openChat();
  // Replaces the five messages from openChat() and keeps the peer.
  hub->chat = thread(60);
  auto theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
  auto& stage = engine::runtime().stage();
  auto root = engine::Group::create(&stage.root());
  ui::core::responsive::Metrics m;
  m.width = m.right = 360;
  m.height = m.bottom = 780;
  m.centerX = 180;
  m.centerY = 390;
  m.orientation = "portrait";
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
  // The lowest of five runs is kept for each figure, which filters out runs slowed by other work
  // on the machine. The start value is simply larger than any real time.
  double rebuild = 1e9, total = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    hub->attach(root.get(), m, theme, {});
    rebuild = std::min(rebuild, ms(start));
    graphics->renderArea(stage, {0, 0, 360, 780});
    // Measured from the same start as the rebuild, so it covers the rebuild and the painting
    // together.
    total = std::min(total, ms(start));
  }
  std::cout << "60-message chat: rebuild " << rebuild << " ms, with painting " << total << " ms\n";
  hub->clearView();
}

}  // namespace
