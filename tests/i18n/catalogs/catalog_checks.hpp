#pragma once
// Data faults of a set of catalogs; each check answers one message per fault, empty when sound.
#include "catalog_set.hpp"

namespace zem::tests::catalogs {

// Keys, groups, leaves and texts of each catalog against the rules of its kind and namespace.
Faults checkForms(const CatalogSet& set);
// Known owners, namespaces and languages; every namespace of an owner in each of its languages,
// every web namespace in each language it is held in.
Faults checkLayout(const CatalogSet& set);
// The languages of one namespace hold the same keys with the same placeholders; web texts also
// keep the outer white space and the line breaks, bullets and tags of the first language.
Faults checkLanguagesAgree(const CatalogSet& set);
// A mobile key is held by one owner, but for the shared keys, which carry one text.
Faults checkMobileOwnership(const CatalogSet& set);
// Keys that must be absent are, empty namespaces are empty and fixed texts are as fixed.
Faults checkFixedContent(const CatalogSet& set);
// Each web module of a counted namespace holds exactly its namespace's number of texts.
Faults checkTextCounts(const CatalogSet& set);
// No two entity names of one web module are alike.
Faults checkDistinctNames(const CatalogSet& set);

}  // namespace zem::tests::catalogs
