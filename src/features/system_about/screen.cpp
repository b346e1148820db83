/*
 * Draws the about page as three sections stacked from the top: updates, reminders and components.
 * `build` sets up a `Page` with the cards' left edge and width, then moves `top` down by each
 * section's fixed height as it calls the drawing functions. `height` adds up the same constants
 * separately, so a change to the layout has to be made in both. Controls keep copies of the
 * callbacks from `Actions`, and a callback that was not supplied is skipped when its control is
 * used.
 */
#include "src/features/system_about/screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::features::system_about::screen {

namespace {

namespace label = ui::primitives::label;
namespace surface = ui::primitives::surface;
namespace text_field = ui::controls::text_field;

// Vertical sizes are fixed rather than measured from the text. The literal 36 subtracted from card
// widths below is twice `cardPadding`, so the two change together.
constexpr double sideMargin = 16, topGap = 4, titleHeight = 30, sectionGap = 6, cardPadding = 18;
constexpr double updatesHeight = 132, remindersHeight = 190, reminderRowGap = 56;
constexpr double componentHeight = 66, componentGap = 6, iconSize = 46, iconInset = 10;
constexpr double fieldHeight = 26, fieldFontSize = 11, periodFieldWidth = 72, checkButtonHeight = 28;
constexpr double linkHeight = 18, linkRadius = 9, linkFontSize = 7;
constexpr const char* iconFolder = "assets/common/images/app_icons/";

// One card of the components section. `id` is compared with the running app's id, and `link` is
// opened by the button labelled `linkText`.
struct Component {
  const char* id;
  std::string title, icon, description, link, linkText;
};

// The order here is the order of the cards. The first entry links to the site itself, while the
// others add a file name to `baseUrl`. `height` counts on exactly four entries, so adding one
// means changing its rows too.
std::vector<Component> components(const std::string& baseUrl) {
  const std::string download = webT("auth.welcome.android_download");
  return {
      {"site", siteName(), std::string(iconFolder) + "sitelogo.png", mobileT("system_about.site_description"), siteUrl(),
       mobileT("system_about.open_site")},
      {"nutrition", "Nutrition ZB", std::string(iconFolder) + "nutrition.png",
       webT("auth.welcome.android_nutrition_text"), baseUrl + "/NutritionZB.apk", download},
      {"training", "Training ZB", std::string(iconFolder) + "training.png", webT("auth.welcome.android_training_text"),
       baseUrl + "/TrainingZB.apk", download},
      {"trainer", "Zembrik", std::string(iconFolder) + "trainer.png", webT("auth.welcome.android_zembrik_text"),
       baseUrl + "/Zembrik.apk", download},
  };
}

// Takes the full content width, before `sideMargin` is taken off. `height` and `drawComponents`
// must pass the same width, or the reserved rows would not match the drawn ones: 680 gives two
// columns, 679 gives one.
int columns(double width) { return width >= kTwoColumnWidth ? 2 : 1; }

std::string orDash(const std::string& text) { return text.empty() ? "—" : text; }

// Drawing helpers that share one coordinate system: callers think in left edges and tops, and the
// helpers convert where an object is placed by its centre. It keeps a reference to the context, so
// it must not outlive the `build` call that made it.
struct Page {
  const BuildContext& context;
  double left, width;  // of the cards

