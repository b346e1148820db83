/*
 * Measures, places and draws the card that heads a chart page, and strips catalog markup from its
 * texts. `layout` is the one source of sizes: `build` calls it and then stacks the texts from the
 * same heights and the same padding constants, so a height asked for beforehand matches the card
 * drawn. Sizes are worked out from the top downwards, then shifted, because cards and their
 * contents are positioned from a centre.
 */
#include "domains/training/graphs/title_block.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/runtime.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::domains::training::graphs::title_block {

namespace {

constexpr double sideMargin = 8;  // between the card and the content's edges
constexpr double textInset = 20;  // between the card's left edge and its texts
constexpr double padTop = 16, padBottom = 16, bodyGap = 8, footerGap = 10;

// "<br>", "<br/>", "<br />" and "<br >": nothing but blanks and a slash after the name.
bool isLineBreak(const std::string& tag) {
  // `tag` must run from its "<" to its ">". For "<br>" the range between name and bracket is
  // empty, which `all_of` accepts; "<break>" fails at the "e". The cast is needed because
  // `isspace` is undefined for negative char values.
  if (tag.rfind("<br", 0) != 0) return false;
  return std::all_of(tag.begin() + 3, tag.end() - 1, [](char c) { return c == '/' || std::isspace(static_cast<unsigned char>(c)); });
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement is not itself replaced again.
  // `from` must not be empty, since it would match at every position and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void placeText(const BuildContext& context, engine::Group& card, double x, double y, const std::string& text,
               double width, double size, bool bold, const std::string& color) {
  auto object = ui::primitives::label::place(card, x, y,
                                             {.theme = context.theme,
                                              .text = text,
                                              .font = bold ? engine::Font::bold() : engine::Font::system(),
                                              .fontSize = size,
                                              .width = width,
                                              .color = color});
  // `build` computes each y as the top edge of a text, so the label must hang down from that
  // point.
  object->anchorY = 0;
}

}  // namespace

std::string plainHtml(const std::optional<std::string>& text) {
  if (!text) return {};
  std::string plain;
  plain.reserve(text->size());
  for (std::size_t at = 0; at < text->size();) {
    // A "<" with no ">" after it is ordinary text, so "3 < 5" stays whole. With one, everything
    // between them goes: "a<b>c" gives "ac".
    const std::size_t close = (*text)[at] == '<' ? text->find('>', at) : std::string::npos;
    if (close == std::string::npos) {
      plain += (*text)[at++];
      continue;
    }
    if (isLineBreak(text->substr(at, close - at + 1))) plain += '\n';
    at = close + 1;
  }
  // Entities are decoded only after the tags are gone; otherwise "&lt;b&gt;" would turn into a tag
  // and vanish instead of showing as "<b>".
  replaceAll(plain, "&nbsp;", " ");
  replaceAll(plain, "&lt;", "<");
  replaceAll(plain, "&gt;", ">");
  replaceAll(plain, "&amp;", "&");
  return plain;
}

double measureText(const std::string& text, double width, double size, bool bold) {
  const auto measured = engine::runtime().graphics().measureText(text, bold ? engine::Font::bold() : engine::Font::system(),
                                                                 size, std::max(1.0, width));
  // The floor gives an empty text the height of its font size, so an empty body still takes up
  // room in the card.
  return std::max(size, measured.height);
}

Layout layout(double width, const std::string& heading, const std::string& body, const std::optional<std::string>& footer,
              const Options& options) {
  Layout out;
  out.headingSize = options.headingSize;
  out.bodySize = options.bodySize;
  out.footerSize = options.footerSize;
  // The margins and insets take 56 in all: a width of 360 leaves 304, and below 96 the text width
  // stays at 40.
  out.innerWidth = std::max(40.0, width - 2 * sideMargin - 2 * textInset);
  out.headingH = measureText(heading, out.innerWidth, options.headingSize, true);
  out.bodyH = measureText(body, out.innerWidth, options.bodySize, false);
  out.footerH = footer ? measureText(*footer, out.innerWidth, options.footerSize, false) : 0;
  double height = padTop + out.headingH + bodyGap + out.bodyH + padBottom;
  // An empty footer is measured but adds nothing. `build` must use this same condition, or the
  // card's height and its contents part. With a heading of 22 and a body of 30 the card is 16 + 22
  // + 8 + 30 + 16 = 92 high; a footer of 12 makes it 114.
  if (footer && !footer->empty()) height += footerGap + out.footerH;
  out.height = std::ceil(height);
  return out;
}

double build(const BuildContext& context, double top, const std::string& heading, const std::string& body,
             const std::optional<std::string>& footer, const Options& options) {
  const Layout box = layout(context.width, heading, body, footer, options);
  const double cardWidth = context.width - 2 * sideMargin;
  // The parent's y 0 is the middle of the content and the card is placed by its centre. With a
  // content height of 600, a `top` of 0 and a height of 92 that gives -254.
  auto card = context.add(ui::primitives::surface::create(
                              {.theme = context.theme, .width = cardWidth, .height = box.height, .strokeColor = "border"}),
                          context.parent, 0, top - context.contentHeight / 2 + box.height / 2);
  engine::Group& inside = *card->view;
  // Inside the card the origin is its centre too: at a width of 360 the card is 344 wide and the
  // texts start at -152.
  const double left = -cardWidth / 2 + textInset;
  double y = -box.height / 2 + padTop;
  placeText(context, inside, left, y, heading, box.innerWidth, box.headingSize, true, "text");
  y += box.headingH + bodyGap;
  placeText(context, inside, left, y, body, box.innerWidth, box.bodySize, false, "textMuted");
  if (footer && !footer->empty())
    placeText(context, inside, left, y + box.bodyH + footerGap, *footer, box.innerWidth, box.footerSize, false, "textMuted");
  return box.height;
}

}  // namespace zem::domains::training::graphs::title_block
