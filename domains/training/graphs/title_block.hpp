#pragma once
// The card at the top of every chart page: a bold heading, a muted explanation and, on some
// pages, a muted status line. Its height comes from the same measured layout that draws it, so
// a page can add it to its own height before drawing.
#include <optional>
#include <string>

#include "src/features/shell/domain.hpp"

namespace zem::domains::training::graphs::title_block {

using features::shell::domain::BuildContext;

struct Options {
  double headingSize = 18;
  double bodySize = 10;
  double footerSize = 10;
};

struct Layout {
  double height = 0;  // whole, rounded up
  double innerWidth = 0;
  double headingH = 0, bodyH = 0, footerH = 0;
  double headingSize = 0, bodySize = 0, footerSize = 0;
};

// The catalogs' explanations carry a little markup: line breaks become newlines, bold and every
// other tag go, and the common entities become their characters ("&amp;" last, so "&amp;lt;"
// stays "&lt;"). A missing text gives the empty text.
std::string plainHtml(const std::optional<std::string>& text);

// The wrapped height in the system font (or its bold face) at a width of at least 1; never less
// than the size.
double measureText(const std::string& text, double width, double size = 10, bool bold = false);

Layout layout(double width, const std::string& heading, const std::string& body,
              const std::optional<std::string>& footer = std::nullopt, const Options& options = {});

// Draws the card with its top at `top` (from the content's top) and answers its height.
double build(const BuildContext& context, double top, const std::string& heading, const std::string& body,
             const std::optional<std::string>& footer = std::nullopt, const Options& options = {});

}  // namespace zem::domains::training::graphs::title_block
