/*
 * Draws the profile page as a column of cards: the hero, the permission switches, the significant
 * results, the strength badges and an optional extension. sections measures the parts that the
 * state and the configuration call for; height returns the total, and build uses the same
 * measurements to place the cards from the top down. Each card is drawn around its own centre, so
 * the drawing code first converts a distance from the card's top into an offset from its middle.
 * No state is kept between calls: the page is drawn from State and Options, and user actions leave
 * through the callbacks in Options.
 */
#include "src/features/profile/screen.hpp"

#include <algorithm>
#include <cmath>

#include "i18n/runtime/message_lookup.hpp"
#include "src/features/profile/screen_drawing.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::profile::screen {

namespace {

using screen_drawing::TextStyle;
namespace draw = screen_drawing;

constexpr double topMargin = 4, heroHeight = 220, sectionGap = 8;
// A row with a one-line label still gets this height; longer labels make their row grow in
// permissionLayout.
constexpr double minRowHeight = 38;
// A permission switch starts where the card's titles do; its label starts clear of it.
constexpr double switchX = 44, rowLabelX = 80, rowLabelRoom = 108;
// The pitch of 96 is the card height of 88 plus a gap of 8. The first card starts 50 below the
// section's top, so a single row ends at 138 in a section of 52 + 96 = 148.
constexpr double resultHeight = 88, resultPitch = 96, resultsHeader = 52, minResultSize = 9;
// The title is centred 23 above a result card's middle: this high it stays inside the card's top
// and clear of the result line.
constexpr double titleRoom = 34;
// Badges start 47 below the card's top, so the largest, 82 wide and high, ends at 129 of these
// 132. Raising maxBadge means raising this too.
constexpr double strengthHeight = 132;
constexpr double maxBadge = 82, badgeGap = 6;
const char* const editIcon = "assets/common/images/ui/btn_edit.png";
const char* const logoutIcon = "assets/common/images/ui/btn_logoff.png";

// Gives an empty string for a record that is not an object, a missing key and a null alike, so
// callers need only one test before they fall back to something else.
std::string textOf(const Json& record, const char* key) {
  if (!record.is_object()) return {};
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return {};
  return util::text_form::of(*it);
}

// Anything but an array counts as 0, so its section is left out and the drawing functions below
// see real, non-empty arrays.
std::size_t count(const Json& list) { return list.is_array() ? list.size() : 0; }

// Calling an empty std::function throws, so an unset text becomes an empty string here.
std::string resolved(const permission_schema::Text& text) { return text ? text() : std::string{}; }

// A given group list wins even when it is empty, which hides the permission card. Otherwise the
// flat rows are wrapped in one group without a title.
permission_schema::Groups groupsOf(const Config& config) {
  if (config.permissionGroups) return *config.permissionGroups;
  if (config.permissionRows.empty()) return {};
  return {permission_schema::group("", {}, config.permissionRows)};
}

// Where the permission card puts each of its lines (y from the card top).
struct PermissionLine {
  enum class Kind { groupTitle, dataTitle, dataText, row, note } kind;
  // The vertical centre of the line, since texts and switches are placed by their middle.
  double y;
  std::string text;
  std::string key;  // rows only
};

struct PermissionLayout {
  std::vector<PermissionLine> lines;
  double height = 0;
};

// Walks down the card with a cursor y and records the middle of each line. It starts at 40, under
// the card title centred at 22. Two untitled rows of the least height get their middles at 59 and
// 97, the cursor ends at 116 and the card is 136 high.
PermissionLayout permissionLayout(const permission_schema::Groups& groups, double w) {
  PermissionLayout layout;
  double y = 40;
  auto place = [&](PermissionLine::Kind kind, const std::string& text, double width, double size, bool bold,
                   double after, const std::string& key = {}) {
    // The width, size and weight measured here must equal those drawPermissions uses for the same
    // kind of line, or wrapped text would run into its neighbours.
    const double h = draw::measuredHeight(text, width, size, bold);
    layout.lines.push_back({kind, y + h / 2, text, key});
    y += h + after;
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& group = groups[g];
    if (g > 0) y += 14;
    if (group.title) place(PermissionLine::Kind::groupTitle, resolved(group.title), w - 36, 17, true, 5);
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
      // dataStart counts from 1, so 3 puts the data block just before the third row. A value of 0
      // or one past the last row matches nothing, and the block's title and text are not placed.
      if (group.dataStart && static_cast<std::size_t>(*group.dataStart) == i + 1) {
        y += 10;
        place(PermissionLine::Kind::dataTitle, resolved(group.dataTitle), w - 48, 14, true, 4);
        place(PermissionLine::Kind::dataText, resolved(group.dataText), w - 48, 12, false, 8);
      }
      const std::string label = resolved(group.rows[i].label);
      // The 8 is spare room around the label: one measured at 40 gives a row of 48, one at 20
      // gives the minimum of 38.
      const double rowHeight = std::max(minRowHeight, draw::measuredHeight(label, w - rowLabelRoom, 16, false) + 8);
      layout.lines.push_back({PermissionLine::Kind::row, y + rowHeight / 2, label, group.rows[i].key});
      y += rowHeight;
    }
    if (group.dataStart && group.dataNote) {
      y += 6;
      place(PermissionLine::Kind::note, resolved(group.dataNote), w - 48, 11, false, 0);
    }
  }
  // The 20 at the bottom is also where drawPermissions puts the save error, 11 above the card's
  // edge.
  layout.height = y + 20;
  return layout;
}

