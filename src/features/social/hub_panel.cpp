// The hub's panel: the floating button while it is closed; while open, a dimmed screen with the
// panel, its four tabs and the content of the selected tab, a chat or a support thread, and
// the picture viewer over everything.
#include "src/features/social/hub_panel.hpp"

#include <algorithm>
#include <set>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/navigation/json_values.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/avatar.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::social {

namespace {

using navigation::json_values::field;

constexpr double dimAlpha = 0.55;
// A panel at least wideTabs wide gets its four tabs in one row, a narrower one gets them two by
// two. In landscape panelMaxWidth caps the panel at the same 620, so one row there needs a screen
// at least 650 wide.
constexpr double wideTabs = 620, panelMaxWidth = 620;
// tabRowGap is the step from one row of tabs to the next, not the space between them: 42 with tabs
// 40 high leaves 2. tabsTop runs from the panel's top edge to the top of the first row.
constexpr double tabHeight = 40, tabRowGap = 42, tabPicture = 20, tabsTop = 48;
// fabRight and fabBottom are measured to the button's centre, so a 44 wide button 28 from the
// right edge leaves 6 free beside it.
constexpr double fabButton = 44, fabPicture = 40, fabRight = 28, fabBottom = 23;
constexpr double badgeWidth = 26, badgeHeight = 18;

// One tab of the panel. The id is compared with the hub's tab and handed to setTab, the picture is
// resolved through the hub's ui function, and countKey names the unread counter in the hub's
// counts, which can differ from the id.
struct Tab {
  const char* id;
  const char* picture;
  const char* textKey;
  const char* countKey;
};
constexpr Tab tabs[] = {{"messages", "btn_chat", "social_hub.messages", "messages"},
                        {"requests", "b_friend", "social_hub.requests", "requests"},
                        {"events", "tab_whatsnew", "social_hub.events", "events"},
                        {"help", "btn_feedback", "social_hub.help", "support"}};

// A field as display text: strings as they are, numbers formatted, and anything else, such as
// null, a boolean or an object, as empty text. Callers can therefore test for empty instead of
// checking types.
std::string text(const Json& record, const char* name) {
  const Json& value = field(record, name);
  return value.is_string() ? value.get<std::string>() : value.is_number() ? util::text_form::of(value) : std::string{};
}

// The first of the fields that holds a text that is not empty.
std::string firstText(const Json& record, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::string value = text(record, name);
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

namespace hub_panel {

// The text of an unread badge, empty when there is nothing to show. 99 gives "99" and 100 gives
// "99+".
std::string badgeText(const Json& count) {
  const double value = util::lenient_number::readDouble(count).value_or(0);
  // Written as a negation so that NaN, for which every comparison is false, also ends up without a
  // badge.
  if (!(value > 0)) return {};
  return value > 99 ? "99+" : util::text_form::ofNumber(value);
}

// Cuts UTF-8 text to at most the given number of bytes without splitting a character. With "aé" (3
// bytes) and a limit of 2, the byte at index 2 is a continuation byte, so end steps back to 1 and
// the result is "a".
std::string preview(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Needs a theme that is not null, since its name is read here; attach returns before building a
// Drawing when there is none.
Drawing::Drawing(hub::Hub& hub, engine::Group* parent, const ui::core::responsive::Metrics& metrics,
                 const ui::design::theme::ThemePtr& theme)
    : hub_(hub), parent_(parent), m_(metrics), theme_(theme), dark_(theme->name == "dark") {}

// Wraps an operation for use as a press handler. The handler holds the hub weakly, so a button
// does not keep the hub alive, and a press that comes after the hub is gone or destroyed does
// nothing. While step runs, the locked pointer keeps the hub alive even if the operation drops
// other owners.
std::function<void()> Drawing::act(std::function<void(hub::Hub&)> step) const {
  return [weak = hub_.weak_from_this(), step = std::move(step)] {
    auto hub = weak.lock();
    if (hub && !hub->destroyed) step(*hub);
  };
}

engine::Color Drawing::color(const std::string& name) const { return ui::design::theme::color(*theme_, name); }

// Places one line of text with y as its vertical centre; anchorX says which point of the text lies
// at x, 0.5 being its middle.
std::shared_ptr<engine::Text> Drawing::label(engine::Group* parent, const std::string& value, double x, double y,
                                             const std::string& colorName, bool bold, double size, double anchorX) {
  auto made = engine::Text::create(parent, {.text = value, .font = bold ? engine::Font::bold() : engine::Font::system(),
                                            .fontSize = size});
  made->anchorX = anchorX;
  made->anchorY = 0.5;
  made->x = x;
  made->y = y;
  made->color = color(colorName);
  return made;
}

// Centres a counter pill on x, y, or draws nothing for a count without badge text, so callers pass
// counts unchecked. The pill has one fixed width for every text.
void Drawing::badge(engine::Group* parent, const Json& count, double x, double y) {
  const std::string shown = badgeText(count);
  if (shown.empty()) return;
  auto pill = engine::RoundedRect::create(parent, x, y, badgeWidth, badgeHeight, badgeHeight / 2);
  pill->fill = engine::Paint::solid(color("danger"));
  label(parent, shown, x, y, "primaryText", true, 10, 0.5);
}

void Drawing::centred(const Area& area, const std::string& value, const std::string& colorName) {
  label(parent_, value, area.centerX(), area.top + area.height / 2, colorName, false, 13, 0.5);
}

// Creates a scrolling list and returns its content group with the y at which the first row starts.
// The content's origin is its middle, so rows run down from -content / 2: five rows of 58 in an
// area 400 high give a content of 400 and a start of -200, which puts the first row's centre at
// -171.
std::pair<engine::Group*, double> Drawing::list(const Area& area, double contentHeight, thread_rows::Scroll* scroll) {
  // The viewport keeps at least 60 even when the area is lower; the list then reaches below the
  // area.
  const double viewport = std::max(60.0, area.height);
  const double content = std::max(viewport, contentHeight);
  ui::core::scroll_container::Options options{.width = area.width, .height = viewport, .contentHeight = content, .alignTop = true};
  if (scroll) {
    // The start offset is worked out from the final viewport and content heights, so both must be
    // settled before this call.
    options.initialOffset = scroll->place(viewport, content);
    options.onScroll = [weak = hub_.weak_from_this()](double offset, auto&) {
      auto hub = weak.lock();
      if (!hub) return;
      // The callback given here asks for a redraw through changed(), which gathers many requests
      // within one tick into one. It locks the hub again because it may run after this handler has
      // returned.
      hub->threadScroll.scrolled(offset, [weak] {
        if (auto owner = weak.lock()) owner->changed();
      });
    };
  }
  auto scroller = add(ui::core::scroll_container::create(options), parent_, area.centerX(), area.top + viewport / 2);
  return {scroller->content.get(), -content / 2};
}

void Drawing::card(engine::Group* parent, double centerY, double width, double height, double radius,
                   const std::string& fill) {
  auto made = engine::RoundedRect::create(parent, 0, centerY, width, height, radius);
  made->fill = engine::Paint::solid(color(fill));
}

void Drawing::iconButton(engine::Group* parent, const std::string& name, double x, double y, std::function<void()> press,
                         bool enabled) {
  add(ui::controls::icon_button::create({.theme = theme_,
                                         .size = 24,
                                         .background = false,
                                         .image = hub_.ui(name),
                                         .imageSize = 16,
                                         .hitSize = 28,
                                         .enabled = enabled,
                                         .onPress = [press = std::move(press)](auto&) { press(); }}),
      parent, x, y);
}

// Draws the button with its left edge at left and returns its width, so that a caller can place
// things to its right. Measuring and creating use the same options, which keeps the two in
// agreement.
double Drawing::backButton(engine::Group* parent, double left, double y, std::function<void()> press) {
  ui::controls::button::Options options{.theme = theme_,
                                        .text = "‹ " + webT("social_hub.back"),
                                        .variant = "secondary",
                                        .onPress = [press = std::move(press)](auto&) { press(); }};
  const double width = ui::controls::action_button::measure(options);
  add(ui::controls::action_button::create(options), parent, left + width / 2, y);
  return width;
}

void Drawing::floatingButton(double footerHeight) {
  // With a footer the button is centred on it: a footer of 60 puts the centre 30 above the bottom
  // edge. Without one the fixed distance applies.
  const double y = footerHeight > 0 ? m_.bottom - footerHeight / 2 : m_.bottom - fabBottom;
  const double x = m_.right - fabRight;
  add(ui::controls::icon_button::create({.theme = theme_,
                                         .size = fabButton,
                                         .background = false,
                                         .image = hub_.ui("tab_communication2"),
                                         .imageSize = fabPicture,
                                         .onPress = [open = act([](hub::Hub& hub) { hub.open(); })](auto&) { open(); }}),
      parent_, x, y);
  badge(parent_, hub_.totalCount(), x + fabButton / 2 - 6, y - fabButton / 2 + 6);
}

// Draws from back to front: the dim layer, the frame, the layer that stops taps, the title row,
// the tabs, the content and last the picture viewer. The order matters, because later objects lie
// over earlier ones and the stopping layer must be above the dim layer but below the controls.
void Drawing::panel() {
  auto dim = add(ui::controls::tap_area::create(
                     {.width = m_.width, .height = m_.height, .onTap = act([](hub::Hub& hub) { hub.closePanel(); })}),
                 parent_, m_.centerX, m_.centerY);
  dim->hit->alpha = dimAlpha;

  // Landscape screens cap the width, others use all but 10 on each side: a screen 844 wide in
  // landscape gives 620, one 390 wide in portrait gives 370.
  const double width = m_.orientation == "landscape" ? std::min(panelMaxWidth, m_.width - 30) : m_.width - 20;
  const double height = m_.height - 20;
  const double left = m_.centerX - width / 2, top = m_.centerY - height / 2;
  auto frame = engine::RoundedRect::create(parent_, m_.centerX, m_.centerY, width, height, 14);
  frame->fill = engine::Paint::solid(color("surface"));
  frame->stroke = engine::Paint::solid(color("border"));
  frame->strokeWidth = 1;
  // Taps on the panel never reach the dim layer under it.
  add(ui::controls::tap_area::create({.width = width, .height = height}), parent_, m_.centerX, m_.centerY)->hit->alpha = 0;

  label(parent_, webT("social_hub.title"), left + 14, top + 22, "text", true, 16);
  ui::controls::button::Options close{.theme = theme_,
                                      .text = "×",
                                      .variant = "flat",
                                      .onPress = [close = act([](hub::Hub& hub) { hub.closePanel(); })](auto&) { close(); }};
  add(ui::controls::action_button::create(close), parent_, left + width - 10 - ui::controls::action_button::measure(close) / 2,
      top + 22);

  const int columns = width >= wideTabs ? 4 : 2;
  // Each column gives up 4 as space between tabs. A panel 370 wide has two columns of 179, so its
  // tabs are 175 wide.
  const double tabWidth = (width - 12) / columns - 4;
  int index = 0;
  for (const Tab& tab : tabs) {
    // Tabs fill row by row: with two columns, index 2 is row 1, column 0.
    const int row = index / columns, column = index % columns;
    const double x = left + 6 + ((width - 12) / columns) * (column + 0.5);
    const double y = top + tabsTop + tabHeight / 2 + row * tabRowGap;
    const bool selected = hub_.tab == tab.id;
    ui::controls::button::Options options{.theme = theme_,
                                          .text = webT(tab.textKey),
                                          .width = tabWidth,
                                          .height = tabHeight,
                                          .variant = selected ? "primary" : "secondary",
                                          .fitText = true,
                                          .image = hub_.ui(tab.picture),
                                          .imageSize = tabPicture,
                                          .onPress = [choose = act([id = std::string(tab.id)](hub::Hub& hub) {
                                                        // The id is copied into the handler as a string and
                                                        // runs through act, like the panel's other presses.
                                                        hub.setTab(id);
                                                      })](auto&) { choose(); }};
    // While selected, this tab's picture is tinted to stand out on the primary button: black under
    // the theme named "dark", white under others.
    if (selected && std::string(tab.id) == "requests") {
      options.imageThemeAdaptive = true;
      options.imageTintColor = dark_ ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    }
    add(ui::controls::button::create(options), parent_, x, y);
    badge(parent_, field(hub_.counts, tab.countKey), x + tabWidth / 2 - 8, y - tabHeight / 2 + 4);
    ++index;
  }
  // Division rounded up: four tabs in four columns make (4 + 3) / 4 = 1 row, in two columns (4 +
  // 1) / 2 = 2 rows. The content then starts 96 or 138 below the panel's top.
  const int rows = (static_cast<int>(std::size(tabs)) + columns - 1) / columns;
  const double contentTop = top + tabsTop + (rows - 1) * tabRowGap + tabHeight + 8;
  const Area area{left + 6, contentTop, width - 12, top + height - 8 - contentTop};

  // The first state that applies wins. Loading and an error replace the content whatever the tab,
  // an open chat goes before the selected tab, and a tab id matched by no branch falls through to
  // the contact list. The error text shown is a general one, not the one held in the hub.
  if (hub_.loading) {
    centred(area, webT("social_hub.loading"), "textMuted");
  } else if (hub_.error) {
    centred(area, webT("social_hub.error"), "danger");
  } else if (hub_.peer) {
    chatView(area);
  } else if (hub_.tab == "requests") {
    invitations(area);
  } else if (hub_.tab == "events") {
    eventsTab(area);
  } else if (hub_.tab == "help") {
    helpTab(area);
  } else {
    contacts(area);
  }
  if (hub_.imageViewer) imageViewer();
}

// Lists the hub's contacts in their given order, one card each; a tap opens the chat.
void Drawing::contacts(const Area& area) {
  constexpr double rowHeight = 58, cardHeight = 52, avatar = 38;
  if (hub_.contacts.empty()) return centred(area, webT("social_hub.empty_messages"), "textMuted");
  auto [content, top] = list(area, rowHeight * static_cast<double>(hub_.contacts.size()));
  const double half = area.width / 2;
  double y = top;
  for (const hub::Record& contact : hub_.contacts) {
    const double center = y + rowHeight / 2;
    card(content, center, area.width - 4, cardHeight, 9, "surfaceRaised");
    add(ui::controls::avatar::create(
            {.theme = theme_, .size = avatar, .url = text(*contact, "avatar_src"), .baseUrl = hub_.baseUrl}),
        content, -half + 10 + avatar / 2, center);
    const double textLeft = -half + 20 + avatar;
    label(content, firstText(*contact, {"display_label", "login"}), textLeft, center - 9, "text", true, 13);
    // The trainer flag is tested first, so a contact with both flags gets the trainer's label; one
    // with neither gets the friend label.
    const char* relation = hub::flag(field(*contact, "is_my_trainer"))   ? "social_hub.coach_request"
                           : hub::flag(field(*contact, "is_my_athlete")) ? "social_hub.incoming"
                                                                          : "social_hub.friend_request";
    label(content, webT(relation), textLeft, center + 10, "textMuted", false, 11);
    badge(content, field(*contact, "unread_count"), half - 24, center);
    // Added last so that it covers the card's texts and badge. The handler captures the shared
    // record itself, not a copy of its data, because the hub compares peers by identity.
    add(ui::controls::tap_area::create({.width = area.width - 4,
                                        .height = cardHeight,
                                        .onTap = act([contact](hub::Hub& hub) { hub.openChat(contact); })}),
        content, 0, center);
    y += rowHeight;
  }
}

// Shows the pending entries of the social log. It first collects them and then draws, since the
// list's height depends on how many remain after filtering.
void Drawing::invitations(const Area& area) {
  constexpr double rowHeight = 76, cardHeight = 70;
  std::vector<Json> pending;
  std::set<std::pair<std::string, std::string>> seen;
  // Both outcomes give a Json value, and binding it to a const reference keeps it alive to the end
  // of the function. Without social data it is null and fails the array test below.
  const Json& log = hub_.social ? field(*hub_.social, "log") : Json();
  if (log.is_array()) {
    for (const Json& entry : log) {
      const std::string kind = text(entry, "request_kind");
      if (kind.empty() || text(entry, "request_status") != "pending") continue;
      // One card for each pair of kind and entity id; the first entry in the log wins. Entries
      // that are not pending were skipped above, so a decided entry does not hide a later pending
      // one with the same pair.
      if (!seen.insert({kind, util::text_form::of(field(entry, "entity_id"))}).second) continue;
      pending.push_back(entry);
    }
  }
  if (pending.empty()) return centred(area, webT("social_hub.empty_requests"), "textMuted");
  auto [content, top] = list(area, rowHeight * static_cast<double>(pending.size()));
  const double half = area.width / 2;
  double y = top;
  for (const Json& entry : pending) {
    const double center = y + rowHeight / 2;
    card(content, center, area.width - 4, cardHeight, 9, "surfaceRaised");
    label(content, firstText(entry, {"peer_display_label", "actor_display_label", "peer_login"}), -half + 12, center - 20,
          "text", true, 13);
    label(content,
          webT(text(entry, "request_kind") == "friend_request" ? "social_hub.friend_request" : "social_hub.coach_request"),
          -half + 12, center - 2, "textMuted", false, 11);
    if (hub::flag(field(entry, "can_decide"))) {
      // The lambda sees entry by reference, but the handler inside captures its own copies of
      // entry and answer; it must, as it outlives this loop and the pending list.
      auto decision = [&](const char* key, const char* variant, const std::string& answer) {
        return ui::controls::button::Options{
            .theme = theme_,
            .text = webT(key),
            .variant = variant,
            .onPress = [decide = act([entry, answer](hub::Hub& hub) { hub.decide(entry, answer); })](auto&) { decide(); }};
      };
      const auto decline = decision("social_hub.decline", "secondary", "decline");
      const auto accept = decision("social_hub.accept", "primary", "accept");
      const double declineWidth = ui::controls::action_button::measure(decline);
      const double acceptWidth = ui::controls::action_button::measure(accept);
      const double buttonsY = center + 16;
      // Laid out from the right edge inwards. With half = 179, a decline button 70 wide is centred
      // at 134; an accept button 80 wide then goes to 134 - 35 - 8 - 40 = 51, leaving 8 between
      // them.
      const double declineX = half - 10 - declineWidth / 2;
      add(ui::controls::action_button::create(decline), content, declineX, buttonsY);
      add(ui::controls::action_button::create(accept), content, declineX - declineWidth / 2 - 8 - acceptWidth / 2, buttonsY);
    }
    y += rowHeight;
  }
}

// Lists the events as they come from the service, with one sentence and the creation time on each
// card.
void Drawing::eventsTab(const Area& area) {
  constexpr double rowHeight = 64, cardHeight = 58;
  const Json& items = hub_.events ? field(*hub_.events, "items") : Json();
  if (!items.is_array() || items.empty()) return centred(area, webT("social_hub.empty_events"), "textMuted");
  auto [content, top] = list(area, rowHeight * static_cast<double>(items.size()));
  const double half = area.width / 2;
  // Not every theme need define infoBg, so unread events fall back to the ordinary card colour
  // when it is absent.
  const bool hasInfo = theme_->colors.count("infoBg") > 0;
  double y = top;
  for (const Json& event : items) {
    const double center = y + rowHeight / 2;
    const bool unread = hub::flag(field(event, "is_unread"));
    card(content, center, area.width - 4, cardHeight, 9, unread && hasInfo ? "infoBg" : "surfaceRaised");
    const std::string actor = firstText(event, {"actor_name", "actor_display_name", "actor_login"});
    // The message key is built from the event's code. The same actor is passed under both
    // placeholder names, so a translation may use either.
    auto sentence = label(content, webT("social_hub.event_" + text(event, "event_code"), {{"trainer", actor}, {"user", actor}}),
                          -half + 12, center - 9, "text", true, 12);
    // A sentence too long for its card is squeezed horizontally to fit instead of wrapping: 400
    // wide in a card area of 358 gets a scale of 334 / 400 = 0.835.
    if (sentence->width() > area.width - 24) sentence->xScale = (area.width - 24) / sentence->width();
    label(content, text(event, "created_at"), -half + 12, center + 12, "textMuted", false, 10);
    y += rowHeight;
  }
}

}  // namespace hub_panel

namespace hub {

// Takes down what was drawn, and can be called when nothing is.
void Hub::clearView() {
  // The list is moved out first, so a destroy that reaches back into components cannot disturb the
  // loop. The clear after it gives the moved-from vector a definite empty state.
  auto drawn = std::move(components);
  components.clear();
  // Components go in reverse order of their creation, and before the group that holds the drawing.
  // A standard exception from one is logged and the rest are still destroyed.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    try {
      (*it)->destroy();
    } catch (const std::exception& error) {
      engine::runtime().log(std::string("[social] clearing the panel: ") + error.what());
    }
  }
  if (view) view->removeSelf();
  view.reset();
}

// Every call rebuilds the view from the hub's current state, so it can be repeated after each
// change. The old drawing goes first, even when nothing new can be drawn because the root or theme
// is null or the hub is destroyed.
void Hub::attach(engine::Group* root, const ui::core::responsive::Metrics& metrics, ui::design::theme::ThemePtr theme,
                 AttachOptions options) {
  clearView();
  viewRoot = root;
  viewTheme = theme;
  if (!root || !theme || destroyed) return;
  view = engine::Group::create(root);
  // The drawing object lives only for this call. Handlers created through it must therefore
  // capture the hub weakly, as act does, and not the Drawing.
  hub_panel::Drawing drawing(*this, view.get(), metrics, theme);
  if (!openState) {
    if (fabEnabled) drawing.floatingButton(options.footerHeight);
  } else {
    drawing.panel();
  }
  // Comes after the drawing, since list() asks threadScroll for its place while the panel is being
  // built. It also runs when the button or nothing was drawn, but not after the early return
  // above.
  threadScroll.drawn();
}

}  // namespace hub

}  // namespace zem::features::social
