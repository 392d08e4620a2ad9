// Prints the CLDR cardinal categories of the given language codes, and the counts besides 1 their
// "one" form stands for, as JSON, for the generator to check the language files against the same
// ICU that selects the forms at run time.
#include <cstddef>
#include <iostream>
#include <string>

#include "l10n/select_plural_form.h"

int main(int argc, char** argv) {
  std::cout << "{";
  for (int i = 1; i < argc; ++i) {
    std::cout << (i > 1 ? ",\n " : "\n ") << '"' << argv[i] << "\": {\"categories\": [";
    const auto categories = qv::pluralCategories(argv[i]);
    for (std::size_t c = 0; c < categories.size(); ++c)
      std::cout << (c > 0 ? ", " : "") << '"' << categories[c] << '"';
    std::cout << "], \"oneBesides1\": [";
    const auto counts = qv::oneCategoryCountsBesides1(argv[i]);
    for (std::size_t c = 0; c < counts.size(); ++c) std::cout << (c > 0 ? ", " : "") << counts[c];
    std::cout << "]}";
  }
  std::cout << "\n}\n";
  return 0;
}