// Both the measuring and the drawing of the results ask this function, so that the number of rows
// agrees.
int resultColumns(double w) { return w >= 680 ? 3 : 2; }

struct Sections {
  // A height of 0 means that the section is not shown; build tests these values instead of looking
  // at the state again.
  double permission = 0, notable = 0, strength = 0;
  ExtensionLayout extension;
  double total = 0;
};

// Options is null when only a height is asked for and nothing is to be drawn.
Sections sections(const State& state, double w, const Config& config, const Options* options) {
  Sections s;
  const auto groups = groupsOf(config);
  // The switches belong to the user's own profile, so on another person's page this stays 0
  // whatever groups are configured.
  if (state.isSelf && !groups.empty()) s.permission = permissionLayout(groups, w).height + sectionGap;
  const std::size_t n = count(state.significantResults);
  if (n > 0) {
    const auto c = static_cast<std::size_t>(resultColumns(w));
    // The division rounds up: 5 results in 2 columns need 3 rows, which gives 52 + 3 * 96 = 340.
    s.notable = resultsHeader + static_cast<double>((n + c - 1) / c) * resultPitch;
  }
  if (count(state.strengthAchievements) > 0) s.strength = strengthHeight;
  if (config.extension && config.extension->layout) {
    // The extension's layout expects Options, so a measuring call gets one made from the Config
    // part and the width. Its other fields keep their defaults, and a layout that depended on them
    // could measure differently from the one made for drawing.
    Options asked;
    static_cast<Config&>(asked) = config;
    asked.width = w;
    s.extension = config.extension->layout(state, w, options ? *options : asked);
  }
  // The 1 stands for the hero, which is counted even when nothing follows it. Hero and results
  // make k = 2 and one gap: with two results in one row the total is 4 + 220 + 148 + 8 = 380.
  const int k = 1 + (s.permission > 0) + (s.notable > 0) + (s.strength > 0) + s.extension.sections;
  s.total = topMargin + heroHeight + s.permission + s.notable + s.strength + s.extension.height + (k - 1) * sectionGap;
  return s;
}

// What one drawing of the page works with.
struct Page {
  // These refer to build's own arguments, so a handler that can run after build has returned must
  // copy what it needs, as the ones below do.
  const Options& o;
  const State& state;
  const ui::design::theme::Theme& theme;
  double w;

  void label(engine::Group* parent, const std::string& text, double x, double y, const TextStyle& style) const {
    draw::text(theme, parent, text, x, y, style);
  }
  std::shared_ptr<ui::primitives::surface::Surface> card(double height, double centerY) const {
    return o.add(ui::primitives::surface::create(
                     {.theme = o.theme, .width = w - 4, .height = height, .color = "surface", .strokeColor = "border"}),
                 o.parent, 0, centerY);
  }
  // A section card from `top`, its title centred 24 below its top; draws into the card's view,
  // whose origin is the card's centre.
  engine::Group* titledCard(double height, double top, const std::string& title) const {
    // The handle that card returns is dropped here, so drawing into the view relies on the page's
    // tree keeping it alive.
    engine::Group* view = card(height, top + height / 2)->view.get();
    label(view, title, -w / 2 + 18, -height / 2 + 24, {.size = 17, .bold = true, .align = engine::TextAlign::left});
    return view;
  }
  // onPress is called without a test, so callers draw the button only when their callback is set.
  void editButton(engine::Group* parent, double x, double y, double imageSize, double size,
                  const std::function<void()>& onPress) const {
    o.add(ui::controls::icon_button::create({.theme = o.theme,
                                             .size = size,
                                             .background = false,
                                             .image = editIcon,
                                             .imageSize = imageSize,
                                             .onPress = [onPress](auto&) { onPress(); }}),
          parent, x, y);
  }
};

