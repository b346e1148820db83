// The panel's threads: the chat view with its contact actions, bubbles and composer, the help
// tab with its support threads, and the picture viewer.
#include <algorithm>
#include <cmath>

#include "engine/picture_key.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/social/dumbbell_pattern.hpp"
#include "src/features/social/hub_panel.hpp"
#include "src/navigation/json_values.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::social::hub_panel {

namespace {

using navigation::json_values::field;
namespace lenient = util::lenient_number;

constexpr const char* dumbbellImage = "assets/common/images/ui/pic_dumbbell.png";
// The bubble constants serve both bubbleHeight(), which reserves room, and bubble(), which draws
// into it. The image block is 4 taller than the thumbnail, which leaves a gap beneath it.
constexpr double bubbleShare = 0.82, bubbleSide = 7;
constexpr double imageBlock = 72, thumbnail = 68;
// The tall composer exceeds the short one by 28, the strip for the image-ready or editing line. In
// both forms the field starts 4 below its top and is 86 high, so 4 stay free at the bottom.
constexpr double composerTall = 122, composerShort = 94, composerFieldHeight = 86;
constexpr double viewerAlpha = 0.88, zoomStep = 0.25, minZoom = 0.5, maxZoom = 3;
// Added to a request's id in helpTab(), so a support request and a chat peer with the same id get
// different dumbbell layouts.
constexpr double supportSeedOffset = 7919;

// Gives a string as it is and a number in its text form. Any other kind of value becomes empty,
// which callers here take as "nothing to show".
std::string text(const Json& record, const char* name) {
  const Json& value = field(record, name);
  return value.is_string() ? value.get<std::string>() : value.is_number() ? util::text_form::of(value) : std::string{};
}

std::string attachmentUrl(const Json& message) { return text(field(message, "attachment"), "url"); }

// Compares as doubles, so 7 and 7.0 match. If either side can't be read as a number the answer is
// false, even when both are unreadable.
bool sameNumber(const Json& left, const Json& right) {
  const auto a = lenient::readDouble(left), b = lenient::readDouble(right);
  return a && b && *a == *b;
}

}  // namespace

// The sum mirrors the vertical steps in bubble(): 8 above, the image block, 5 between image and
// body, the body with 4 below, then 25 for the date and icons. An image with a body 40 high gives
// 8 + 72 + 5 + 40 + 4 + 25 = 154. With neither, the sum of 33 is raised to 42. Change a distance
// in one method and the other must follow, or the content runs over the bubble's edge.
double Drawing::bubbleHeight(const Json& message, double width, bool withImages) {
  const std::string shown = text(message, "body");
  // Measured at the width bubble() gives its text, the bubble less 9 on each side. The floor keeps
  // at least one line's room for a body that isn't empty.
  const double body =
      shown.empty() ? 0 : std::max(hub_.bodyHeights.of(shown, bubbleShare * width - 18), thread_rows::bodyFont + 3);
  const double image = withImages && !attachmentUrl(message).empty() ? imageBlock : 0;
  return std::max(42.0, 8 + image + (image > 0 && body > 0 ? 5 : 0) + body + (body > 0 ? 4 : 0) + 18 + 7);
}

