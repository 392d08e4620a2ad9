/*
 * Holds the one process-wide pointer to the current context, and forwards the stepper calls.
 */
#include "ui/context.h"

#include "ui/debouncer.h"

namespace qv {
namespace {

UiContext*& currentContext() {
  static UiContext* context = nullptr;
  return context;
}

}  // namespace

UiContext::~UiContext() {
  // A context that is not the current one leaves the pointer alone.
  if (currentContext() == this) currentContext() = nullptr;
}

UiContext* UiContext::current() { return currentContext(); }

void UiContext::makeCurrent() { currentContext() = this; }

// The qv:: is needed: unqualified, the name would find this member and recurse.
QString UiContext::stepperIncrement(const QString& text) { return qv::stepperIncrement(text); }

QString UiContext::stepperDecrement(const QString& text) { return qv::stepperDecrement(text); }

}  // namespace qv
