/*
 * Checks which names NameInput accepts and the message each refusal gives, through a table of
 * names and a few direct calls.
 */
#include "participants/name_input.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(NameInputTest, AcceptsOneToEightyAsciiLettersDigitsUnderscoresAndAmpersands) {
  struct Case {
    std::string name;
    std::optional<NameValidationError> error;
  };
  // The pair of 80 and 81 characters pins the length limit on both sides. The two escaped bytes
  // are one letter in UTF-8, refused because it lies outside ASCII.
  const Case cases[] = {
      {"", NameValidationError::required},
      {"A", std::nullopt},
      {std::string(80, 'x'), std::nullopt},
      {std::string(81, 'x'), NameValidationError::invalid},
      {"Anna Lee", NameValidationError::invalid},
      {"Zo\xc3\xab", NameValidationError::invalid},
      {"O'Neil", NameValidationError::invalid},
      {" Anna", NameValidationError::invalid},
      {"Anna_Lee", std::nullopt},
      {"A&B", std::nullopt},
      {"2024", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameInput::dirty(c.name).error(), c.error) << c.name;
  }
}

TEST(NameInputTest, MessagesNameTheFormForAMissingName) {
  // An input nobody has edited yet already counts as missing, and the owner only changes the
  // wording.
  EXPECT_EQ(nameMessage(NameInput::pure(), NameOwner::player), "Player name is required");
  EXPECT_EQ(nameMessage(NameInput::pure(), NameOwner::team), "Team name is required");
  EXPECT_EQ(nameMessage(NameInput::dirty("a b"), NameOwner::team), "Only letters and numbers are allowed");
  // A valid name gives an empty message.
  EXPECT_EQ(nameMessage(NameInput::dirty("ab"), NameOwner::player), "");
  EXPECT_EQ(nameValidationErrorText(NameValidationError::invalid), "NameValidationError.invalid");
}

}  // namespace
}  // namespace qv