// Draws one message in content coordinates, where x = 0 is the middle of the view. For a view 400
// wide the bubble is 328 wide, and its centre is at 200 - 7 - 164 = 29 for an own message and at
// -29 for another's. The height must come from bubbleHeight() with the same withImages.
void Drawing::bubble(engine::Group* parent, const Json& message, double top, double height, double viewWidth, bool own,
                     bool withImages) {
  const double width = bubbleShare * viewWidth;
  const double half = viewWidth / 2;
  const double centerX = own ? half - bubbleSide - width / 2 : -half + bubbleSide + width / 2;
  const double left = centerX - width / 2, right = centerX + width / 2, bottom = top + height;
  auto shape = engine::RoundedRect::create(parent, centerX, top + height / 2, width, height, 11);
  shape->fill = engine::Paint::solid(own ? engine::Color{0.12, 0.64, 0.34, 0.18} : engine::Color{0.16, 0.45, 0.86, 0.18});
  shape->stroke = engine::Paint::solid(own ? engine::Color{0.1, 0.56, 0.28, 0.68} : engine::Color{0.14, 0.39, 0.78, 0.68});
  shape->strokeWidth = 1;

  double y = top + 8;
  // Left empty without images, the same condition as in bubbleHeight(), so no thumbnail appears
  // that the height didn't count.
  const std::string url = withImages ? attachmentUrl(message) : std::string{};
  if (!url.empty()) {
    const double x = left + 9 + thumbnail / 2;
    add(ui::data::remote_image::create({.theme = theme_,
                                        .size = thumbnail,
                                        .radius = 7,
                                        .url = url,
                                        .baseUrl = hub_.baseUrl,
                                        .onPress = [open = act([url](hub::Hub& hub) { hub.openChatImage(url); })](auto&) {
                                          open();
                                        }}),
        parent, x, y + thumbnail / 2);
    // Only the own side gets the button that removes the attachment alone, on the thumbnail's
    // upper right corner. The message is captured by value, because the callers' message list is a
    // local that is gone when the button is pressed.
    if (own) {
      iconButton(parent, "btn_delete", x + thumbnail / 2 - 4, y + 4,
                 act([message](hub::Hub& hub) { hub.deleteAttachment(message); }));
    }
    y += imageBlock;
  }
  const std::string body = text(message, "body");
  if (!body.empty()) {
    if (!url.empty()) y += 5;
    // Anchored at its top left corner, so wrapped lines grow downwards from y into the room that
    // was measured for them.
    auto shown = engine::Text::create(parent, {.text = body, .width = width - 18, .font = engine::Font::system(),
                                               .fontSize = thread_rows::bodyFont});
    shown->anchorX = 0;
    shown->anchorY = 0;
    shown->x = left + 9;
    shown->y = y;
    shown->color = color("text");
  }
  label(parent, text(message, "created_at"), left + 9, bottom - 12, "textMuted", false, 8);
  // withImages also decides on the message actions: the help tab passes false, so its bubbles end
  // here, without delete or edit.
  if (!withImages) return;
  double iconX = right - 16;
  // Both buttons follow the message's own flags, not the side it is drawn on. The slot moves left
  // by 26 only if delete is shown, so edit alone takes the corner.
  if (hub::flag(field(message, "can_delete"))) {
    iconButton(parent, "btn_delete", iconX, bottom - 13, act([message](hub::Hub& hub) { hub.deleteChat(message); }));
    iconX -= 26;
  }
  if (hub::flag(field(message, "can_edit"))) {
    iconButton(parent, "btn_edit", iconX, bottom - 13, act([message](hub::Hub& hub) { hub.editChat(message); }));
  }
}

// Must run before the bubbles are added to the same content, so that the marks lie behind them.
// The images go into a layer of their own, which carries the key describing what it shows.
void Drawing::pattern(engine::Group* content, std::int64_t seed, double width, double height,
                      const std::optional<ui::core::scroll_window::Range>& near) {
  const double alpha = dark_ ? 0.12 : 0.14;
  // A turned and enlarged mark reaches less than a picture's size from its centre.
  constexpr double reach = dumbbell_pattern::pictureSize;
  auto layer = engine::Group::create(content);
  // The key takes the opacity and each drawn mark's place, turn and scale. Anything new that
  // changes how the marks look has to be added too, or an older picture would pass for the current
  // one.
  engine::PictureKey key;
  key.add(alpha);
  for (const auto& mark : hub_.pattern.layout(seed, width, height)) {
    // Marks are placed from the content's centre, while the range counts from its top. In content
    // 1000 high, a mark at y = -400 is 100 from the top.
    const double fromTop = mark.y + height / 2;
    if (!ui::core::scroll_window::builds(near, fromTop - reach, fromTop + reach)) continue;
    auto picture = engine::Image::create(layer.get(), dumbbellImage, engine::Dir::resource, dumbbell_pattern::pictureSize,
                                         dumbbell_pattern::pictureSize);
    // Every mark uses the same image file, so after one failure the rest aren't tried. The thread
    // is then drawn with the marks made so far, or none.
    if (!picture) break;
    picture->x = mark.x;
    picture->y = mark.y;
    picture->rotation = mark.rotation;
    picture->xScale = picture->yScale = mark.scale;
    picture->alpha = alpha;
    key.add(mark.x).add(mark.y).add(mark.rotation).add(mark.scale);
  }
  // Set after the loop, once the key holds all the marks that were drawn.
  layer->attachment = key;
}

