// The sync footer: whether the week's edits are saved, and in a revision conflict the two ways
// out. It leaves the right end free for the rest timer's and the social hub's floating buttons.
#include <algorithm>

#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"

namespace zem::domains::training::week::screen {
namespace {

constexpr double footerLine = 46;
constexpr double conflictNarrow = 86;
constexpr double timerRoom = 86;
constexpr double socialRoom = 46;
// The conflict text's lines: three beside the buttons, two over the buttons stacked, three over
// them side by side.
constexpr double threeLines = 34, twoLines = 23;
constexpr double fittedSize = 9, labelPadding = 16;  // how far a button shrinks its label, and the room it keeps

struct SyncLook {
  std::string text, color;
  bool fromReply = false;  // the service's own words: kept to one line
};

SyncLook syncLook(const controller::Controller& week) {
  using controller::Sync;
  switch (week.sync()) {
    case Sync::none:
    case Sync::clean:
      break;
    case Sync::saving:
      return {weekText("main.status.saving", "Сохраняю изменения..."), "gold"};
    case Sync::saved:
      return {weekText("main.status.saved", "Изменения успешно сохранены."), "primary"};
    case Sync::offline:
      return {weekText("main.status.saved_on_device", "Сохранено на устройстве. Отправлю при появлении сети."), "gold"};
    case Sync::error:
      if (week.syncMessage.empty()) return {weekText("main.status.save_failed", "Не удалось сохранить изменения."), "danger"};
      return {week.syncMessage, "danger", true};
    case Sync::conflict:
      return {conflictText(week), "danger", !week.syncMessage.empty()};
  }
  return {weekText("main.status.no_changes", "Нет изменений"), "tabLevel2"};
}

}  // namespace

std::string conflictText(const controller::Controller& week) {
  // A refused set puts its reason here; it says more than the general conflict text.
  if (!week.syncMessage.empty()) return week.syncMessage;
  return weekText("main.status.data_revision_conflict",
                  "Дневник изменён в другом окне или на другом устройстве. Выберите версию.");
}

std::string syncText(const controller::Controller& week) { return syncLook(week).text; }
std::string syncColor(const controller::Controller& week) { return syncLook(week).color; }

double footerHeight(const controller::Controller& week, double width) {
  if (isWelcome(week) || !model::hasWeek(week.week)) return 0;
  if (week.sync() == controller::Sync::conflict) return width >= wideWidth ? footerLine : conflictNarrow;
  return footerLine;
}

Band footerBand(double width, bool socialFabVisible) {
  Band band{10, width - timerRoom - (socialFabVisible ? socialRoom : 0)};
  band.right = std::max(band.right, band.left + 96);
  return band;
}

void footer(const FooterContext& context, const controller::Controller& week, const FooterActions& actions) {
  if (!context.root || context.height <= 0) return;
  const auto& theme = *context.theme;
  const double left = context.x - context.width / 2;
  const double top = context.bottom - context.height;
  const double middle = top + context.height / 2;
  auto group = engine::Group::create(context.root);
  auto background = engine::Rect::create(group.get(), context.x, middle, context.width, context.height);
  background->fill = engine::Paint::solid(colorOf(theme, "surface"));
  background->stroke = engine::Paint::solid(colorOf(theme, "border"));
  background->strokeWidth = 1;
  Band band = footerBand(context.width, context.socialFabVisible);
  band.left += left;
  band.right += left;
  const double bandCentre = (band.left + band.right) / 2;
  const SyncLook look = syncLook(week);
  const bool wide = context.width >= wideWidth;
  // The service's own words on one line; the catalog's texts wrap in the room they have.
  auto shown = [&look](double width, double size) {
    return look.fromReply ? fitLine(look.text, width, size, true) : look.text;
  };
  if (week.sync() != controller::Sync::conflict) {
    const double size = wide ? 10 : 9;
    addText(*group, shown(band.width(), size), bandCentre, middle, size, true, colorOf(theme, look.color), band.width(),
            engine::TextAlign::center);
    return;
  }
  auto press = [](const std::function<void()>& act) {
    return [act](ui::controls::button::Button&) {
      if (act) act();
    };
  };
  ui::controls::button::Options accept, send;
  accept.theme = send.theme = context.theme;
  accept.text = weekText("main.status.accept_server_version", "Принять серверный");
  accept.variant = "secondary";
  accept.onPress = press(actions.acceptServer);
  send.text = weekText("main.status.send_my_version", "Отправить мой");
  send.onPress = press(actions.sendMine);
  if (wide || band.width() >= 300) {
    const double sendWidth = ui::controls::action_button::measure(send);
    const double acceptWidth = ui::controls::action_button::measure(accept);
    const double sendX = band.right - sendWidth / 2;
    const double acceptX = band.right - sendWidth - 8 - acceptWidth / 2;
    context.add(ui::controls::action_button::create(accept), group.get(), acceptX, middle);
    context.add(ui::controls::action_button::create(send), group.get(), sendX, middle);
    const double textWidth = std::max(80.0, band.right - sendWidth - 8 - acceptWidth - band.left - 10);
    // The footer is one line high here: a text squeezed beside wide buttons keeps to three lines.
    const std::string beside =
        look.fromReply ? fitLine(look.text, textWidth, 9, true) : ellipsize(look.text, textWidth, 9, true, threeLines);
    addText(*group, beside, band.left, middle, 9, true, colorOf(theme, "danger"), textWidth);
    return;
  }
  // The text over the two buttons side by side, shrunk to the band; when a label would not fit
  // its half even shrunk, the buttons stand one under the other across the band.
  const double halfWidth = (band.width() - 8) / 2;
  auto tooWide = [halfWidth](const std::string& label) {
    return measure(label, fittedSize, true).width > halfWidth - labelPadding;
  };
  const bool stacked = tooWide(accept.text) || tooWide(send.text);
  const double maxHeight = stacked ? twoLines : threeLines;
  const std::string narrow = look.fromReply ? fitLine(look.text, band.width(), 9, true)
                                            : ellipsize(look.text, band.width(), 9, true, maxHeight);
  addText(*group, narrow, bandCentre, top + (stacked ? 14 : 20), 9, true, colorOf(theme, "danger"), band.width(),
          engine::TextAlign::center);
  const double buttonWidth = stacked ? band.width() : halfWidth;
  const double buttonHeight = stacked ? 24 : 32;
  auto button = [&](const char* id, const std::string& text, const char* variant, const std::function<void()>& onPress,
                    double x, double y) {
    blocks::legacyButton(context.add, context.theme, *group,
                         {.exceptionId = id, .text = text, .variant = variant, .width = buttonWidth,
                          .height = buttonHeight, .hitHeight = buttonHeight + 4, .radius = 10, .fontSize = 11,
                          .onPress = onPress},
                         x, y);
  };
  if (stacked) {
    button("training.week.conflict_accept", accept.text, "secondary", actions.acceptServer, bandCentre, top + 41);
    button("training.week.conflict_send", send.text, "primary", actions.sendMine, bandCentre, top + 70);
    return;
  }
  button("training.week.conflict_accept", accept.text, "secondary", actions.acceptServer, band.left + buttonWidth / 2,
         top + 60);
  button("training.week.conflict_send", send.text, "primary", actions.sendMine, band.right - buttonWidth / 2, top + 60);
}

}  // namespace zem::domains::training::week::screen
