/*
 * Works out which answers the checkout questions offer and accepts, with plain functions for the
 * rules and QObject wrappers that hand the results to QML as variant lists. ask() sets the limits
 * that later options and choices are checked against. X01CheckoutDartsChoice emits changed after
 * each ask or choice, also when the choice was refused.
 */
#include "screens/game/x01_checkout_darts_choice.h"

#include <algorithm>

namespace qv {

void X01CheckoutDartsAnswers::ask(int minDarts, int maxAtDouble) {
  minCheckoutDarts = std::clamp(minDarts, 1, 3);
  maxDartsAtDouble = std::clamp(maxAtDouble, 1, 3);
  dartsAtDouble = 0;
  dartsUsed = 0;
}

std::vector<int> X01CheckoutDartsAnswers::atDoubleOptions() const {
  std::vector<int> options;
  for (int darts = 1; darts <= maxDartsAtDouble; ++darts) options.push_back(darts);
  return options;
}

std::vector<int> X01CheckoutDartsAnswers::usedOptions() const {
  std::vector<int> options;
  // A minimum of 1 offers 1, 2 and 3; a minimum of 2 offers 2 and 3; a minimum of 3 offers only 3.
  if (minCheckoutDarts < 2) options.push_back(1);
  if (minCheckoutDarts <= 2) options.push_back(2);
  options.push_back(3);
  return options;
}

bool X01CheckoutDartsAnswers::usedDisabled(int darts) const {
  if (darts == 1) return dartsAtDouble >= 2;
  // With a minimum of two, two darts at a double need one more dart before them, so two used is
  // ruled out.
  if (darts == 2) return dartsAtDouble >= 3 || (minCheckoutDarts == 2 && dartsAtDouble == 2);
  return false;
}

void X01CheckoutDartsAnswers::chooseAtDouble(int darts) {
  if (darts < 1 || darts > maxDartsAtDouble) return;
  dartsAtDouble = darts;
  // Zero is unanswered, and raising it here would answer the second question unasked.
  if (dartsUsed == 0) return;
  dartsUsed = std::max(dartsUsed, dartsAtDouble);
  // With a minimum of 2 and 2 used, choosing 2 at a double raises used to 3. Three at a double
  // stays at 3 through the cap.
  if (minCheckoutDarts == 2 && dartsUsed == dartsAtDouble) dartsUsed = std::min(dartsAtDouble + 1, 3);
}

void X01CheckoutDartsAnswers::chooseUsed(int darts) {
  const auto options = usedOptions();
  if (std::find(options.begin(), options.end(), darts) == options.end() || usedDisabled(darts)) return;
  dartsUsed = std::max(darts, dartsAtDouble);
}

std::vector<int> dartsAtDoubleChoices(int maxDartsAtDouble) {
  std::vector<int> choices{0};
  if (maxDartsAtDouble > 0) choices.push_back(1);
  if (maxDartsAtDouble > 1) choices.push_back(2);
  if (maxDartsAtDouble == 3) choices.push_back(3);
  return choices;
}

namespace {
QVariantList listOf(const std::vector<int>& values) {
  QVariantList list;
  for (int value : values) list.append(value);
  return list;
}
}  // namespace

void X01DartsAtDoubleChoices::setMaxDartsAtDouble(int maximum) {
  if (maximum == maxDartsAtDouble_) return;
  maxDartsAtDouble_ = maximum;
  Q_EMIT changed();
}

QVariantList X01DartsAtDoubleChoices::choices() const {
  return listOf(dartsAtDoubleChoices(maxDartsAtDouble_));
}

QVariantList X01CheckoutDartsChoice::atDoubleOptions() const { return listOf(answers_.atDoubleOptions()); }
QVariantList X01CheckoutDartsChoice::usedOptions() const { return listOf(answers_.usedOptions()); }

void X01CheckoutDartsChoice::ask(int minDarts, int maxAtDouble) {
  answers_.ask(minDarts, maxAtDouble);
  Q_EMIT changed();
}

void X01CheckoutDartsChoice::chooseAtDouble(int darts) {
  answers_.chooseAtDouble(darts);
  Q_EMIT changed();
}

void X01CheckoutDartsChoice::chooseUsed(int darts) {
  answers_.chooseUsed(darts);
  Q_EMIT changed();
}

}  // namespace qv