// Measures every message first, since the scroller needs the total height and each row its top,
// and only then builds the bubbles near the viewport. Messages that aren't an array give no
// heights, which leaves the pattern without bubbles.
void Drawing::thread(const Area& area, const Json& messages, std::int64_t seed, const OwnTest& own, bool withImages) {
  std::vector<double> heights;
  if (messages.is_array()) {
    for (const Json& message : messages) heights.push_back(bubbleHeight(message, area.width, withImages));
  }
  const thread_rows::Stack stack = thread_rows::stack(heights);
  auto [content, top] = list(area, stack.total, &hub_.threadScroll);
  // Read after list(), which was given this same scroll to place the scroller.
  const auto near = hub_.threadScroll.built();
  // The content's origin is its centre, so its top is minus half its height: a top of -300 means
  // 600. This takes the height list() really gave instead of assuming it equals the stack's total.
  pattern(content, seed, area.width, -2 * top, near);
  for (std::size_t index = 0; index < stack.rows.size(); ++index) {
    const thread_rows::Row& row = stack.rows[index];
    // Row tops count from the content's top, as the range does; adding top turns them into content
    // coordinates for bubble(). Rows and messages share an index because each message gave exactly
    // one height.
    if (ui::core::scroll_window::builds(near, row.top, row.top + row.height)) {
      bubble(content, messages[index], top + row.top, row.height, area.width, own(messages[index]), withImages);
    }
  }
}

// The draft lives in the hub and not in the control: each drawing fills a new field from it, and
// typing writes it back, so a redraw keeps the text. The member pointer chooses which draft.
void Drawing::composerField(engine::Group* parent, const Area& box, std::string hub::Hub::*draft,
                            const std::string& placeholder, bool multiline) {
  // Named after the draft it writes, of which the hub holds one each.
  const char* written = draft == &hub::Hub::chatDraft ? "social_hub.chat_draft"
                        : draft == &hub::Hub::helpDraft ? "social_hub.help_draft"
                                                        : "social_hub.support_draft";
  // Holds the hub weakly, so a late event from the field does nothing once the hub is gone. It
  // only stores the text and doesn't call changed(), so typing by itself asks for no redraw.
  auto write = [weak = hub_.weak_from_this(), draft](const std::string& typed) {
    if (auto hub = weak.lock()) (*hub).*draft = typed;
  };
  ui::controls::text_field::Options options{.theme = theme_,
                                            .width = box.width,
                                            .value = hub_.*draft,
                                            .placeholder = placeholder,
                                            .multiline = multiline,
                                            .onChange = [write](const Json& value, auto&) {
                                              if (value.is_string()) write(value.get<std::string>());
                                            },
                                            .onInput = [write](const std::string& typed, auto&) { write(typed); },
                                            .identity = {nullptr, written}};
  // Only the multiline field takes the box's height. The single-line one keeps its standard height
  // and is centred in the box.
  if (multiline) {
    options.height = box.height;
    add(ui::controls::text_field::create(options), parent, box.centerX(), box.top + box.height / 2);
  } else {
    add(ui::controls::text_field::standard(options), parent, box.centerX(), box.top + box.height / 2);
  }
}