// The first non-empty name wins, in this order: public user name, private name, public login,
// private login. The page title stands in when all four are empty.
std::string displayName(const State& state) {
  for (const std::string& name : {textOf(state.publicProfile, "user_name"), textOf(state.profile, "name"),
                                  textOf(state.publicProfile, "login"), textOf(state.profile, "login")}) {
    if (!name.empty()) return name;
  }
  return mobileT("prototype.profile_title");
}

// Offsets here count from the middle of a card 220 high, so its edges lie at -110 and 110.
void drawHero(const Page& page, double centerY) {
  const auto& [o, state, theme, w] = std::tie(page.o, page.state, page.theme, page.w);
  engine::Group* hero = page.card(heroHeight, centerY)->view.get();
  const bool own = state.isSelf;

  if (state.returnRoute && o.onBack) {
    ui::controls::button::Options back{.theme = o.theme, .text = "‹  " + mobileT("prototype.profile_back"),
                                       .variant = "secondary", .onPress = [cb = o.onBack](auto&) { cb(); }};
    // Buttons are placed by their centre, so the width is measured first to keep the left edge 12
    // inside w: with w = 360 and a width of 100 the centre is at -118.
    const double width = ui::controls::action_button::measure(back);
    o.add(ui::controls::action_button::create(back), hero, -w / 2 + 12 + width / 2, -86);
  }

  std::string picture = textOf(state.publicProfile, "avatar_src");
  // The public picture comes first, then the src inside the private profile's avatar. The object
  // test comes before value, which needs an object to look in.
  if (picture.empty()) picture = textOf(state.profile.is_object() ? state.profile.value("avatar", Json()) : Json(), "src");
  auto avatar = o.add(ui::controls::avatar::create(
                          {.theme = o.theme, .size = 112, .url = picture, .baseUrl = o.baseUrl, .initials = "ZB"}),
                      hero, 0, -45);
  if (o.onAvatarControl) o.onAvatarControl(avatar);
  if (own && o.onAvatar) page.editButton(hero, 50, -95, 21, 34, o.onAvatar);

  const std::string name = displayName(state);
  page.label(hero, name, 0, 27, {.size = 18, .bold = true, .width = w - 64});
  if (own && o.onEditName) {
    // The pencil stands 12 left of the name's left edge. The width is capped at the label's own,
    // so a long name cannot push it further out: a name 100 wide puts it at -62.
    page.editButton(hero, -std::min(w - 64, draw::lineWidth(name, 18, true)) / 2 - 12, 27, 17, 30, o.onEditName);
  }
  const std::string login = textOf(state.publicProfile, "login");
  if (!login.empty()) page.label(hero, "@" + login, 0, 49, {.size = 11, .color = "textMuted", .width = w - 32});

  // The facts row: sex, weight, role, and for coaches and administrators their athletes.
  const std::string roleCode = textOf(state.publicProfile, "role_code");
  const double weight = util::lenient_number::readDouble(state.publicProfile.value("body_weight", Json())).value_or(0);
  auto orDash = [](const std::string& text) { return text.empty() ? std::string("—") : text; };
  struct Fact {
    const char* name;
    std::string value;
  };
  // A weight that is missing, unreadable or not above 0 shows the dash, like an empty sex or role.
  std::vector<Fact> facts = {
      {"sex", orDash(textOf(state.publicProfile, "sex_label"))},
      {"weight", weight > 0 ? webT("public_user.meta.kg", {{"value", weightText(weight)}}) : "—"},
      {"role", orDash(textOf(state.publicProfile, "role_label"))},
  };
  // For these two roles a missing count shows as 0, not as a dash. The fourth fact also narrows
  // the columns: at w = 360 from about 110.7 to 83.
  if (roleCode == "trainer" || roleCode == "admin") {
    const std::string athletes = textOf(state.publicProfile, "athletes_count");
    facts.push_back({"athletes", athletes.empty() ? "0" : athletes});
  }
  const double column = (w - 28) / static_cast<double>(facts.size());
  for (std::size_t i = 0; i < facts.size(); ++i) {
    const double x = -w / 2 + 14 + column * (static_cast<double>(i) + 0.5);
    const bool isWeight = std::string(facts[i].name) == "weight";
    page.label(hero, webT(std::string("public_user.meta.") + facts[i].name), x, 70,
               {.size = 10, .color = "textMuted", .width = column - 4});
    // The weight gets 20 less room than the other values, which leaves space for the pencil to its
    // left.
    page.label(hero, facts[i].value, x, 90, {.size = 13, .bold = true, .width = isWeight ? column - 24 : column - 4});
    if (isWeight && own && o.onEditWeight) {
      const double valueWidth = std::min(column - 24, draw::lineWidth(facts[i].value, 13, true));
      page.editButton(hero, x - valueWidth / 2 - 12, 90, 17, 30, o.onEditWeight);
    }
  }

  // What follows, the logout button and the error line, is for the user's own page only.
  if (!own) return;
  auto logout = o.add(ui::controls::icon_button::create({.theme = o.theme,
                                                         .size = 50,
                                                         .background = false,
                                                         .image = logoutIcon,
                                                         .imageSize = 42,
                                                         .enabled = !state.loggingOut,
                                                         .onPress = [cb = o.onLogout](auto&) {
                                                           if (cb) cb();
                                                         }}),
                      hero, w / 2 - 34, -79);
  // There is room for one message, 6 above the card's lower edge, so a failed save hides a failed
  // logout.
  std::string error = state.profileSaveError.value_or("");
  if (error.empty() && state.logoutError) error = mobileT("prototype.logout_error");
  if (!error.empty()) page.label(hero, error, 0, 104, {.size = 9, .color = "danger", .width = w - 32});
}

