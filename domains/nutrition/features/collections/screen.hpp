#pragma once
// The collections page in its three modes: the cards of the published collections (greyscale
// until subscribed), the items of one collection, and one recipe read-only with its nested
// components, totals per 100 g, moisture loss and two donut charts. It keeps nothing: every
// press goes to the context's callbacks. The food library draws its recipe view with it too.
#include <functional>
#include <string>

#include "domains/nutrition/features/collections/collections_state.hpp"
#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::collections::screen {

using collections_state::CollectionPtr;
using collections_state::CollectionsState;

inline constexpr double wideWidth = 620;         // two columns of cards, the totals in one row
inline constexpr double widePreviewWidth = 520;  // preview rows beside their values

struct BuildContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;  // origin at the centre of the page
  today::controller::Add add;
  std::function<std::string(const std::string& name)> uiImage;  // picture name -> path
  std::string baseUrl;                                           // for relative image URLs
  std::function<void()> onRetry;
  std::function<void(const CollectionPtr& collection)> onPreview;
  std::function<void(const CollectionPtr& collection, bool on)> onSubscribe;
  std::function<void(const Json& item)> onRecipe;
  std::function<bool()> onBack;
};

// Every number the page shows: within 0.001 of a whole number that number, else one decimal
// rounded half up without a trailing zero; what is not a number shows 0.
std::string numberText(const Json& value);

double height(const CollectionsState& state, double width);
void build(const BuildContext& context, const CollectionsState& state);

}  // namespace zem::domains::nutrition::features::collections::screen
