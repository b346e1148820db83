// A nutrition screen's build context filled from the shell's, as the nutrition domain fills it,
// and a screen's height and build handed to the shell's route.
#pragma once

#include <memory>

#include "domains/nutrition/domain.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::screen_frames::nutrition_pages {

template <class Page>
Page pageContext(const features::shell::domain::BuildContext& context) {
  Page page;
  page.theme = context.theme;
  page.width = context.width;
  page.parent = context.parent;
  page.add = [add = context.add](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                 double y) { add(component, parent, x, y); };
  if constexpr (requires { page.contentHeight; }) page.contentHeight = context.contentHeight;
  if constexpr (requires { page.viewportHeight; }) page.viewportHeight = context.viewportHeight;
  if constexpr (requires { page.baseUrl; }) page.baseUrl = context.baseUrl;
  if constexpr (requires { page.uiImage; }) page.uiImage = domains::nutrition::domain::uiImagePath;
  return page;
}

// The route drawn by a screen's `height(state, width)` and `build(page, state)`.
template <class Page, class State>
void drawPage(features::shell::domain::Domain& d, std::shared_ptr<State> shown, double (*height)(const State&, double),
              void (*build)(const Page&, const State&)) {
  d.height = [shown, height](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return height(*shown, width);
  };
  d.build = [shown, build](const features::shell::domain::BuildContext& context) {
    build(pageContext<Page>(context), *shown);
  };
}

}  // namespace zem::screen_frames::nutrition_pages
