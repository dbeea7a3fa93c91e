#pragma once
// Bodies of the fuzz targets, also replayed over their corpora by the unit tests.
#include <string_view>

namespace fuzz {

// The text as a CSV table, then as every catalog sheet at once.
void FuzzCsv(std::string_view data);
// The text as the localization table, then every lookup in every language.
void FuzzLocalization(std::string_view data);

}  // namespace fuzz
