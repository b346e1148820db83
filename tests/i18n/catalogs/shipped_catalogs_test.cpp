/*
 * Runs the catalog checks over the i18n folder of the source tree. The set is loaded once and
 * shared, and each test hands it to one check and turns the returned faults into failures.
 */
#include <gtest/gtest.h>

#include "asked_keys.hpp"
#include "catalog_checks.hpp"
#include "fault_matchers.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::tests::catalogs {
namespace {

const CatalogSet& shipped() {
  // Built on first use and constant afterwards, so the tests do not depend on their order.
  static const CatalogSet set = loadCatalogs(std::string(zem::build_paths::sourceDir()) + "/i18n");
  return set;
}

TEST(ShippedCatalogs, AreFoundAndReadWithoutRepeatedKeys) {
  // A missing folder loads as an empty set without faults, so a wrong path would show no load
  // faults; these two lookups catch that.
  ASSERT_NE(shipped().find(CatalogKind::mobile, "common", "en", "common"), nullptr) << "no catalogs found";
  ASSERT_NE(shipped().find(CatalogKind::web, "", "en", "common"), nullptr) << "no web catalogs found";
  expectNoFaults(shipped().faults);
}

TEST(ShippedCatalogs, HaveTheFormOfTheirKindAndNamespace) { expectNoFaults(checkForms(shipped())); }

TEST(ShippedCatalogs, StandWhereTheyBelongInEveryLanguageTheyNeed) { expectNoFaults(checkLayout(shipped())); }

TEST(ShippedCatalogs, AgreeAcrossLanguages) { expectNoFaults(checkLanguagesAgree(shipped())); }

TEST(ShippedCatalogs, HoldEachMobileKeyUnderOneOwner) { expectNoFaults(checkMobileOwnership(shipped())); }

TEST(ShippedCatalogs, LeaveOutTheKeysThatMustBeAbsent) { expectNoFaults(checkFixedContent(shipped())); }

TEST(ShippedCatalogs, HoldEveryTextOfTheCountedNamespaces) { expectNoFaults(checkTextCounts(shipped())); }

TEST(ShippedCatalogs, NameNoTwoEntitiesAlike) { expectNoFaults(checkDistinctNames(shipped())); }

TEST(ShippedCatalogs, AnswerEveryKeyTheCodeAsksFor) {
  const auto asked = loadAskedKeys(zem::build_paths::sourceDir());
  // These failures do not end the test, so the keys that were gathered are still checked.
  expectNoFaults(asked.faults);
  expectNoFaults(checkAskedKeys(shipped(), asked.lists));
}

}  // namespace
}  // namespace zem::tests::catalogs
