/*
 * Drives a QtApp on the offscreen platform by sending Qt events to its canvas, or to the native
 * widgets inside it, and checks what the engine reports back. sendEvent delivers before it
 * returns, so touches and keys can be compared at once, while timers, frames and queued answers
 * need the event loop, which runUntil turns. The fixture's listeners on the runtime collect
 * touches, keys and system events as text in order of arrival. Window positions become content
 * units by taking off the 180 pixel bar on the left: 280 becomes 100.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "engine/qt/qt_app.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace {

using zem::test::runUntil;

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct AppFixture : zem::test::WithQtApplication, ::testing::Test {
  AppFixture() : app(argc, nullptr, options()) {
    runtime().addEventListener("touch", [this](const engine::Event& e) {
      touches.push_back(e.phase + " " + std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y)));
      return false;
    });
    runtime().addEventListener("system", [this](const engine::Event& e) { system.push_back(e.type); return false; });
    runtime().addEventListener("key", [this](const engine::Event& e) { keys.push_back(e.phase + " " + e.keyName); return false; });
  }
  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    o.windowWidth = 720;  // letterboxed: content starts 180 pixels in
    return o;
  }
  engine::Runtime& runtime() { return app.runtime(); }
  // The changed button is fixed to the left one; `buttons` is what is still held after the event,
  // so a release passes NoButton. `at` is in window pixels, not content units.
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, app.canvas().mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&app.canvas(), &event);
  }

  // The order matters: options() reads the folder's path while app is being built, so the folder
  // comes first. The lists follow app but exist before the constructor's body adds the listeners
  // that fill them.
  QTemporaryDir documents;
  int argc = 0;
  engine::qt::QtApp app;
  std::vector<std::string> touches, system, keys;
};

TEST_F(AppFixture, StartsShownWithTheDocumentsFolderAndAnnouncesTheStart) {
  bool started = false;
  // The callback has run by the time start returns, while applicationStart may come only once the
  // event loop turns.
  app.start([&] { started = true; });
  EXPECT_TRUE(started);
  EXPECT_EQ(runtime().files().roots().documents, documents.path().toStdString());
  ASSERT_TRUE(runUntil([&] { return !system.empty(); }));
  EXPECT_EQ(system.front(), "applicationStart");
  EXPECT_EQ(runtime().stage().windowWidth(), 720);
}

TEST_F(AppFixture, TheMouseIsTouchOneInContentUnits) {
  app.start(nullptr);
  mouse(QEvent::MouseButtonPress, {280, 100}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {300, 120}, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {300, 120}, Qt::NoButton);
  mouse(QEvent::MouseButtonPress, {200, 50}, Qt::LeftButton);
  // Losing the grab with the button down cancels the second touch. The five entries are began,
  // moved, ended, began and cancelled; the last is compared by its first nine letters, which
  // leaves its position open.
  QEvent ungrab(QEvent::UngrabMouse);
  QCoreApplication::sendEvent(&app.canvas(), &ungrab);
  ASSERT_EQ(touches.size(), 5u);
  EXPECT_EQ(touches[0], "began 100,100");
  EXPECT_EQ(touches[1], "moved 120,120");
  EXPECT_EQ(touches[2], "ended 120,120");
  EXPECT_EQ(touches[4].substr(0, 9), "cancelled");
}

TEST_F(AppFixture, KeysArriveByName) {
  app.start(nullptr);
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
  };
  // The modifier decides between names: Key_7 alone is 7, with KeypadModifier it is numPad7.
  for (const Case& c : {Case{Qt::Key_7, Qt::NoModifier, "7"}, Case{Qt::Key_7, Qt::KeypadModifier, "numPad7"},
                        Case{Qt::Key_Backspace, Qt::NoModifier, "deleteBack"}, Case{Qt::Key_Escape, Qt::NoModifier, "escape"},
                        Case{Qt::Key_Return, Qt::NoModifier, "enter"}, Case{Qt::Key_Enter, Qt::KeypadModifier, "numPadEnter"},
                        Case{Qt::Key_Period, Qt::NoModifier, "period"}, Case{Qt::Key_Comma, Qt::NoModifier, "comma"},
                        Case{Qt::Key_Tab, Qt::NoModifier, "tab"}}) {
    keys.clear();
    QKeyEvent down(QEvent::KeyPress, c.key, c.modifiers);
    QKeyEvent up(QEvent::KeyRelease, c.key, c.modifiers);
    QCoreApplication::sendEvent(&app.canvas(), &down);
    QCoreApplication::sendEvent(&app.canvas(), &up);
    EXPECT_EQ(keys, (std::vector<std::string>{std::string("down ") + c.name, std::string("up ") + c.name}));
  }
  EXPECT_FALSE(engine::qt::keyName(Qt::Key_F5, Qt::NoModifier));
}

TEST_F(AppFixture, TheWheelMovesWhatLiesUnderThePointerByRowsOrByTheTouchpadsPixels) {
  app.start(nullptr);
  // The rectangle is placed by its centre, so it covers content 0..360 by 0..780 and the pointer
  // at window 280,300 lies over it.
  auto list = engine::Rect::create(&runtime().stage().root(), 180, 390, 360, 780);
  std::vector<double> deltas;
  list->addEventListener("wheel", [&](const engine::Event& e) {
    deltas.push_back(e.deltaY);
    EXPECT_EQ(static_cast<int>(e.x), 100);
    return true;
  });
  auto wheel = [&](QPoint pixels, QPoint angle) {
    QPointF at(280, 300);
    QWheelEvent event(at, app.canvas().mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&app.canvas(), &event);
  };
  wheel({}, {0, -120});     // one notch towards the user: down the page
  wheel({0, 25}, {0, 80});  // a touchpad's fingers moving 25 pixels down
  wheel({}, {120, 0});      // sideways: nothing here scrolls sideways
  // The lines per notch are an application setting, so the expected step is computed. Where pixels
  // are present they win: the second event gives 25 whatever its angle of 80 says. The third adds
  // no entry.
  const double notch = QApplication::wheelScrollLines() * engine::qt::Canvas::wheelLine;
  EXPECT_EQ(deltas, (std::vector<double>{-notch, 25}));
}

// A double click is a press, a release, a second press and a release. The second press presses
// only what the first one pressed: the dialog the first click opened there does not take it.
TEST_F(AppFixture, TheSecondPressOfADoubleClickGoesOnlyToWhatTheFirstPressed) {
  app.start(nullptr);
  struct Case {
    const char* what;
    bool opensADialog;
    int fieldPresses, dialogPresses;
  };
  // In the first case the first release counts 1 on the field and puts the dialog on top; the
  // second press then counts for neither, leaving 1 and 0. With no dialog the field takes both
  // presses and ends at 2.
  for (const Case& c : {Case{"a field that opens a dialog over itself", true, 1, 0},
                        Case{"a key pressed twice quickly", false, 2, 0}}) {
    SCOPED_TRACE(c.what);
    auto layer = engine::Group::create(&runtime().stage().root());
    int fieldPresses = 0, dialogPresses = 0;
    std::shared_ptr<engine::Rect> dialog;
    auto field = engine::Rect::create(layer.get(), 100, 100, 80, 40);
    field->addEventListener("touch", [&](const engine::Event& e) {
      if (e.phase != "ended") return true;
      ++fieldPresses;
      if (c.opensADialog && !dialog) {
        dialog = engine::Rect::create(layer.get(), 100, 100, 200, 200);
        dialog->addEventListener("touch", [&](const engine::Event& pressed) {
          if (pressed.phase == "ended") ++dialogPresses;
          return true;
        });
      }
      return true;
    });
    const QPointF at(280, 100);  // content 100,100
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(fieldPresses, c.fieldPresses);
    EXPECT_EQ(dialogPresses, c.dialogPresses);
    // Takes the field and any dialog off the stage before the counters their listeners refer to go
    // out of scope, and frees the spot for the next case.
    layer->removeSelf();
  }
}

// The page keys and the arrows turn the wheel under the pointer: a page is most of the window,
// Home and End reach the list's ends, an arrow a wheel line.
TEST_F(AppFixture, PageKeysAndArrowsScrollWhatLiesUnderThePointerAsTheWheelDoes) {
  app.start(nullptr);
  auto list = engine::Rect::create(&runtime().stage().root(), 180, 390, 360, 780);
  std::vector<double> deltas;
  list->addEventListener("wheel", [&](const engine::Event& e) {
    deltas.push_back(e.deltaY);
    return true;
  });
  // A key event carries no position, so the cursor itself is put over the list.
  QCursor::setPos(app.canvas().mapToGlobal(QPoint(280, 300)));
  const double page = 0.9 * runtime().stage().screen().height();
  const double line = engine::qt::Canvas::wheelLine;
  struct Case {
    int key;
    double deltaY;  // positive: towards the top
  };
  for (const Case& c : {Case{Qt::Key_PageDown, -page}, Case{Qt::Key_PageUp, page}, Case{Qt::Key_Down, -line},
                        Case{Qt::Key_Up, line}}) {
    deltas.clear();
    QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier);
    QCoreApplication::sendEvent(&app.canvas(), &down);
    EXPECT_EQ(deltas, std::vector<double>{c.deltaY}) << c.key;
  }
  // Multiplying by the sign makes both directions positive, as with End's negative delta times -1.
  // The bound asks for a jump of more than 100 screen heights, not for an exact distance.
  for (const auto& [key, sign] : {std::pair{Qt::Key_Home, 1.0}, std::pair{Qt::Key_End, -1.0}}) {
    deltas.clear();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&app.canvas(), &down);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_GT(deltas[0] * sign, 100 * runtime().stage().screen().height());
  }
}

// Escape on an alert answers as a dismissal, which no caller takes for its confirming button;
// a lone button is the alert's way out and is pressed.
TEST_F(AppFixture, EscapeOnAnAlertDismissesItOrPressesItsOnlyButton) {
  app.start(nullptr);
  // The expected number is a button's index, or -1 for a dismissal. With two buttons Escape gives
  // -1 even where one is called Cancel or No; the single OK gives its index 0.
  for (const auto& [buttons, expected] : {std::pair{std::vector<std::string>{"Cancel", "Delete"}, -1},
                                          std::pair{std::vector<std::string>{"No", "Yes"}, -1},
                                          std::pair{std::vector<std::string>{"OK"}, 0}}) {
    std::optional<int> answer;
    runtime().native().showAlert("Title", "Message", buttons, [&answer](int index) { answer = index; });
    QPointer<QMessageBox> box = app.canvas().findChild<QMessageBox*>();
    ASSERT_TRUE(box);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &escape);
    ASSERT_TRUE(runUntil([&] { return answer.has_value(); })) << buttons.size();
    EXPECT_EQ(*answer, expected) << buttons.front();
    // The pointer is null if the box has already been deleted. A box still alive must go, or the
    // next round's findChild could return it instead of the new one.
    if (box) delete box.data();
  }
}

// The native widget paints above the canvas, but what the stage draws over its field takes the
// press there; where nothing covers the field, the field takes it.
TEST_F(AppFixture, APressWhereTheStageDrawsOverANativeFieldGoesToTheStage) {
  app.start(nullptr);
  auto& root = runtime().stage().root();
  auto form = engine::Group::create(&root);
  engine::Rect::create(form.get(), 100, 200, 80, 20);
  auto field = runtime().native().newTextField(100, 200, 80, 20, false);
  // The form's rectangle fills the same place as the field. Naming the form as what lies beneath
  // keeps it from counting as a cover, so the button alone takes presses away from the field.
  field->setDrawnUnder(form);
  auto button = engine::Rect::create(&root, 130, 200, 20, 20);  // over the field's right part
  int presses = 0;
  button->addEventListener("touch", [&](const engine::Event& e) {
    if (e.phase == "ended") ++presses;
    return true;
  });
  auto* edit = app.canvas().findChild<QLineEdit*>();
  ASSERT_TRUE(edit);  // at window x 240..320
  // The events go to the line edit, in its own coordinates, because it lies above the canvas and a
  // real press would reach it first. Its left edge is at window 240, so x 70 is window 310 and
  // content 130, inside the button's 120..140.
  auto click = [&](QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    QCoreApplication::sendEvent(edit, &release);
  };
  click({70, 10});  // content x 130: the drawn button
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(touches, (std::vector<std::string>{"began 130,200", "ended 130,200"}));
  click({10, 10});  // content x 70: only the field's own frame is drawn there
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(touches.size(), 2u);
}

TEST_F(AppFixture, HidingSuspendsShowingResumesClosingExits) {
  app.start(nullptr);
  ASSERT_TRUE(runUntil([&] { return !system.empty(); }));
  system.clear();
  // The second hide changes nothing and must not report a second suspend. Closing a shown window
  // hides it too, yet only applicationExit is expected from it.
  app.canvas().hide();
  app.canvas().hide();
  app.canvas().show();
  app.canvas().close();
  EXPECT_EQ(system, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationExit"}));
}

TEST_F(AppFixture, NextTickTimersRunBackToBack) {
  app.start(nullptr);
  int frames = 0;
  runtime().addEventListener("enterFrame", [&](const engine::Event&) {
    ++frames;
    return false;
  });
  int ticks = 0;
  // Each tick before the fiftieth books the next, so this chain has no timer pending once ticks
  // reaches 50. The function refers to itself by reference and has to stay alive until then.
  std::function<void()> tick = [&] {
    if (++ticks < 50) runtime().performWithDelay(1, tick);
  };
  runtime().performWithDelay(1, tick);
  ASSERT_TRUE(runUntil([&] { return ticks == 50; }));
  // Counted in frames, which a busy machine delays as it delays the timers: one tick a frame
  // would take 49.
  EXPECT_LT(frames, 25);
  const int before = frames;
  EXPECT_TRUE(runUntil([&] { return frames >= before + 3; })) << "frames go on";
}

TEST_F(AppFixture, TextFieldFollowsItsContentRectAndReportsUserInput) {
  app.start(nullptr);
  auto field = runtime().native().newTextField(100, 200, 80, 20, false);
  auto* edit = app.canvas().findChild<QLineEdit*>();
  ASSERT_TRUE(edit);
  // The content point is the field's centre: x is 180 + 100 - 80 / 2 = 240 and y is 200 - 20 / 2 =
  // 190.
  EXPECT_EQ(edit->geometry(), QRect(240, 190, 80, 20));
  std::vector<std::string> phases;
  field->addUserInputListener([&](const engine::Event& e) { phases.push_back(e.phase + ":" + e.text); return false; });
  // Text set by code is not reported, unlike what the user types. The number type then turns the
  // letter away and the 3 goes after the 12, so a single editing report with 123 comes before the
  // submit.
  field->setText("12");
  field->setInputType("number");
  EXPECT_TRUE(phases.empty());
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &letter);
  QCoreApplication::sendEvent(edit, &digit);
  QCoreApplication::sendEvent(edit, &enter);
  EXPECT_EQ(phases, (std::vector<std::string>{"editing:123", "submitted:123"}));
  EXPECT_EQ(field->text(), "123");

  field->setFrame(100, 300, 80, 20);
  // In a window 360 wide the side bars vanish, so x is 100 - 40 = 60 and y is 300 - 10 = 290. The
  // widget may follow later than the call, hence the wait.
  runtime().resized(360, 780);
  ASSERT_TRUE(runUntil([&] { return edit->geometry() == QRect(60, 290, 80, 20); }));
  QPointer<QLineEdit> gone = edit;
  field->removeSelf();
  // Qt holds back a deferred deletion until its event is delivered; sending it here lets the check
  // see the widget gone without returning to the main loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

// A screen drops its field when editing ends, so that notice may be the field's last moment.
TEST_F(AppFixture, AFieldDroppedWhileItHearsItsFocusLeaveIsNotTouchedAfterwards) {
  app.start(nullptr);
  auto field = runtime().native().newTextField(100, 200, 80, 20, false);
  auto* edit = app.canvas().findChild<QLineEdit*>();
  ASSERT_TRUE(edit);
  bool ended = false;
  field->addUserInputListener([&](const engine::Event& e) {
    if (e.phase == "ended") {
      // Set before the reset: dropping the field may destroy this listener and its captures, so
      // afterwards nothing captured is used and a constant is returned.
      ended = true;
      field.reset();
    }
    return false;
  });
  QFocusEvent focusOut(QEvent::FocusOut);
  QCoreApplication::sendEvent(edit, &focusOut);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(field);
}

TEST_F(AppFixture, WebViewReportsThatItCannotLoadAndNoPluginExists) {
  auto view = runtime().native().newWebView(180, 390, 300, 500);
  std::optional<engine::Event> event;
  view->addUrlListener([&](const engine::Event& e) { event = e; return false; });
  // The failure comes as a URL event that repeats the requested address and carries a text, and
  // the event loop may have to turn first.
  view->request("https://example.test/");
  ASSERT_TRUE(runUntil([&] { return event.has_value(); }));
  EXPECT_EQ(event->url, "https://example.test/");
  EXPECT_FALSE(event->text.empty());
  EXPECT_EQ(runtime().native().requirePlugin("plugin.quillmereCamera"), nullptr);
  EXPECT_FALSE(runtime().native().hasCamera());
  EXPECT_EQ(runtime().system().info().platform, "linux");
}

TEST_F(AppFixture, TheWindowPaintsOnlyWhenTheStageChanged) {
  PaintCounter counter;
  // Installed before the start so that the first paint counts too. Qt drops a filter when its
  // object is destroyed, so the canvas may outlive the counter.
  app.canvas().installEventFilter(&counter);
  app.start(nullptr);
  int frames = 0;
  runtime().addEventListener("enterFrame", [&](const engine::Event&) {
    ++frames;
    return false;
  });
  auto box = engine::Rect::create(&runtime().stage().root(), 100, 100, 40, 40);
  // Shown and drawn with the box; a frame's repaint is painted before the frames after it.
  ASSERT_TRUE(runUntil([&] { return counter.paints > 0 && frames >= 5; }));
  const int settled = counter.paints;
  ASSERT_TRUE(runUntil([&] { return frames >= 35; }));
  EXPECT_EQ(counter.paints, settled);  // idle: 30 frames, no paint
  box->x = 150;
  ASSERT_TRUE(runUntil([&] { return counter.paints > settled; }));
}

}  // namespace
