#pragma once
// Language codes: the supported list (also the fallback order) and the normal form.
#include <string>
#include <vector>

namespace zem::i18n::runtime::language_code {

const std::vector<std::string>& supported();
bool isSupported(const std::string& code);

// Lower-cased, "_" as "-", then the leading run of two or more letters a-z ("pt-BR" -> "pt");
// empty when there is none.
std::string normalize(const std::string& value);

}  // namespace zem::i18n::runtime::language_code