  // The title is centred in a band of `titleHeight`, which callers add to `top` to find where the
  // card begins.
  void sectionTitle(const std::string& text, double top) const {
    context.add(label::create({.theme = context.theme, .text = text, .font = engine::Font::bold(), .fontSize = 16}),
                context.parent, left, top + titleHeight / 2);
  }
  // Surfaces are placed by their centre, so a card of height 132 at top 100 is added at y 166.
  void card(double top, double height) const {
    context.add(surface::create({.theme = context.theme, .width = width, .height = height, .color = "surface",
                                 .strokeColor = "border"}),
                context.parent, left + width / 2, top + height / 2);
  }
  // Here `x` is the left edge of the text, unlike the centre used for cards and fields.
  void text(const std::string& value, double x, double y, double size, bool bold, const char* color,
            double wrap = 0) const {
    context.add(label::create({.theme = context.theme,
                               .text = value,
                               .font = bold ? engine::Font::bold() : engine::Font::system(),
                               .fontSize = size,
                               .width = wrap,
                               .color = color}),
                context.parent, x, y);
  }
  // `x` and `y` are the centre of the field. The list goes to `context.root` instead of the group
  // that holds the page. `onChange` is copied into the field, because it is called long after this
  // function has returned.
  std::shared_ptr<text_field::TextField> dropdown(double x, double y, double fieldWidth, const Json& value,
                                                  std::vector<Json> options, bool enabled,
                                                  std::function<void(const Json&)> onChange) const {
    return context.add(text_field::create({.theme = context.theme,
                                           .width = fieldWidth,
                                           .height = fieldHeight,
                                           .value = value,
                                           .options = std::move(options),
                                           .overlayParent = context.root,
                                           .fontSize = fieldFontSize,
                                           .arrow = true,
                                           .readOnly = true,
                                           .onChange = [onChange](const Json& chosen, auto&) {
                                             if (onChange) onChange(chosen);
                                           },
                                           .enabled = enabled}),
                       context.parent, x, y);
  }
};

void drawUpdates(const Page& page, double top, const State& state, const Actions& actions) {
  const auto& update = state.update;
  page.sectionTitle(mobileT("app_update.settings_title"), top);
  const double cardTop = top + titleHeight, inner = page.left + cardPadding, innerWidth = page.width - 2 * cardPadding;
  page.card(cardTop, updatesHeight);
  page.text(mobileT("app_update.version") + ": " + orDash(update.versionName), inner, cardTop + 16, 11, true, "text");
  // The version code is optional, and a dash shows that it is absent; a code of 0 would still be
  // printed as 0.
  page.text(mobileT("app_update.version_code") + ": " +
                (update.versionCode ? std::to_string(*update.versionCode) : std::string("—")),
            inner, cardTop + 31, 8, false, "textMuted");

  // The callback is copied out of `actions`, since the switch lives on after `build` returns and a
  // reference could dangle by then.
  auto toggle = ui::controls::switch_control::standard(
      {.theme = page.context.theme, .value = update.checkOnStartup, .onChange = [set = actions.setCheckOnStartup](bool on, auto&) {
         if (set) set(on);
       }});
  // The width is read from the finished switch, because it is placed by its centre while its left
  // edge has to meet the card's padding and the text has to start after it.
  const double switchWidth = toggle->track->width;
  page.context.add(toggle, page.context.parent, inner + switchWidth / 2, cardTop + 55);
  page.text(mobileT("app_update.check_on_startup"), inner + switchWidth + 10, cardTop + 55, 10, false, "text",
            innerWidth - switchWidth - 10);

  // The label takes up to 42% of the inner width and the field what remains, each within limits. A
  // card 300 wide gives a label of 110 and a field of 146; at 600 the label stops at 116 and the
  // field at 210.
  const double labelWidth = std::min(116.0, std::floor(0.42 * (page.width - 36)));
  const double fieldWidth = std::clamp(page.width - 36 - labelWidth - 8, 110.0, 210.0);
  page.text(mobileT("app_update.readiness"), inner, cardTop + 84, 8, false, "textMuted", labelWidth);
  // An empty readiness is shown as "stable", which only affects the display: nothing is reported
  // to the controller until the user chooses.
  page.dropdown(inner + labelWidth + 8 + fieldWidth / 2, cardTop + 84, fieldWidth,
                update.readiness.empty() ? Json("stable") : Json(update.readiness),
                {Json{{"value", "stable"}, {"text", mobileT("app_update.readiness_release")}},
                 Json{{"value", "rc"}, {"text", mobileT("app_update.readiness_rc")}},
                 Json{{"value", "beta"}, {"text", mobileT("app_update.readiness_beta")}},
                 Json{{"value", "alpha"}, {"text", mobileT("app_update.readiness_alpha")}}},
                true, [set = actions.setReadiness](const Json& chosen) {
                  // The action takes a string, so a chosen value of another JSON type is passed as
                  // its serialized text.
                  if (set) set(chosen.is_string() ? chosen.get<std::string>() : chosen.dump());
                });

  // Created with width 1 so that the button's own width afterwards tells how much its text needs.
  // While a check is running the button is disabled and its text says so, which keeps a second
  // check from being started here.
  auto check = ui::controls::button::create(
      {.theme = page.context.theme,
       .text = mobileT(update.checking ? "app_update.checking" : "app_update.check_now"),
       .width = 1,
       .height = checkButtonHeight,
       .fontSize = 12,
       .enabled = !update.checking,
       .onPress = [checkNow = actions.checkNow](auto&) {
         if (checkNow) checkNow();
       }});
  // As wide as the text needs, but never wider than the card allows.
  if (check->width > page.width - 36) {
    // The trial button is destroyed before the variable takes its replacement, which has the
    // card's inner width and shrinks its text instead. Text, enabled state and handler must stay
    // the same in both versions.
    check->destroy();
    check = ui::controls::button::create({.theme = page.context.theme,
                                          .text = mobileT(update.checking ? "app_update.checking" : "app_update.check_now"),
                                          .width = page.width - 36,
                                          .height = checkButtonHeight,
                                          .fontSize = 12,
                                          .fitText = true,
                                          .enabled = !update.checking,
                                          .onPress = [checkNow = actions.checkNow](auto&) {
                                            if (checkNow) checkNow();
                                          }});
  }
  // The button's centre lies 114 below the card's top, so it covers 100 to 128; the readiness
  // field above it ends at 97.
  page.context.add(check, page.context.parent, page.left + page.width / 2, cardTop + updatesHeight - 4 - checkButtonHeight / 2);
}

void drawReminders(const Page& page, double top, const State& state, const Actions& actions) {
  page.sectionTitle(mobileT("reminders.settings_title"), top);
  const double cardTop = top + titleHeight, inner = page.left + cardPadding;
  page.card(cardTop, remindersHeight);
  // 170 is kept for the switch, the period field and the gaps, so a card 300 wide leaves 130 for
  // the text, and a narrow one never less than 90.
  const double textWidth = std::max(90.0, page.width - 170);
  // Starts one row above the card's middle, which centres three rows at 39, 95 and 151 below its
  // top. A fourth kind would land at 207, below a card 190 high, so `remindersHeight` and this
  // start depend on the number of kinds.
  double rowY = cardTop + remindersHeight / 2 - reminderRowGap;
  for (const char* kind : reminders::model::KINDS) {
    auto found = state.reminders.find(kind);
    // A kind with no stored settings is drawn with the defaults of `KindSettings`; the lookup adds
    // nothing to the state.
    const auto settings = found == state.reminders.end() ? reminders::model::KindSettings{} : found->second;
    // Without a `reminderAvailable` callback every kind counts as available.
    const bool available = !actions.reminderAvailable || actions.reminderAvailable(kind);
    auto toggle = ui::controls::switch_control::standard(
        {.theme = page.context.theme,
         .value = settings.enabled,
         .enabled = available,
         .onChange = [set = actions.setReminderEnabled, kind = std::string(kind)](bool on, auto&) {
           if (set) set(kind, on);
         }});
    const double switchWidth = toggle->track->width;
    page.context.add(toggle, page.context.parent, inner + switchWidth / 2, rowY);
    const double textX = inner + switchWidth + 10;
    // The message key is built from the kind, so each kind needs a translation named "reminders.",
    // the kind, then "_title".
    page.text(mobileT(std::string("reminders.") + kind + "_title"), textX, rowY - 8, 10, false,
              available ? "text" : "textMuted", textWidth);
    page.text(mobileT("reminders.period"), textX, rowY + 9, 8, false, "textMuted", textWidth);
    std::vector<Json> periods;
    for (int period : reminders::model::PERIODS) periods.push_back(Json{{"value", period}, {"text", std::to_string(period)}});
    // The period can be changed only while the reminder is both available and switched on. The
    // chosen JSON value goes to the action as it is, with no conversion to text as for readiness.
    page.dropdown(page.left + page.width - cardPadding - periodFieldWidth / 2, rowY, periodFieldWidth,
                  Json(settings.periodDays), std::move(periods), available && settings.enabled,
                  [set = actions.setReminderPeriod, kind = std::string(kind)](const Json& chosen) {
                    if (set) set(kind, chosen);
                  });
    rowY += reminderRowGap;
  }
}

void drawComponents(const Page& page, double top, const BuildContext& context, const Actions& actions) {
  page.sectionTitle(mobileT("system_about.components"), top);
  const int count = columns(context.width);
  // Gaps lie only between columns: a page width of 684 gives two cards of 339, while a single
  // column takes the whole width.
  const double cardWidth = (page.width - (count - 1) * componentGap) / count;
  const auto list = components(actions.baseUrl);
  for (std::size_t index = 0; index < list.size(); ++index) {
    const auto& component = list[index];
    // Cards fill row by row. With two columns, index 3 has remainder 1 and quotient 1, so it
    // stands on the right of the second row, 72 below the first.
    const double cardLeft = page.left + double(index % count) * (cardWidth + componentGap);
    const double cardTop = top + titleHeight + double(index / count) * (componentHeight + componentGap);
    const double centerY = cardTop + componentHeight / 2, right = cardLeft + cardWidth;
    // The running app's own card gets a thicker border in the primary colour, and a mark in place
    // of the link.
    const bool current = component.id == context.appId;
    context.add(surface::create({.theme = context.theme,
                                 .width = cardWidth,
                                 .height = componentHeight,
                                 .color = "surface",
                                 .strokeColor = current ? "primary" : "border",
                                 .strokeWidth = current ? std::optional(2.0) : std::nullopt}),
                context.parent, cardLeft + cardWidth / 2, centerY);
    // An icon that cannot be created is skipped. The text still starts after the icon's space, so
    // the cards stay aligned.
    if (auto icon = engine::Image::create(context.parent, component.icon, engine::Dir::resource, iconSize, iconSize)) {
      icon->x = cardLeft + iconInset + iconSize / 2;
      icon->y = centerY;
    }

    const double textX = cardLeft + iconInset + iconSize + 10;
    double textRight = right - iconInset;
    if (current) {
      // The mark is created before it is placed because its text has to be measured: labels start
      // at their left edge, and this one must end at the card's inset.
      auto mark = label::create({.theme = context.theme, .text = mobileT("system_about.current_app"),
                                 .font = engine::Font::bold(), .fontSize = 8, .color = "primary"});
      const double markWidth = mark->textObject->width();
      context.add(mark, context.parent, right - iconInset - markWidth, cardTop + 12);
    } else {
      // The width is estimated at 5 per character plus 12, within 48 to 64: 6 characters give 48,
      // 9 give 57 and 12 give 64, where `fitText` handles text that is too long.
      const double linkWidth =
          std::clamp(double(ui::controls::utf8_text::length(component.linkText)) * 5 + 12, 48.0, 64.0);
      context.add(ui::controls::button::create({.theme = context.theme,
                                                .text = component.linkText,
                                                .width = linkWidth,
                                                .height = linkHeight,
                                                .radius = linkRadius,
                                                .fontSize = linkFontSize,
                                                .fitText = true,
                                                .onPress = [open = actions.openUrl, link = component.link](auto&) {
                                                  if (open) open(link);
                                                }}),
                  context.parent, right - iconInset - linkWidth / 2, centerY);
      // The link stands at mid-height beside both lines of text, so both must end before it.
      textRight = right - iconInset - linkWidth - 6;
    }
    const double textWidth = std::max(40.0, textRight - textX);
    // The mark shares only the title's line, so the title gives up 50 and the description keeps
    // the full width. In a single card 344 wide, the current app has 268 for the description and
    // 218 for the title.
    page.text(component.title, textX, cardTop + 14, 11, true, "text", current ? textWidth - 50 : textWidth);
    page.text(component.description, textX, centerY + 9, 8, false, "textMuted", textWidth);
  }
}

}  // namespace