// Needs hub_.peer to be set. The view is laid out from both ends: header and optional actions fix
// the thread's top, the composer's height fixes its bottom, and the thread gets what is between.
void Drawing::chatView(const Area& area) {
  const Json& peer = *hub_.peer;
  const double headerY = area.top + 16;
  const double backWidth = backButton(parent_, area.left, headerY, act([](hub::Hub& hub) { hub.leaveChatView(); }));
  const std::string name = text(peer, "display_short").empty() ? text(peer, "login") : text(peer, "display_short");
  const double nameLeft = area.left + backWidth + 10, nameRoom = area.width - backWidth - 50;
  auto title = label(parent_, name, nameLeft, headerY, "text", true, 15);
  // A name that is too long is squeezed sideways, not cut: 250 wide in a room of 200 gives a scale
  // of 0.8.
  if (title->width() > nameRoom) title->xScale = nameRoom / title->width();
  iconButton(parent_, "pic_settings", area.left + area.width - 16, headerY,
             act([](hub::Hub& hub) {
               hub.chatMenu = !hub.chatMenu;
               hub.changed();
             }));

  double threadTop = area.top + 40;
  if (hub_.chatMenu) {
    std::vector<std::pair<const char*, const char*>> actions;
    if (hub::flag(field(peer, "is_friend"))) actions.emplace_back("social_hub.remove_friend", "friend");
    if (hub::flag(field(peer, "is_my_trainer"))) actions.emplace_back("social_hub.remove_trainer", "trainer");
    if (hub::flag(field(peer, "is_my_athlete"))) actions.emplace_back("social_hub.remove_athlete", "athlete");
    // The options are collected before anything is drawn, because their total width decides
    // between one row and a column.
    std::vector<ui::controls::button::Options> buttons;
    double widths = 0;
    for (const auto& [key, kind] : actions) {
      buttons.push_back({.theme = theme_,
                         .text = webT(key),
                         .variant = "secondary",
                         .onPress = [remove = act([kind = std::string(kind)](hub::Hub& hub) { hub.removeRelation(kind); })](
                                        auto&) { remove(); }});
      widths += ui::controls::action_button::measure(buttons.back());
    }
    // The empty case is split off because size() is unsigned: 0 - 1 would wrap to a huge number.
    // Three buttons give two gaps, 12.
    const double gaps = buttons.empty() ? 0 : 6 * static_cast<double>(buttons.size() - 1);
    // In an area 360 wide the room is 344. Three buttons of 110 need 330 + 12 = 342 and share a
    // centred row; at 115 they need 357 and go one below the other.
    if (widths + gaps <= area.width - 16) {
      double x = area.centerX() - (widths + gaps) / 2;
      for (const auto& options : buttons) {
        const double width = ui::controls::action_button::measure(options);
        add(ui::controls::action_button::create(options), parent_, x + width / 2, area.top + 56);
        x += width + 6;
      }
      threadTop = area.top + 76;
    } else {
      double y = area.top + 56;
      for (const auto& options : buttons) {
        add(ui::controls::action_button::create(options), parent_, area.centerX(), y);
        y += 31;
      }
      // The column's centres are 31 apart from 56 down. Three buttons sit at 56, 87 and 118, and
      // the thread starts at 58 + 93 = 151.
      threadTop = area.top + 58 + 31 * static_cast<double>(buttons.size());
    }
  }

  const bool tall = hub_.pendingImage || hub_.editingMessage;
  const double composerTop = area.bottom() - (tall ? composerTall : composerShort);
  // The conditional yields a copy, which the reference keeps alive to the end of the method. The
  // ownership test may therefore hold it by reference, as thread() uses the test only during the
  // call.
  const Json& current = hub_.social ? field(field(*hub_.social, "current_user"), "id") : Json();
  const Json messages = hub_.chat ? field(*hub_.chat, "messages") : Json::array();
  // Seeded by the peer's id, so a conversation keeps its pattern from one drawing to the next. An
  // id that can't be read counts as 1.
  const auto seed = static_cast<std::int64_t>(lenient::readDouble(field(peer, "user_id")).value_or(1));
  // While the current user isn't known, no message counts as own and all bubbles stand on the
  // other side.
  thread({area.left, threadTop, area.width, composerTop - threadTop - 4}, messages, seed,
         [&current](const Json& message) { return !current.is_null() && sameNumber(current, field(message, "sender_user_id")); },
         true);

  double fieldTop = composerTop;
  if (tall) {
    const double lineY = composerTop + 14;
    // The strip has room for one line; if an image is pending and a message is being edited, the
    // image's line wins.
    if (hub_.pendingImage) {
      label(parent_, webT("social_hub.image_ready"), area.left + 8, lineY, "text", false, 12);
      ui::controls::button::Options drop{.theme = theme_,
                                         .text = "×",
                                         .variant = "flat",
                                         .onPress = [drop = act([](hub::Hub& hub) {
                                                       hub.pendingImage.reset();
                                                       hub.changed();
                                                     })](auto&) { drop(); }};
      add(ui::controls::action_button::create(drop), parent_,
          area.left + area.width - 8 - ui::controls::action_button::measure(drop) / 2, lineY);
    } else {
      label(parent_, webT("social_hub.editing_message"), area.left + 8, lineY, "text", false, 12);
      ui::controls::button::Options cancel{.theme = theme_,
                                           .text = webT("social_hub.cancel_edit"),
                                           .variant = "ghost",
                                           .onPress = [cancel = act([](hub::Hub& hub) {
                                                         hub.editingMessage.reset();
                                                         // New messages and edits share this draft, so it is
                                                         // emptied along with the edit. Otherwise the edited
                                                         // text would stay in the field as if it were a new
                                                         // message.
                                                         hub.chatDraft.clear();
                                                         hub.changed();
                                                       })](auto&) { cancel(); }};
      add(ui::controls::action_button::create(cancel), parent_,
          area.left + area.width - 8 - ui::controls::action_button::measure(cancel) / 2, lineY);
    }
    // Moves the field and its buttons below the strip by the same 28 the composer grew, so they
    // keep their distance from the bottom edge.
    fieldTop += composerTall - composerShort;
  }
  composerField(parent_, {area.left, fieldTop + 4, area.width - 66, composerFieldHeight}, &hub::Hub::chatDraft,
                webT("social_hub.write_message"), true);
  const double controlsX = area.left + area.width - 28;
  auto send = act([](hub::Hub& hub) { hub.sendChat(); });
  // Both buttons run the same send step; only the picture tells saving an edit from sending.
  // Attaching, further down, is disabled during an edit.
  if (hub_.editingMessage) {
    add(ui::controls::button::create({.theme = theme_,
                                      .width = 42,
                                      .height = 40,
                                      .image = hub_.ui("pic_save"),
                                      .onPress = [send](auto&) { send(); }}),
        parent_, controlsX, fieldTop + 26);
  } else {
    iconButton(parent_, "pic_send2", controlsX, fieldTop + 26, send);
  }
  iconButton(parent_, "pic_attach", controlsX, fieldTop + 68, act([](hub::Hub& hub) { hub.pickChatImage(); }),
             !hub_.editingMessage);
}