// Takes the finished layout and only adds the offset of the card's top to each line; the order and
// spacing were settled in permissionLayout.
void drawPermissions(const Page& page, const PermissionLayout& layout, double top) {
  const auto& [o, state, theme, w] = std::tie(page.o, page.state, page.theme, page.w);
  const double P = layout.height;
  engine::Group* card = page.card(P, top + P / 2)->view.get();
  const double cardTop = -P / 2;
  std::string title = resolved(o.permissionsTitle);
  if (title.empty()) title = mobileT("prototype.permissions_group");
  const auto left = engine::TextAlign::left;
  page.label(card, title, -w / 2 + 18, cardTop + 22, {.size = 17, .bold = true, .align = left});
  for (const auto& line : layout.lines) {
    const double y = cardTop + line.y;
    switch (line.kind) {
      case PermissionLine::Kind::groupTitle:
        page.label(card, line.text, -w / 2 + 18, y, {.size = 17, .bold = true, .align = left, .width = w - 36});
        break;
      case PermissionLine::Kind::dataTitle:
        page.label(card, line.text, -w / 2 + 24, y, {.size = 14, .bold = true, .align = left, .width = w - 48});
        break;
      case PermissionLine::Kind::dataText:
        page.label(card, line.text, -w / 2 + 24, y, {.size = 12, .color = "textMuted", .align = left, .width = w - 48});
        break;
      case PermissionLine::Kind::note:
        page.label(card, line.text, -w / 2 + 24, y, {.size = 11, .color = "textMuted", .align = left, .width = w - 48});
        break;
      case PermissionLine::Kind::row: {
        const Json& value = state.permissions.is_object() ? state.permissions.value(line.key, Json()) : Json();
        // Only a value read as exactly 1 shows the switch on; a missing permission counts as off.
        const bool on = util::lenient_number::readDouble(value).value_or(0) == 1;
        // All switches are disabled while a change is being saved. The key is copied into the
        // handler because the layout holding the line is gone once build returns.
        o.add(ui::controls::switch_control::standard(
                  {.theme = o.theme,
                   .value = on,
                   .enabled = !state.permissionSaving,
                   .onChange = [cb = o.onPermission, key = line.key](bool value, auto&) {
                     if (cb) cb(key, value);
                   }}),
              card, -w / 2 + switchX, y);
        page.label(card, line.text, -w / 2 + rowLabelX, y, {.size = 16, .align = left, .width = w - rowLabelRoom});
        break;
      }
    }
  }
  if (state.permissionError) {
    page.label(card, mobileT("prototype.permissions_save_error"), 0, P / 2 - 11, {.size = 10, .color = "danger"});
  }
}

