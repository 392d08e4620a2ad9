/*
 * Turns a window's size into layout and text factors by rules that keep no state. The shortest
 * side picks the step, so swapping width and height does not change a factor; only orientation and
 * horizontal padding look at the width itself.
 */
#include "ui/theme/screen_metrics.h"

#include <algorithm>

namespace qv {
namespace {

double shortestSide(QSizeF window) { return std::min(window.width(), window.height()); }

}  // namespace

bool isWideScreen(QSizeF window) { return shortestSide(window) >= 600; }

bool isLandscape(QSizeF window) { return window.width() > window.height(); }

double screenScaleFactor(QSizeF window) {
  const double side = shortestSide(window);
  return side >= 900 ? 1.3 : side >= 600 ? 1.18 : 1.0;
}

double scaledSize(QSizeF window, double size, double cap) {
  // The cap limits the factor, not the result: at a shortest side of 760, 50 with a cap of 1.15
  // gives 57.5.
  return size * std::min(screenScaleFactor(window), cap);
}

double responsiveSize(QSizeF window, double size, double cap) {
  return isWideScreen(window) ? scaledSize(window, size, cap) : size;
}

double responsiveChoice(QSizeF window, double compactValue, double wideValue, double cap) {
  return isWideScreen(window) ? scaledSize(window, wideValue, cap) : compactValue;
}

double searchFieldHeight(QSizeF window) { return responsiveChoice(window, 35, 50, 1.15); }

double contentHorizontalPadding(QSizeF window) {
  // The extra starts above a width of 1040; the max keeps it from going negative on narrower
  // windows.
  return (isWideScreen(window) ? 20.0 : 14.0) + std::max(0.0, (window.width() - 1040) / 2);
}

double textScaleFactor(QSizeF window) {
  const double side = shortestSide(window);
  return side >= 900 ? 1.28 : side >= 600 ? 1.18 : 1.0;
}

double clampPlatformTextScale(QSizeF window, double platformScale) {
  // On a window that is not wide both bounds are 1.0, so the platform's scale has no effect there.
  return std::clamp(platformScale, 1.0, isWideScreen(window) ? 1.15 : 1.0);
}

double platformTextScale() { return 1.0; }

}  // namespace qv
