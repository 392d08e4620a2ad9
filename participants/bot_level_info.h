#pragma once

#include <string>
#include <vector>

namespace qv {

// One line about a bot level: a label (a text key when `labelKey` is set, else `label` as it
// stands), a value and an icon name.
struct BotLevelInfoRow {
  std::string labelKey;
  std::string label;
  std::string value;
  std::string icon;
};

// X01: the expected average with one decimal, and "Checkout %" with the double hit chance in
// whole percent, truncated (0.58 shows 57%). Levels 1 to 20; throws std::out_of_range otherwise.
std::vector<BotLevelInfoRow> x01BotLevelInfoRows(int level);
// Around the clock: the hit chance in whole percent, truncated.
std::vector<BotLevelInfoRow> atcBotLevelInfoRows(int level);

}  // namespace qv
