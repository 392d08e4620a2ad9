#pragma once

#include <QSizeF>

namespace qv {

// Size rules on the window's size in logical pixels. A window is wide when its shortest side
// is at least 600; sizes and text grow on wide windows, more from a shortest side of 900.

bool isWideScreen(QSizeF window);
bool isLandscape(QSizeF window);
// 1.3 from a shortest side of 900, 1.18 from 600, else 1.0.
double screenScaleFactor(QSizeF window);
double scaledSize(QSizeF window, double size, double cap);
double responsiveSize(QSizeF window, double size, double cap = 1.3);
double responsiveChoice(QSizeF window, double compactValue, double wideValue, double cap = 1.3);
// Keeps page content at most 1040 wide and centred.
double contentHorizontalPadding(QSizeF window);
// The height of the list screens' search bars: responsiveChoice(35, 50) capped at 1.15.
double searchFieldHeight(QSizeF window);

// The factor applied to the theme's font sizes: 1.28 from a shortest side of 900, 1.18 from
// 600, else 1.0.
double textScaleFactor(QSizeF window);
// The user's platform text scale as the app lets it act: between 1.0 and 1.15 on a wide
// window, exactly 1.0 otherwise.
double clampPlatformTextScale(QSizeF window, double platformScale);
// Linux desktops offer no text scale of their own apart from the font settings.
double platformTextScale();

}  // namespace qv