// The address is a macro fixed when the program is built, so it does not follow `baseUrl`.
std::string siteUrl() { return ZEM_SERVICE_SITE; }

std::string siteName() {
  std::string host = siteUrl();
  if (auto scheme = host.find("://"); scheme != std::string::npos) host = host.substr(scheme + 3);
  return host.substr(0, host.find_first_of("/:?#"));
}

// Must cover what `build` draws, without drawing it. Two columns give 580 and one gives 724, each
// 14 more than the end of the last card. The state has no influence, because every section has a
// fixed height.
double height(const State&, double width) {
  const int rows = columns(width) == 2 ? 2 : 4;
  return 36 + updatesHeight + sectionGap + titleHeight + remindersHeight + sectionGap + 36 +
         rows * (componentHeight + componentGap);
}

void build(const BuildContext& context, const State& state, const Actions& actions) {
  const double width = context.width - sideMargin;
  const Page page{context, -width / 2, width};
  // The parent's origin is the centre of the content, so the top edge is at minus half its height:
  // with a content height of 580 the first section starts at -286.
  double top = -context.contentHeight / 2 + topGap;
  drawUpdates(page, top, state, actions);
  top += titleHeight + updatesHeight + sectionGap;
  drawReminders(page, top, state, actions);
  top += titleHeight + remindersHeight + sectionGap;
  drawComponents(page, top, context, actions);
}

}  // namespace zem::features::system_about::screen
