/*
 * Looks up the app's icons by name in a table compiled into the program. A name leads to an SVG
 * path, to whether the shape is filled, and to whether it has to be flipped in a right-to-left
 * layout. The first two answers come from one table and the third from a separate short list, so
 * an icon that points along the line has to be entered in both. Nothing here changes at run time,
 * and an unknown name is no error: it gives an empty path and false.
 */
#include "ui/icon_set.h"

#include <array>

namespace qv {
namespace {

// One row of the table. The strings are literals, so the pointers stay good for the whole run and
// nobody frees them.
struct Icon {
  // Compared exactly, including case: "chevronleft" does not find "chevronLeft". A renamed icon
  // has to be renamed wherever it is asked for, and in the list of mirrored names if it stands
  // there.
  const char* name;
  // SVG path data in absolute commands, with coordinates that stay inside a 24 by 24 box. Circles
  // are made of two half arcs, because an arc that ends where it starts draws nothing: "M12 21 A9
  // 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z" goes from the bottom to the top and back, around 12,12 with
  // radius 9. Dots are strokes a tenth of a unit long, such as "M12 7.5 V7.6".
  const char* path;
  // True for the diamond alone. The other icons are line drawings, and many have open parts:
  // "minus" is a single line, which encloses no area and would vanish if it were filled.
  bool filled;
};

// The size is written out, so it has to grow with the table: a row too many does not compile,
// while a row too few leaves an empty entry with a null name at the end. Long paths are split into
// adjacent literals that the compiler joins without a separator, so a piece has to end in a space
// where a number or command follows: in "gamepad", "2 " and "13.5 " would otherwise run together
// as 213.5. "errorCircle" and "alert" have the same drawing under two names, and a change to one
// does not reach the other.
constexpr std::array<Icon, 69> kIcons = {{
    {"home", "M3 11 L12 3.5 L21 11 M5.5 9 V20.5 H10 V15 H14 V20.5 H18.5 V9", false},
    {"users",
     "M9 11 A4 4 0 1 0 9 3 A4 4 0 1 0 9 11 Z M2 21 V19 A5 5 0 0 1 7 14 H11 A5 5 0 0 1 16 19 V21 "
     "M16 3.5 A4 4 0 0 1 16 10.5 M19 14.5 A5 5 0 0 1 22 19 V21",
     false},
    {"gamepad",
     "M7 7 H17 A5 5 0 0 1 22 12 V13.5 A3.5 3.5 0 0 1 15.8 15.8 L14.5 14.5 H9.5 L8.2 15.8 A3.5 3.5 0 0 1 2 "
     "13.5 "
     "V12 A5 5 0 0 1 7 7 Z M5.5 11.5 H9.5 M7.5 9.5 V13.5 M15 11 H15.01 M18 12.5 H18.01",
     false},
    {"chart", "M3 3 V21 H21 M7 15.5 L11 11.5 L14 14.5 L20 8.5 M16 8.5 H20 V12.5", false},
    {"gear",
     "M12 15 A3 3 0 1 0 12 9 A3 3 0 1 0 12 15 Z M12 18.5 A6.5 6.5 0 1 0 12 5.5 A6.5 6.5 0 1 0 12 18.5 Z "
     "M12 2 V5.5 M12 18.5 V22 M2 12 H5.5 M18.5 12 H22 M4.9 4.9 L7.4 7.4 M16.6 16.6 L19.1 19.1 "
     "M4.9 19.1 L7.4 16.6 M16.6 7.4 L19.1 4.9",
     false},
    {"key",
     "M7.5 20 A4.5 4.5 0 1 0 7.5 11 A4.5 4.5 0 1 0 7.5 20 Z M10.7 12.3 L20.5 2.5 M17.5 5.5 L20.5 8.5 "
     "M14.5 8.5 L17 11",
     false},
    {"envelope", "M3 5 H21 V19 H3 Z M3.5 5.5 L12 13 L20.5 5.5", false},
    {"menu", "M4 6 H20 M4 12 H20 M4 18 H20", false},
    {"grid", "M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M14 14 H20 V20 H14 Z", false},
    {"chevronLeft", "M15 4.5 L7.5 12 L15 19.5", false},
    {"chevronRight", "M9 4.5 L16.5 12 L9 19.5", false},
    {"diamond",
     "M12 1.8 Q12.9 1.8 13.5 2.4 L21.6 10.5 Q22.8 12 21.6 13.5 L13.5 21.6 Q12 22.8 10.5 21.6 "
     "L2.4 13.5 Q1.2 12 2.4 10.5 L10.5 2.4 Q11.1 1.8 12 1.8 Z",
     true},
    {"bullseye",
     "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M12 17 A5 5 0 1 0 12 7 A5 5 0 1 0 12 17 Z "
     "M12 13.2 A1.2 1.2 0 1 0 12 10.8 A1.2 1.2 0 1 0 12 13.2 Z",
     false},
    {"info", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M12 11 V16.5 M12 7.5 V7.6", false},
    {"checkCircle", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M8 12.5 L11 15.5 L16.5 9", false},
    {"warning", "M12 3 L22 20 H2 Z M12 9.5 V14 M12 17 V17.1", false},
    {"errorCircle", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M12 7 V13 M12 16.5 V16.6", false},
    {"close", "M6 6 L18 18 M18 6 L6 18", false},
    {"minus", "M5 12 H19", false},
    {"plus", "M12 5 V19 M5 12 H19", false},
    {"arrowRight", "M4 12 H20 M14 6 L20 12 L14 18", false},
    {"undo", "M9 14 L4 9 L9 4 M4 9 H15 A5 5 0 0 1 15 19 H11", false},
    {"backspace", "M8 5 H21 V19 H8 L2 12 Z M11 9 L17 15 M17 9 L11 15", false},
    {"doubleCheck", "M2 12 L7 17 L17 7 M12 17 L22 7", false},
    {"calculator", "M6 3 H18 V21 H6 Z M9 6 H15 V9 H9 Z M9 13 H9.5 M14.5 13 H15 M9 17 H9.5 M14.5 17 H15",
     false},
    {"arrowDown", "M6 9 L12 15 L18 9", false},
    {"upgrade", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M12 16.5 V8 M8 11.5 L12 7.5 L16 11.5", false},
    {"alert", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M12 7 V13 M12 16.5 V16.6", false},
    {"person", "M12 11 A4 4 0 1 0 12 3 A4 4 0 1 0 12 11 Z M4 21 V19 A5 5 0 0 1 9 14 H15 A5 5 0 0 1 20 19 V21",
     false},
    {"robot",
     "M6 8 H18 A2 2 0 0 1 20 10 V18 A2 2 0 0 1 18 20 H6 A2 2 0 0 1 4 18 V10 A2 2 0 0 1 6 8 Z M12 8 V4.5 "
     "M12 3.5 V3.6 M9 13 V13.1 M15 13 V13.1 M9 16.5 H15 M2 12.5 V15.5 M22 12.5 V15.5",
     false},
    {"trash", "M4 7 H20 M9 7 V4 H15 V7 M6 7 L7 20 H17 L18 7 M10 11 V16 M14 11 V16", false},
    {"pen", "M4 20 L4.5 16 L16 4.5 L19.5 8 L8 19.5 Z M13.5 7 L17 10.5", false},
    {"shuffle", "M3 7 H7 L17 17 H21 M3 17 H7 L10 14 M14 10 L17 7 H21 M18 4 L21 7 L18 10 M18 14 L21 17 L18 20",
     false},
    {"grip", "M9 6 V6.1 M15 6 V6.1 M9 12 V12.1 M15 12 V12.1 M9 18 V18.1 M15 18 V18.1", false},
    {"check", "M4 12.5 L9.5 18 L20 6.5", false},
    {"search", "M10.5 17 A6.5 6.5 0 1 0 10.5 4 A6.5 6.5 0 1 0 10.5 17 Z M15.5 15.5 L20 20", false},
    {"caseText",
     "M3 18 L7.5 6 L12 18 M4.8 13.5 H10.2 M17.5 18 A3 3 0 1 0 17.5 12 A3 3 0 1 0 17.5 18 Z M20.5 12 V18",
     false},
    {"crosshairs", "M12 20 A8 8 0 1 0 12 4 A8 8 0 1 0 12 20 Z M12 2 V7 M12 17 V22 M2 12 H7 M17 12 H22",
     false},
    {"clock", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M12 7 V12 L15.5 14", false},
    {"sun",
     "M12 16.5 A4.5 4.5 0 1 0 12 7.5 A4.5 4.5 0 1 0 12 16.5 Z M12 1.5 V4 M12 20 V22.5 M1.5 12 H4 M20 12 "
     "H22.5 M4.6 4.6 L6.3 6.3 M17.7 17.7 L19.4 19.4 M4.6 19.4 L6.3 17.7 M17.7 6.3 L19.4 4.6",
     false},
    {"moon", "M20.5 14.5 A8.5 8.5 0 1 1 9.5 3.5 A6.8 6.8 0 0 0 20.5 14.5 Z", false},
    {"brightnessAuto", "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M8.5 16 L12 7.5 L15.5 16 M9.7 13 H14.3",
     false},
    {"palette",
     "M12 21 A9 9 0 1 1 21 12 C21 14.5 19 15 17 15 H15.5 A1.8 1.8 0 0 0 14.2 18 A1.8 1.8 0 0 1 12 21 Z M7.5 "
     "12 H7.6 M9.5 7.5 H9.6 M14.5 7.5 H14.6 M17 11 H17.1",
     false},
    {"translate",
     "M3 5 H13 M8 3 V5 M11 5 C10 10 7 13 3.5 14.5 M6 9 C7.5 11.5 9.5 13 12 14 M12.5 21 L16.5 11 L20.5 21 M14 "
     "17.5 H19",
     false},
    {"tune", "M4 6 H13 M17 6 H20 M15 4 V8 M4 12 H7 M11 12 H20 M9 10 V14 M4 18 H15 M19 18 H20 M17 16 V20",
     false},
    {"speed",
     "M3.5 17 A9 9 0 1 1 20.5 17 M12 14 L16.5 8.5 M12 15.5 A1.5 1.5 0 1 0 12 12.5 A1.5 1.5 0 1 0 12 15.5 Z",
     false},
    {"bolt", "M13 2 L4 14 H11 L10 22 L20 9.5 H13 Z", false},
    {"rocket",
     "M12 2.5 C16 5 17 9.5 15.5 15 H8.5 C7 9.5 8 5 12 2.5 Z M8.8 13 L5.5 16.5 L8.5 17 M15.2 13 L18.5 16.5 "
     "L15.5 17 M10.5 18 L12 21.5 L13.5 18 M12 10 A1.5 1.5 0 1 0 12 7 A1.5 1.5 0 1 0 12 10 Z",
     false},
    {"run",
     "M14.5 5 A1.8 1.8 0 1 0 14.5 1.4 A1.8 1.8 0 1 0 14.5 5 Z M6 9.5 L10 7 L14 8 L16 11.5 L19 12.5 M13.5 8 "
     "L11 13.5 L15 16 L14 21.5 M11 13.5 L8.5 17.5 L4.5 18",
     false},
    {"walk",
     "M13 5 A1.8 1.8 0 1 0 13 1.4 A1.8 1.8 0 1 0 13 5 Z M12.5 7 L10.5 14 L12.5 17 L13 22 M10.5 14 L8.5 22 "
     "M11.8 9.5 L8.5 11.5 L8 14 M12.2 9 L14.5 12 L17 13",
     false},
    {"snail",
     "M3 19 H19.5 A2.5 2.5 0 0 0 22 16.5 V12 M19 5 L19.8 9 M22.5 6 L21 9.5 M14 19 A5.5 5.5 0 1 0 3 13.5 A5.5 "
     "5.5 0 0 0 14 19 Z M8.5 16.5 A2.8 2.8 0 1 0 8.5 10.9",
     false},
    {"flag", "M5 21.5 V3.5 M5 4 C9 1.5 12 6.5 19 4 V13 C12 15.5 9 10.5 5 13", false},
    {"headset",
     "M4 14 V12 A8 8 0 0 1 20 12 V14 M4 14 H7 V20 H5 A1 1 0 0 1 4 19 Z M20 14 H17 V20 H19 A1 1 0 0 0 20 19 Z",
     false},
    {"bug",
     "M8 9 A4 4 0 0 1 16 9 V14 A4 4 0 0 1 8 14 Z M12 10 V18 M8 11.5 H3.5 M16 11.5 H20.5 M8 15.5 L4.5 18 M16 "
     "15.5 L19.5 18 M8.5 7 L6 4 M15.5 7 L18 4",
     false},
    {"shield",
     "M12 2.5 L20 5.5 V11 C20 16 16.5 19.5 12 21.5 C7.5 19.5 4 16 4 11 V5.5 Z M8.5 12 L11 14.5 L15.5 9.5",
     false},
    {"gavel", "M13.5 3 L21 10.5 M10.5 6 L18 13.5 M12 4.5 L19.5 12 M14 10 L4 20 M3 21.5 H12", false},
    {"laptop", "M5 5 H19 V15 H5 Z M2.5 19 H21.5 L19 15 M5 15 L2.5 19", false},
    {"question",
     "M12 21 A9 9 0 1 0 12 3 A9 9 0 1 0 12 21 Z M9.5 9.5 A2.5 2.5 0 1 1 12.5 12 V14 M12.5 17 V17.1", false},
    {"tag", "M3 3 H11 L21 13 L13 21 L3 11 Z M7.5 7.5 H7.6", false},
    {"send", "M3 11 L21 3 L14 21 L11 13 Z M11 13 L21 3", false},
    {"receipt",
     "M5 2.5 V21.5 L7.5 20 L10 21.5 L12 20 L14 21.5 L16.5 20 L19 21.5 V2.5 Z M8.5 7.5 H15.5 M8.5 11.5 H15.5 "
     "M8.5 15.5 H13",
     false},
    {"copy", "M9 9 H20 V20 H9 Z M5 15 H4 V4 H15 V5", false},
    {"rule", "M3 6 L5 8 L9 4 M3 16 L5 18 L9 14 M12 6 H21 M12 16 H21", false},
    {"medal", "M8 2.5 L10.5 9 M16 2.5 L13.5 9 M12 21.5 A6 6 0 1 0 12 9.5 A6 6 0 1 0 12 21.5 Z M12 13 V18",
     false},
    {"trophy",
     "M7 3.5 H17 V10 A5 5 0 0 1 7 10 Z M7 5.5 H3.5 A3.5 3.5 0 0 0 7 11 M17 5.5 H20.5 A3.5 3.5 0 0 1 17 11 "
     "M12 15 V19 M8 21 H16",
     false},
    {"logIn", "M14 3.5 H19.5 V20.5 H14 M3 12 H14 M10 8 L14 12 L10 16", false},
    {"logOut", "M10 3.5 H4.5 V20.5 H10 M9 12 H21 M17 8 L21 12 L17 16", false},
    {"dialpad",
     "M6 4 H6.1 M12 4 H12.1 M18 4 H18.1 M6 10 H6.1 M12 10 H12.1 M18 10 H18.1 M6 16 H6.1 M12 16 H12.1 "
     "M18 16 H18.1 M12 21 H12.1",
     false},
    {"swapHorizontal", "M3 8 H20 M16 4 L20 8 L16 12 M21 16 H4 M8 12 L4 16 L8 20", false},
}};

// Drawn as they point in a left-to-right line: forward is to the right.
constexpr std::array<const char*, 4> kPointingAlongTheLine = {"arrowRight", "chevronLeft", "chevronRight",
                                                              "undo"};

// Walks the table from the top, so with a duplicate name the first row would win. At 69 short
// names a plain scan is enough. The result points into the constant table and stays valid; it is
// null when no name matches, which the callers have to check.
const Icon* find(const QString& name) {
  for (const Icon& icon : kIcons) {
    if (name == QLatin1String(icon.name)) return &icon;
  }
  return nullptr;
}

}  // namespace

// Makes a new string on each call. Latin-1 is enough, as path data is plain ASCII. An unknown name
// gives an empty path, so a mistyped icon shows up as a blank and not as a failure.
QString IconSet::path(const QString& name) {
  const Icon* icon = find(name);
  return icon ? QString::fromLatin1(icon->path) : QString();
}

// False also stands for an unknown name, so this cannot be used to test whether an icon exists.
bool IconSet::filled(const QString& name) {
  const Icon* icon = find(name);
  return icon && icon->filled;
}

// Does not consult the icon table: "arrowRight" gives true, while "arrowDown" and an unknown name
// both give false. An icon added to the table is left unflipped until its name is added to the
// list as well, and the written size of that list has to grow with it.
bool IconSet::mirrors(const QString& name) {
  for (const char* pointing : kPointingAlongTheLine) {
    if (name == QLatin1String(pointing)) return true;
  }
  return false;
}

}  // namespace qv