// Has two states. Without an active request it shows the question field and the list of requests;
// with one, that request's thread.
void Drawing::helpTab(const Area& area) {
  if (!hub_.activeSupport) {
    label(parent_, webT("social_hub.support_hint"), area.left + 4, area.top + 12, "textMuted", false, 12);
    const double fieldHeight = theme_->tokens.formField.height;
    composerField(parent_, {area.left, area.top + 28, area.width - 50, fieldHeight}, &hub::Hub::helpDraft,
                  webT("social_hub.support_placeholder"), false);
    iconButton(parent_, "pic_send2", area.left + area.width - 22, area.top + 28 + fieldHeight / 2,
               act([](hub::Hub& hub) { hub.sendFeedback(); }));
    constexpr double rowHeight = 54, cardHeight = 48;
    const Json& items = hub_.support ? field(*hub_.support, "items") : Json();
    if (!items.is_array() || items.empty()) return;
    const double listTop = area.top + 36 + fieldHeight;
    auto [content, top] = list({area.left, listTop, area.width, area.bottom() - listTop},
                               rowHeight * static_cast<double>(items.size()));
    const double half = area.width / 2;
    // Starts at the content's top as list() answers it and moves down one row per item. The 48
    // high cards in rows of 54 leave 6 between them.
    double y = top;
    for (const Json& item : items) {
      const double center = y + rowHeight / 2;
      card(content, center, area.width - 4, cardHeight, 8, "surfaceRaised");
      auto shown = label(content, preview(text(item, "message")), -half + 12, center, "text", false, 12);
      if (shown->width() > area.width - 60) shown->xScale = (area.width - 60) / shown->width();
      badge(content, field(item, "unread_count"), half - 24, center);
      // The tap may come long after this drawing, when the local items are gone, so the row keeps
      // its own copy of the request.
      auto request = std::make_shared<Json>(item);
      add(ui::controls::tap_area::create({.width = area.width - 4,
                                          .height = cardHeight,
                                          .onTap = act([request](hub::Hub& hub) { hub.openSupport(request); })}),
          content, 0, center);
      y += rowHeight;
    }
    return;
  }
  const Json& request = *hub_.activeSupport;
  // A closed request can still be read, but has neither the close button nor the field for a
  // reply.
  const bool closed = text(request, "status") == "closed";
  const double headerY = area.top + 16;
  backButton(parent_, area.left, headerY, act([](hub::Hub& hub) {
               // The request and its messages are dropped together, so the next request opened
               // can't start with this one's thread.
               hub.activeSupport.reset();
               hub.supportChat.reset();
               hub.changed();
             }));
  if (!closed) {
    ui::controls::button::Options close{.theme = theme_,
                                        .text = webT("social_hub.close_request"),
                                        .variant = "danger",
                                        .onPress = [close = act([](hub::Hub& hub) { hub.closeSupport(); })](auto&) { close(); }};
    add(ui::controls::action_button::create(close), parent_,
        area.left + area.width - ui::controls::action_button::measure(close) / 2, headerY);
  }
  const Json& current = hub_.supportChat ? field(*hub_.supportChat, "current_user_id") : Json();
  const Json messages = hub_.supportChat ? field(*hub_.supportChat, "messages") : Json::array();
  // Request 12 gives 12 + 7919 = 7931; an id that can't be read gives 7920.
  const auto seed = static_cast<std::int64_t>(lenient::readDouble(field(request, "id")).value_or(1) + supportSeedOffset);
  // Takes off 40 for the header and 54 for the reply row, whose field is centred 27 above the
  // bottom.
  thread({area.left, area.top + 40, area.width, area.height - 40 - 54}, messages, seed,
         [&current](const Json& message) { return sameNumber(current, field(message, "sender_user_id")); }, false);
  if (closed) return;
  const double fieldHeight = theme_->tokens.formField.height;
  const double fieldTop = area.bottom() - 27 - fieldHeight / 2;
  composerField(parent_, {area.left, fieldTop, area.width - 50, fieldHeight}, &hub::Hub::supportDraft,
                webT("social_hub.write_message"), false);
  iconButton(parent_, "pic_send2", area.left + area.width - 22, fieldTop + fieldHeight / 2,
             act([](hub::Hub& hub) { hub.sendSupport(); }));
}

