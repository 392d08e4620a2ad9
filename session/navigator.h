#pragma once

#include <QVariant>
#include <optional>

#include "domain/enums.h"

namespace qv {

// The places a page can send the user to, named by what they are rather than by their route. A
// place that exists once per game takes the game.
enum class Place {
  home,
  gameSetup,
  match,
  matchStats,
  teamStats,
  aggStats,
  settings,
  contact,
  privacyPolicy,
  termsOfUse,
};

// How faces navigate: the routing layer implements it from its route table, so no face and no page
// knows a route's name or location. `extra` is what the place's page takes. The calls answer false
// for a place the table does not have. UI thread only.
class Navigator {
 public:
  virtual ~Navigator() = default;
  // Puts the place's page on top.
  virtual bool push(Place place, std::optional<GameType> game = {}, const QVariant& extra = {}) = 0;
  // Makes the stack the pages along the way to the place.
  virtual bool replace(Place place, std::optional<GameType> game = {}, const QVariant& extra = {}) = 0;
  // Whether the place's page is the top page (dialogs above it aside).
  virtual bool isCurrent(Place place, std::optional<GameType> game = {}) const = 0;

  // The session's navigator; null where there is none (a face made outside the app).
  static Navigator* current();
  static void setCurrent(Navigator* navigator);
};

}  // namespace qv
