#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>
#include <vector>

namespace qv {

// The two answers of the checkout question, kept consistent with each other and with the fewest
// darts that could have finished: darts used never below darts at a double, above it when two darts
// were the minimum, and never above three, whatever figures the question brings. 0 is unanswered.
struct X01CheckoutDartsAnswers {
  int minCheckoutDarts = 1;
  int maxDartsAtDouble = 1;
  int dartsAtDouble = 0;
  int dartsUsed = 0;

  // Sets the figures of a new question and forgets both answers.
  void ask(int minDarts, int maxAtDouble);
  std::vector<int> atDoubleOptions() const;
  std::vector<int> usedOptions() const;
  bool usedDisabled(int darts) const;
  void chooseAtDouble(int darts);
  void chooseUsed(int darts);
  bool complete() const { return dartsAtDouble > 0 && dartsUsed > 0; }
};

// The choices of the darts-at-double question for the most darts that can have gone at a double:
// 0 always, 1 above 0, 2 above 1, and 3 only at exactly 3 (the controller never asks above 3).
std::vector<int> dartsAtDoubleChoices(int maxDartsAtDouble);

// dartsAtDoubleChoices for the darts-at-double dialog.
class X01DartsAtDoubleChoices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int maxDartsAtDouble READ maxDartsAtDouble WRITE setMaxDartsAtDouble NOTIFY changed)
  Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)

 public:
  using QObject::QObject;
  int maxDartsAtDouble() const { return maxDartsAtDouble_; }
  void setMaxDartsAtDouble(int maximum);
  QVariantList choices() const;

 Q_SIGNALS:
  void changed();

 private:
  int maxDartsAtDouble_ = 0;
};

// X01CheckoutDartsAnswers for the checkout-darts dialog.
class X01CheckoutDartsChoice : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList atDoubleOptions READ atDoubleOptions NOTIFY changed)
  Q_PROPERTY(QVariantList usedOptions READ usedOptions NOTIFY changed)
  Q_PROPERTY(int dartsAtDouble READ dartsAtDouble NOTIFY changed)
  Q_PROPERTY(int dartsUsed READ dartsUsed NOTIFY changed)
  Q_PROPERTY(bool complete READ complete NOTIFY changed)

 public:
  using QObject::QObject;
  QVariantList atDoubleOptions() const;
  QVariantList usedOptions() const;
  int dartsAtDouble() const { return answers_.dartsAtDouble; }
  int dartsUsed() const { return answers_.dartsUsed; }
  bool complete() const { return answers_.complete(); }

  Q_INVOKABLE void ask(int minDarts, int maxAtDouble);
  Q_INVOKABLE bool usedDisabled(int darts) const { return answers_.usedDisabled(darts); }
  Q_INVOKABLE void chooseAtDouble(int darts);
  Q_INVOKABLE void chooseUsed(int darts);

 Q_SIGNALS:
  void changed();

 private:
  X01CheckoutDartsAnswers answers_;
};

}  // namespace qv