// Expects the height that sections worked out for the same width, and at least one result.
void drawResults(const Page& page, double height, double top) {
  const auto& [o, state, theme, w] = std::tie(page.o, page.state, page.theme, page.w);
  engine::Group* card = page.titledCard(height, top, webT("public_user.significant_results"));
  const double cardTop = -height / 2;
  const std::size_t n = state.significantResults.size();
  const auto c = static_cast<std::size_t>(resultColumns(w));
  const engine::Color raised = ui::design::theme::color(theme, "surfaceRaised");
  const engine::Color border = ui::design::theme::color(theme, "border");
  for (std::size_t j = 0; j < n; ++j) {
    const Json& result = state.significantResults[j];
    const std::size_t row = j / c;
    // The last row may be short, and its cards then share the full width. With w = 360 and 5
    // results, the first two rows have cards 162 wide and the fifth card is 332 wide.
    const std::size_t inRow = std::min(c, n - row * c);
    const double cardWidth = (w - 28 - 8 * static_cast<double>(inRow - 1)) / static_cast<double>(inRow);
    const double left = -w / 2 + 14 + static_cast<double>(j % c) * (cardWidth + 8);
    // 50 is where the first card starts and 44 is half its height, so the rows have their middles
    // at 94, 190 and so on below the section's top.
    const double cy = cardTop + 50 + 44 + static_cast<double>(row) * resultPitch;
    draw::box(theme, card, left + cardWidth / 2, cy, cardWidth, resultHeight, 10, raised, 1, border);
    const engine::Color grade =
        parseColor(result.value("grade_color", Json())).value_or(ui::design::theme::color(theme, "primary"));
    draw::box(theme, card, left + 4, cy, 5, 74, 3, grade);
    o.add(ui::data::remote_image::create(
              {.theme = o.theme, .size = 52, .radius = 8, .url = textOf(result, "image"), .baseUrl = o.baseUrl}),
          card, left + 39, cy);
    const auto align = engine::TextAlign::left;
    // The picture is 52 wide around left + 39 and ends at left + 65, so the text starts 7 after
    // it. Taking 82 off the width leaves 10 free at the card's right side.
    const double textLeft = left + 72, textWidth = cardWidth - 82;
    // A word longer than the column shrinks the title, and is cut when even that is too little;
    // a name wrapped to more lines than the room above the result shrinks too. The result keeps
    // one line, since "120 kg × 3" wrapped leaves its count alone and runs into the time below.
    auto title = draw::text(theme, card, textOf(result, "title"), textLeft, cy - 23,
                            {.size = 12, .bold = true, .align = align, .width = textWidth});
    ui::primitives::text_fit::shrink(*title, textWidth, minResultSize);
    ui::primitives::text_fit::shrinkToHeight(*title, titleRoom, minResultSize);
    ui::primitives::text_fit::ellipsize(*title, textWidth);
    ui::primitives::text_fit::shrink(*draw::text(theme, card, textOf(result, "result"), textLeft, cy + 11,
                                                 {.size = 13, .bold = true, .color = "primary", .align = align}),
                                     textWidth, minResultSize);
    page.label(card, textOf(result, "time"), textLeft, cy + 30, {.size = 9, .color = "textMuted", .align = align, .width = textWidth});
  }
}

std::string defaultBadgeAsset(const std::string& name) { return "assets/common/images/achievements/" + name + ".png"; }

