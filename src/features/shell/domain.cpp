/*
 * Tells the shell's own routes from the domain's and makes the load results for nothing to load
 * and for an answered request.
 */
#include "src/features/shell/domain.hpp"

namespace zem::features::shell::domain {

bool isShellRoute(const std::string& route) {
  return route == "members" || route == "about_system" || route == "profile" || route == "preferences";
}

LoadResult cachedOk() {
  LoadResult result;
  result.ok = true;
  result.cached = true;
  return result;
}

LoadResult fromRequest(const net::RequestResult& result) {
  LoadResult load;
  // Copies only the base part; cached stays false and homeRoute empty.
  static_cast<net::RequestResult&>(load) = result;
  return load;
}

}  // namespace zem::features::shell::domain
