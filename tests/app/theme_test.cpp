/*
 * Checks the colours, window-dependent sizes and change signals of the theme code against literal
 * expected values. The colour tests build light and dark themes for a palette and compare their
 * roles channel by channel through one shared helper. The metrics tests call free functions with
 * window sizes on both sides of each threshold. The last test drives a single theme object through
 * its setters, where palette, brightness, window and text scale combine, so its checks depend on
 * the order of the calls before them.
 */
#include "ui/theme/theme.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <cstdio>

#include "tests/support/qt_test_app.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/screen_metrics.h"

namespace qv {
namespace {

std::string hex(const QColor& color) {
  // Ten characters, as in 0xFF38B6FF, and the terminating zero fill the eleven bytes exactly; a
  // longer format would be truncated by snprintf.
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", color.rgba());
  return text;
}

// Colours compared to the 8-bit value; composed colours may differ by one step per channel.
::testing::AssertionResult near(const QColor& actual, QRgb expected, int tolerance = 0) {
  // fromRgba keeps the alpha byte, where fromRgb would make the colour opaque and 0xDD000000 could
  // no longer be told from solid black.
  const QColor e = QColor::fromRgba(expected);
  // The tolerance applies to each channel separately, alpha included, so with 1 a colour may be
  // off by one in all four channels and still pass.
  if (std::abs(actual.alpha() - e.alpha()) <= tolerance && std::abs(actual.red() - e.red()) <= tolerance &&
      std::abs(actual.green() - e.green()) <= tolerance && std::abs(actual.blue() - e.blue()) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << hex(actual) << " is not " << hex(e);
}

TEST(ThemeTest, EachPaletteGivesItsAccentAndSurfaceTones) {
  struct Case {
    ThemePalette palette;
    QRgb accent;
    // Lowest to highest container tone. The light tones darken along the row and the dark ones
    // lighten.
    QRgb light[4];
    // Several dark roles expect this one value: the surface, text on the accent and on raised
    // buttons, and the dialog and drawer backgrounds. It need not be darker than dark[0]: for
    // emerald it is 0x07110F against 0x06100E.
    QRgb darkBase;
    QRgb dark[4];
  };
  const Case cases[] = {
      {ThemePalette::sapphire,
       0xFF38B6FF,
       {0xFFF8FBFC, 0xFFF2F7FA, 0xFFE7EFF2, 0xFFDDE8EC},
       0xFF070E11,
       {0xFF060E12, 0xFF0A141A, 0xFF101E26, 0xFF172933}},
      {ThemePalette::ruby,
       0xFFFF6B35,
       {0xFFFCF9F8, 0xFFFAF4F2, 0xFFF2E9E7, 0xFFECE7D9},
       0xFF110707,
       {0xFF0F0606, 0xFF170A0A, 0xFF221010, 0xFF2E1717}},
      {ThemePalette::emerald,
       0xFF10B981,
       {0xFFF8FBFA, 0xFFF2F7F6, 0xFFE7EFEE, 0xFFDDE8E6},
       0xFF07110F,
       {0xFF06100E, 0xFF0A1815, 0xFF10231F, 0xFF17302A}},
      {ThemePalette::amber,
       0xFFFFC800,
       {0xFFFCFBF8, 0xFFFAF9F2, 0xFFF2EFE7, 0xFFECE7DD},
       0xFF111007,
       {0xFF100F06, 0xFF16150A, 0xFF222010, 0xFF2F2C17}},
      {ThemePalette::amethyst,
       0xFFB55FE6,
       {0xFFFCF8FC, 0xFFFAF2FA, 0xFFF2E7F2, 0xFFEADBEA},
       0xFF090510,
       {0xFF0B0713, 0xFF0F0A1A, 0xFF160F25, 0xFF1F1534}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.palette));
    const Theme light = lightThemeFor(c.palette);
    const Theme dark = darkThemeFor(c.palette);
    // References into the two local themes, which therefore have to outlive every check in this
    // pass of the loop.
    const ColorScheme& l = light.scheme;
    const ColorScheme& d = dark.scheme;
    EXPECT_FALSE(l.dark);
    EXPECT_TRUE(d.dark);
    EXPECT_TRUE(near(l.primary, c.accent));
    EXPECT_TRUE(near(d.primary, c.accent));
    EXPECT_TRUE(near(l.surfaceContainerLow, c.light[0]));
    EXPECT_TRUE(near(l.surfaceContainer, c.light[1]));
    EXPECT_TRUE(near(l.surfaceContainerHigh, c.light[2]));
    EXPECT_TRUE(near(l.surfaceContainerHighest, c.light[3]));
    EXPECT_TRUE(near(d.surface, c.darkBase));
    EXPECT_TRUE(near(d.surfaceContainerLow, c.dark[0]));
    EXPECT_TRUE(near(d.surfaceContainer, c.dark[1]));
    EXPECT_TRUE(near(d.surfaceContainerHigh, c.dark[2]));
    EXPECT_TRUE(near(d.surfaceContainerHighest, c.dark[3]));

    // On-primary: black-ish on amber in the light theme, the dark base in the dark theme;
    // raised buttons keep white text in the light theme even for amber.
    EXPECT_TRUE(near(l.onPrimary, c.palette == ThemePalette::amber ? 0xDD000000 : 0xFFFFFFFF));
    EXPECT_TRUE(near(d.onPrimary, c.darkBase));
    EXPECT_TRUE(near(d.onPrimaryContainer, c.darkBase));
    // The primary container: the accent at 30 % on the surface, opaque.
    for (const ColorScheme* scheme : {&l, &d}) {
      QColor tint = scheme->primary;
      tint.setAlphaF(0.3f);
      EXPECT_TRUE(near(scheme->primaryContainer, composite(tint, scheme->surface).rgba(), 1));
      // Checked exactly, because the tolerance of 1 above would also accept an alpha of 254.
      EXPECT_EQ(scheme->primaryContainer.alpha(), 255);
    }
    EXPECT_TRUE(near(light.raisedButtonForeground, 0xFFFFFFFF));
    EXPECT_TRUE(near(dark.raisedButtonForeground, c.darkBase));
    EXPECT_TRUE(near(light.outlinedButtonForeground, c.accent));
    EXPECT_TRUE(near(dark.outlinedButtonForeground, 0xFFFFFFFF));
    EXPECT_TRUE(near(light.dialogBackground, 0xFFFFFFFF));
    EXPECT_TRUE(near(dark.dialogBackground, c.darkBase));
    EXPECT_TRUE(near(dark.drawerBackground, c.darkBase));
    // Only the alpha matters here; a fully transparent page background may carry any red, green
    // and blue.
    EXPECT_EQ(light.pageBackground.alpha(), 0);
    EXPECT_EQ(dark.pageBackground.alpha(), 0);
  }
}

// One palette stands for all in these roles. Only the dark surface expects a palette colour,
// ruby's dark base 0x110707 from the table above, so testing with another palette means changing
// that row.
TEST(ThemeTest, FixedRolesOfEachBrightness) {
  const ColorScheme l = lightThemeFor(ThemePalette::ruby).scheme;
  const ColorScheme d = darkThemeFor(ThemePalette::ruby).scheme;
  const struct {
    const char* role;
    QColor light;
    QColor dark;
    QRgb expectedLight;
    QRgb expectedDark;
  } rows[] = {
      {"secondary", l.secondary, d.secondary, 0xFF03DAC6, 0xFF03DAC6},
      {"onSecondary", l.onSecondary, d.onSecondary, 0xFF000000, 0xFF000000},
      {"error", l.error, d.error, 0xFFB00020, 0xFFCF6679},
      {"onError", l.onError, d.onError, 0xFFFFFFFF, 0xFF000000},
      {"surface", l.surface, d.surface, 0xFFFFFFFF, 0xFF110707},
      {"onSurface", l.onSurface, d.onSurface, 0xDD000000, 0xFFFFFFFF},
      {"onSurfaceVariant", l.onSurfaceVariant, d.onSurfaceVariant, 0x8A000000, 0xB3FFFFFF},
      {"outline", l.outline, d.outline, 0xFF212121, 0xFFEEEEEE},
      {"outlineVariant", l.outlineVariant, d.outlineVariant, 0xFFE0E0E0, 0xFF424242},
      {"background", l.background, d.background, 0xFFFFFFFF, 0xFF121212},
      {"onBackground", l.onBackground, d.onBackground, 0xFF000000, 0xFFFFFFFF},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.role);
    EXPECT_TRUE(near(row.light, row.expectedLight));
    EXPECT_TRUE(near(row.dark, row.expectedDark));
  }
}

TEST(ThemeTest, PageGradientRunsFromTheTintedAccentToTheSurface) {
  struct Case {
    const char* name;
    ColorScheme scheme;
    QRgb start;
    QRgb end;
  };
  const Case cases[] = {
      // 0.32 of 0x10B981 over 0x07110F; 0.42 of 0x38B6FF over white.
      {"dark emerald", darkThemeFor(ThemePalette::emerald).scheme, 0xFF0A4733, 0xFF07110F},
      {"light sapphire", lightThemeFor(ThemePalette::sapphire).scheme, 0xFFABE0FF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BackgroundGradient gradient = pageBackgroundGradient(c.scheme);
    // The start is a rounded blend, hence one step of tolerance. Green of dark emerald: 0.32 * 185
    // + 0.68 * 17 = 70.76, which rounds to 71, or 0x47. The end is the plain surface and must
    // match exactly.
    EXPECT_TRUE(near(gradient.start, c.start, 1));
    EXPECT_TRUE(near(gradient.end, c.end));
  }
  // A fully transparent top layer leaves the backdrop as it was.
  EXPECT_TRUE(near(composite(QColor(0, 0, 0, 0), QColor::fromRgba(0xFF123456)), 0xFF123456));
  // Over a fully transparent backdrop the top colour keeps both its alpha and its white; blending
  // it with the backdrop's black without regard to alpha would give grey.
  EXPECT_TRUE(near(composite(QColor::fromRgba(0x80FFFFFF), QColor::fromRgba(0x00000000)), 0x80FFFFFF, 1));
}

// The shorter side decides: 1600x899 stays in the 1.18 step, while 900x900 reaches the next one.
// Landscape needs a width strictly greater than the height, so the square window is not landscape.
TEST(ScreenMetricsTest, SizesAndTextGrowOnTheShortestSide) {
  struct Case {
    double width, height;
    bool wide, landscape;
    // Text and sizes grow by different factors in the largest step: text by 1.28, but 44 becomes
    // 57.2, which is 1.3 times. The capped column stops at 44 * 1.15 = 50.6.
    double textFactor, size44, size44Capped, padding;
  };
  const Case cases[] = {
      {599, 1200, false, false, 1.0, 44, 44, 14},
      {600, 1200, true, false, 1.18, 51.92, 50.6, 20},
      {1600, 899, true, true, 1.18, 51.92, 50.6, 20 + 280},
      {900, 900, true, false, 1.28, 57.2, 50.6, 20},
      {1000, 900, true, true, 1.28, 57.2, 50.6, 20},
      {1440, 900, true, true, 1.28, 57.2, 50.6, 220},
      {800, 500, false, true, 1.0, 44, 44, 14},
  };
  for (const Case& c : cases) {
    const QSizeF window(c.width, c.height);
    SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
    EXPECT_EQ(isWideScreen(window), c.wide);
    EXPECT_EQ(isLandscape(window), c.landscape);
    EXPECT_DOUBLE_EQ(textScaleFactor(window), c.textFactor);
    EXPECT_NEAR(responsiveSize(window, 44), c.size44, 1e-9);
    EXPECT_NEAR(responsiveSize(window, 44, 1.15), c.size44Capped, 1e-9);
    // The wide rows agree with 20 plus half the width beyond 1040: (1600 - 1040) / 2 = 280 and
    // (1440 - 1040) / 2 = 200, while 1000 adds nothing.
    EXPECT_DOUBLE_EQ(contentHorizontalPadding(window), c.padding);
  }
  EXPECT_DOUBLE_EQ(responsiveChoice(QSizeF(400, 800), 25, 36, 1.18), 25);
  // The wide choice is also scaled, up to the cap given last: 1.3 is held to 1.18, giving 42.48.
  // The narrow choice above comes back unscaled.
  EXPECT_NEAR(responsiveChoice(QSizeF(1200, 1000), 25, 36, 1.18), 36 * 1.18, 1e-9);
}

// The scale never falls below 1.0 and may reach 1.15 only from a shortest side of 600. At 599 both
// limits are 1.0, so a platform scale of 2.0 has no effect.
TEST(ScreenMetricsTest, PlatformTextScaleIsClampedByWindowSize) {
  struct Case {
    double width, height, platform, expected;
  };
  const Case cases[] = {
      {1200, 800, 2.0, 1.15}, {1200, 800, 1.1, 1.1},  {1200, 800, 0.8, 1.0},
      {599, 1200, 2.0, 1.0},  {600, 1200, 2.0, 1.15}, {400, 700, 0.8, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(clampPlatformTextScale(QSizeF(c.width, c.height), c.platform), c.expected)
        << c.width << "x" << c.height << " at " << c.platform;
  }
  EXPECT_DOUBLE_EQ(platformTextScale(), 1.0);
}

TEST(AppThemeTest, FollowsPaletteBrightnessAndWindow) {
  testing::ensureQtApplication();
  AppTheme theme;
  EXPECT_TRUE(theme.dark());
  EXPECT_EQ(theme.palette(), int(ThemePalette::emerald));
  // Attached after construction, so the count covers the setters alone.
  QSignalSpy changed(&theme, &AppTheme::changed);

  theme.setPalette(int(ThemePalette::amber));
  theme.setDark(false);
  theme.setWindowSize(QSizeF(1000, 1000));
  // One signal for each of the three setters, each of which moves the theme away from its previous
  // value.
  EXPECT_EQ(changed.count(), 3);
  EXPECT_TRUE(near(theme.primary(), 0xFFFFC800));
  EXPECT_TRUE(near(theme.onPrimary(), 0xDD000000));
  EXPECT_TRUE(near(theme.raisedButtonForeground(), 0xFFFFFFFF));
  // The shortest side of 1000 gives the factor 1.28. The platform scale does not enter yet; it
  // multiplies in further down.
  EXPECT_DOUBLE_EQ(theme.fontSize("titleLarge"), 22 * 1.28);
  EXPECT_EQ(theme.fontWeight("titleMedium"), 500);
  // An unknown style name gives size 0.
  EXPECT_EQ(theme.fontSize("nope"), 0);

  theme.setPlatformTextScale(2.0);
  // The requested 2.0 is clamped for the window size set earlier, so these two checks rely on the
  // wide window.
  EXPECT_DOUBLE_EQ(theme.textScale(), 1.15);
  EXPECT_DOUBLE_EQ(theme.fontSize("bodyMedium"), 14 * 1.28 * 1.15);

  theme.setPalette(9);  // a stored index outside the enum
  // The fallback is emerald, not the amber that was set before the bad index.
  EXPECT_EQ(theme.palette(), int(ThemePalette::emerald));
  // Looks up ruby's accent while emerald is current, so the result follows the argument and not
  // the selected palette.
  EXPECT_TRUE(near(theme.paletteAccent(int(ThemePalette::ruby)), 0xFFFF6B35));
}

}  // namespace
}  // namespace qv