// Needs at least one badge, because the count is reduced by one and divided by below; build calls
// it only when sections found some.
void drawStrength(const Page& page, double top) {
  const auto& [o, state, theme, w] = std::tie(page.o, page.state, page.theme, page.w);
  engine::Group* card = page.titledCard(strengthHeight, top, webT("public_user.badges.title"));
  const double cardTop = -strengthHeight / 2;
  const std::size_t n = state.strengthAchievements.size();
  const double gaps = badgeGap * static_cast<double>(n - 1);
  // Badges shrink so that they all fit in one row. At w = 360, five badges get floor((332 - 24) /
  // 5) = 61, while three would get 106 and are held at 82.
  const double b = std::min(maxBadge, std::floor((w - 28 - gaps) / static_cast<double>(n)));
  const double rowWidth = b * static_cast<double>(n) + gaps;
  // The badges hang from a fixed top edge, so smaller ones leave the free space below them.
  const double cy = cardTop + 47 + b / 2;
  const auto badgeAsset = o.badgeAsset ? o.badgeAsset : defaultBadgeAsset;
  for (std::size_t i = 0; i < n; ++i) {
    const Json& badge = state.strengthAchievements[i];
    const double cx = -rowWidth / 2 + b / 2 + static_cast<double>(i) * (b + badgeGap);
    const engine::Color background =
        parseColor(badge.value("grade_color", Json())).value_or(ui::design::theme::color(theme, "surfaceRaised"));
    o.add(ui::data::remote_image::create({.theme = o.theme,
                                          .size = b - 2,
                                          .radius = 10,
                                          .backgroundColor = background,
                                          .strokeWidth = 0,
                                          .url = "images/" + textOf(badge, "disc_key") + ".png",
                                          .baseUrl = o.baseUrl}),
          card, cx, cy);
    if (auto mark = checkMarkName(badge.value("check_img", Json()))) {
      // The mark keeps at least 22 so that it stays readable on small badges: 0.3 of 61 is 18.3
      // and becomes 22, while a badge of 82 gets 24.6. The offset moves it towards the lower right
      // corner.
      const double side = std::max(22.0, 0.3 * b);
      const double offset = 0.34 * (b - 2);
      // When the image cannot be created the badge is simply left without its mark.
      if (auto image = engine::Image::create(card, badgeAsset(*mark), engine::Dir::resource, side, side)) {
        image->x = cx + offset;
        image->y = cy + offset;
      }
    }
    // An almost invisible square over the whole badge takes the taps, so the picture and the mark
    // need no handlers. The handler holds its own copy of the badge record to pass on.
    auto tap = engine::Rect::create(card, cx, cy, b, b);
    tap->fill = engine::Paint::solid(0, 0, 0, 0);
    tap->alpha = 0.01;
    draw::swallowTouches(*tap, [cb = o.onStrength, badge] {
      if (cb) cb(badge);
    });
  }
}

}  // namespace

double height(const State& state, double width, const Config& config) {
  // Does not look at the status, so the height is computed in the same way while the profile is
  // loading or has failed.
  return sections(state, width, config, nullptr).total;
}

void build(const Options& o, const State& state) {
  const auto& theme = *o.theme;
  const double w = o.width;
  Page page{o, state, theme, w};
  // Nothing is drawn until there is something to show; the error page below needs no measuring
  // either.
  if (state.status == Status::idle || state.status == Status::loading) return;
  if (state.status == Status::error) {
    draw::text(theme, o.parent, mobileT("prototype.profile_load_error"), 0, -20,
               {.size = 15, .color = "danger", .width = w - 32});
    o.add(ui::controls::action_button::create(
              {.theme = o.theme, .text = mobileT("prototype.retry"), .onPress = [cb = o.onRetry](auto&) {
                 if (cb) cb();
               }}),
          o.parent, 0, 36);
    return;
  }
  const Sections s = sections(state, w, o, &o);
  // The parent's origin is the middle of the page, so the column starts half the total above it.
  // From here on y is the top edge of the next card.
  double y = -s.total / 2 + topMargin;
  drawHero(page, y + heroHeight / 2);
  y += heroHeight + sectionGap;
  if (s.permission > 0) {
    // sections kept only the height, so the lines are computed again. The groups and the width
    // must be the same as there, or the cards below would not stand where they were measured.
    const auto layout = permissionLayout(groupsOf(o), w);
    drawPermissions(page, layout, y);
    y += layout.height + sectionGap;
  }
  if (s.notable > 0) {
    drawResults(page, s.notable, y);
    y += s.notable + sectionGap;
  }
  if (s.strength > 0) {
    drawStrength(page, y);
    y += strengthHeight + sectionGap;
  }
  // The extension comes last, with y as its top edge and the layout it returned while measuring.
  // Without a layout function it gets a default one.
  if (o.extension && o.extension->build) o.extension->build(o, state, y, s.extension);
}

}  // namespace zem::features::profile::screen
