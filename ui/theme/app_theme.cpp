/*
 * Keeps the palette, brightness, window size and platform text scale, and answers QML's reads from
 * them. A palette or brightness change rebuilds the stored theme and gradient, while a window or
 * text scale change only signals, since the size getters work from the stored values on each read.
 * Setters return early on an unchanged value, so bindings are not evaluated again for nothing.
 */
#include "ui/theme/app_theme.h"

#include <QJSEngine>
#include <algorithm>

#include "ui/theme/screen_metrics.h"
#include "ui/theme/text_styles.h"

namespace qv {

AppTheme::AppTheme(QObject* parent) : QObject(parent), platformTextScale_(qv::platformTextScale()) {
  // The engine must never collect the theme that the app owns.
  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
  // Fills theme_ and gradient_ from the default palette and brightness, so colours can be read
  // before any setter is called.
  rebuild();
}

void AppTheme::setPalette(int index) {
  const ThemePalette palette = themePaletteFromIndex(index).value_or(ThemePalette::emerald);
  // Compared after the fallback, so an unknown index changes nothing while emerald is set.
  if (palette == palette_) return;
  palette_ = palette;
  rebuild();
}

void AppTheme::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  rebuild();
}

void AppTheme::setWindowSize(QSizeF size) {
  if (size == window_) return;
  window_ = size;
  Q_EMIT changed();
}

void AppTheme::setPlatformTextScale(qreal scale) {
  if (qFuzzyCompare(scale, platformTextScale_)) return;
  platformTextScale_ = scale;
  Q_EMIT changed();
}

void AppTheme::rebuild() {
  theme_ = dark_ ? darkThemeFor(palette_) : lightThemeFor(palette_);
  // Derived from the scheme just stored, so theme_ must be set first, and both before changed()
  // makes bindings read them.
  gradient_ = pageBackgroundGradient(theme_.scheme);
  Q_EMIT changed();
}

bool AppTheme::wide() const { return isWideScreen(window_); }
bool AppTheme::landscape() const { return isLandscape(window_); }
qreal AppTheme::screenScaleFactor() const { return qv::screenScaleFactor(window_); }
qreal AppTheme::textScaleFactor() const { return qv::textScaleFactor(window_); }
qreal AppTheme::textScale() const { return clampPlatformTextScale(window_, platformTextScale_); }
qreal AppTheme::contentHorizontalPadding() const { return qv::contentHorizontalPadding(window_); }
qreal AppTheme::searchFieldHeight() const { return qv::searchFieldHeight(window_); }

QVariantMap AppTheme::fontSizes() const {
  QVariantMap sizes;
  // Relies on the roles being numbered from 0 without gaps and on labelSmall being the last; a
  // role added after it would be left out of the map.
  for (int role = 0; role <= int(TextRole::labelSmall); ++role) {
    const auto name = textRoleName(static_cast<TextRole>(role));
    sizes.insert(name, fontSize(name));
  }
  return sizes;
}

qreal AppTheme::responsiveSizeOf(qreal size, qreal cap) const {
  return qv::responsiveSize(window_, size, cap);
}

qreal AppTheme::responsiveChoiceOf(qreal compactValue, qreal wideValue, qreal cap) const {
  return qv::responsiveChoice(window_, compactValue, wideValue, cap);
}

QJSValue AppTheme::function(const char* method) const {
  QJSEngine* engine = qjsEngine(this);
  // An object not yet known to a QML engine has no function to give, so the property reads as
  // undefined.
  if (engine == nullptr) return {};
  return engine->newQObject(const_cast<AppTheme*>(this)).property(QString::fromLatin1(method));
}

QColor AppTheme::withAlpha(const QColor& color, qreal alpha) {
  QColor result = color;
  result.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
  return result;
}

QColor AppTheme::paletteAccent(int index) const {
  return QColor::fromRgba(qv::paletteAccent(themePaletteFromIndex(index).value_or(ThemePalette::emerald)));
}

qreal AppTheme::fontSize(const QString& role) const {
  const auto textRole = textRoleFromName(role);
  if (!textRole) return 0;
  // At 1100 x 760 with a platform scale of 1.0, a base size of 20 gives 20 * 1.18 * 1.0 = 23.6.
  return baseTextStyle(*textRole).pixelSize * textScaleFactor() * textScale();
}

int AppTheme::fontWeight(const QString& role) const {
  const auto textRole = textRoleFromName(role);
  return textRole ? baseTextStyle(*textRole).weight : 400;
}

}  // namespace qv
