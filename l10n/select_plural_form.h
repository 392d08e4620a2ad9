#pragma once

#include <string>
#include <string_view>

namespace qv {

// Chooses between the two forms of a plural message: a count of 1 always takes the "one" form;
// any other count takes it when the CLDR cardinal rule of the bare language code calls it "one",
// else the "other" form (no message has forms for "zero", "two", "few" or "many").
std::string selectPluralForm(int count, std::string_view languageCode, std::string oneForm,
                             std::string otherForm);

}  // namespace qv