// Needs hub_.imageViewer to be set. The backdrop and close button come first, before the early
// returns, so the viewer can also be closed while loading or after an error.
void Drawing::imageViewer() {
  const hub::ImageViewer& viewer = *hub_.imageViewer;
  auto layer = add(ui::controls::tap_area::create({.width = m_.width, .height = m_.height}), parent_, m_.centerX, m_.centerY);
  layer->hit->alpha = viewerAlpha;
  ui::controls::button::Options close{.theme = theme_,
                                      .text = "×",
                                      .variant = "secondary",
                                      .onPress = [close = act([](hub::Hub& hub) {
                                                    hub.imageViewer.reset();
                                                    hub.changed();
                                                  })](auto&) { close(); }};
  add(ui::controls::action_button::create(close), parent_, m_.right - 16 - ui::controls::action_button::measure(close) / 2,
      m_.top + 28);
  const Area screen{m_.left, m_.top, m_.width, m_.height};
  if (viewer.loading) return centred(screen, webT("social_hub.loading"), "primaryText");
  auto size = viewer.error ? std::nullopt : engine::runtime().graphics().imageSize(ui::data::image_cache::cachePath(viewer.filename));
  std::shared_ptr<engine::Image> picture;
  // Sizes of 0 are refused because the fit below divides by them. A reported error, an unknown
  // size and a failed image all leave the picture null and end in the same error text.
  if (size && size->first > 0 && size->second > 0) {
    picture = engine::Image::create(parent_, viewer.filename, engine::Dir::caches, size->first, size->second);
  }
  if (!picture) return centred(screen, webT("social_hub.error"), "danger");
  // The smaller ratio makes the whole picture fit, with room kept for the buttons above and below.
  // On a 360 by 640 screen, 1080 by 1920 gives min(0.3, 0.271875) = 0.271875. A small picture is
  // enlarged, as the ratio isn't capped at 1.
  const double fit = std::min((m_.width - 36) / size->first, (m_.height - 118) / size->second);
  picture->x = m_.centerX;
  picture->y = m_.centerY - 20;
  picture->xScale = picture->yScale = fit * std::clamp(viewer.zoom, minZoom, maxZoom);
  std::weak_ptr<engine::Image> shown = picture;
  // Rescales the image in place without a redraw, and stores the zoom in the hub so that a later
  // drawing starts from it. The hub and image are held weakly and the viewer is checked again,
  // since any of them may be gone by the press.
  auto zoomBy = [weak = hub_.weak_from_this(), shown, fit](double step) {
    auto hub = weak.lock();
    auto image = shown.lock();
    if (!hub || !hub->imageViewer || !image) return;
    // Clamped before it is stored, so presses at the limit don't pile up: from 3, "+" stays at 3
    // and the next "−" gives 2.75 at once.
    hub->imageViewer->zoom = std::clamp(hub->imageViewer->zoom + step, minZoom, maxZoom);
    image->xScale = image->yScale = fit * hub->imageViewer->zoom;
  };
  for (const auto& [glyph, step, offset] : {std::tuple{"−", -zoomStep, -30.0}, std::tuple{"+", zoomStep, 30.0}}) {
    add(ui::controls::button::create({.theme = theme_,
                                      .text = glyph,
                                      .width = 48,
                                      .height = 40,
                                      .variant = "secondary",
                                      .onPress = [zoomBy, step = step](auto&) { zoomBy(step); }}),
        parent_, m_.centerX + offset, m_.bottom - 40);
  }
}

}  // namespace zem::features::social::hub_panel
