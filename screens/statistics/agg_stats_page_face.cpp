/*
 * Holds the choices of the aggregated-statistics page and hands each request to the code of the
 * game being shown. Calls go through withGame, which supplies the game's type and its
 * participants' values; parts a game does not define are left out at compile time. A change of
 * range or start score first refreshes the game's own view, if it has one, and then signals, so
 * listeners read new figures. Chart sections register themselves by game type and key, which lets
 * the page open or close them without holding them.
 */
#include "screens/statistics/agg_stats_page_face.h"

#include <algorithm>
#include <utility>

#include "platform/analytics/analytics.h"
#include "screens/statistics/agg_stats_game_pages.h"
#include "screens/statistics/day_range_choice.h"

namespace qv {
namespace {

std::map<QString, QPointer<ChartSectionState>>& sectionRegistry(const QString& gameType) {
  // Process-wide and weak: a closed page leaves only null entries behind.
  static std::map<QString, std::map<QString, QPointer<ChartSectionState>>> registries;
  return registries[gameType];
}

}  // namespace

// The game type and the key may be set in either order; each setter tries to enrol, and the one
// that completes the pair succeeds.
void ChartSectionState::setGameType(const QString& gameType) {
  if (gameType == gameType_) return;
  gameType_ = gameType;
  enrol();
  Q_EMIT keyChanged();
}
void ChartSectionState::setKey(const QString& key) {
  if (key == key_) return;
  key_ = key;
  enrol();
  Q_EMIT keyChanged();
}
void ChartSectionState::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Q_EMIT expandedChanged();
}
void ChartSectionState::enrol() {
  // Half-set sections stay out of the registry, so they are never stored under an empty game type
  // or key.
  if (gameType_.isEmpty() || key_.isEmpty()) return;
  sectionRegistry(gameType_)[key_] = this;  // a section built again replaces the one before
}
// Returns how many living sections were reached, including those already in the wanted state.
// Entries of destroyed sections are skipped.
int ChartSectionState::setAll(const QString& gameType, bool expanded) {
  int set = 0;
  for (auto& [key, section] : sectionRegistry(gameType)) {
    if (section.isNull()) continue;
    section->setExpanded(expanded);
    ++set;
  }
  return set;
}

// The callback gets the game as a type tag and the values in that game's own type. Callers test
// with if constexpr for members that only some games have, so a game lacking them still compiles.
template <class F>
decltype(auto) AggStatsPageFace::withGame(F&& f) const {
  return GameTypes::with(args_.gameType(), [&]<class Game>(std::type_identity<Game> game) -> decltype(auto) {
    return f(game, std::get<AggStatsValuesOf<Game>>(args_.participants));
  });
}

AggStatsPageFace::AggStatsPageFace(AggStatsRouteArgs args, QObject* parent)
    : QObject(parent), args_(std::move(args)), range_(dateRangeBounds(DateRangeType::thisMonth)) {
  // The view must exist before refreshView() below, which dereferences it. It is made only for a
  // game with a View type, and as a child of this object it is deleted with it.
  withGame([&]<class Game>(std::type_identity<Game>, const auto&) {
    if constexpr (requires { typename AggStatsPageOf<Game>::View; }) {
      view_ = new typename AggStatsPageOf<Game>::View(this);
    }
  });
  refreshView();
  // The page opens on the table, so that first view is logged here; later switches are logged by
  // toggleStatsView().
  analytics::logAnalyticsEvent(
      QStringLiteral("agg_stats_view_changed"),
      {{QStringLiteral("game_type"), gameType()}, {QStringLiteral("view_type"), QStringLiteral("table")}});
}

QString AggStatsPageFace::gameType() const { return QString::fromLatin1(enumName(args_.gameType()).data()); }

QString AggStatsPageFace::tablesPage() const {
  return withGame([]<class Game>(std::type_identity<Game>, const auto&) {
    return QString::fromLatin1(AggStatsPageOf<Game>::kTablesPage);
  });
}

QString AggStatsPageFace::chartsPage() const {
  return withGame([]<class Game>(std::type_identity<Game>, const auto&) {
    return QString::fromLatin1(AggStatsPageOf<Game>::kChartsPage);
  });
}

bool AggStatsPageFace::byStartScore() const {
  return withGame(
      []<class Game>(std::type_identity<Game>, const auto&) { return AggStatsPageOf<Game>::kByStartScore; });
}

void AggStatsPageFace::setStartScore(int score) {
  if (score == startScore_) return;
  startScore_ = score;
  refreshView();
  Q_EMIT figuresChanged();
}

QVariantList AggStatsPageFace::startScores() const {
  QVariantList out;
  for (int score : {101, 170, 201, 301, 401, 501, 601, 701, 801, 901, 1001}) out << score;
  return out;
}

QDate AggStatsPageFace::rangeStart() const { return calendarDateOf(range_.start); }
QDate AggStatsPageFace::rangeEnd() const { return calendarDateOf(range_.end); }

QStringList AggStatsPageFace::groups() const {
  return withGame([]<class Game>(std::type_identity<Game>, const auto&) {
    // A game without groups gives an empty list, which also makes setGroup() refuse every index.
    if constexpr (requires { AggStatsPageOf<Game>::groups(); }) {
      return AggStatsPageOf<Game>::groups();
    } else {
      return QStringList();
    }
  });
}

void AggStatsPageFace::setGroup(int group) {
  if (group == group_ || group < 0 || group >= groups().size()) return;
  group_ = group;
  Q_EMIT figuresChanged();
}

int AggStatsPageFace::participantCount() const {
  return withGame([](auto, const auto& values) { return int(values.size()); });
}

// Panels are computed anew on each call from the current range and group. A game with a view of
// its own and no panels function gives an empty list.
QVariantList AggStatsPageFace::panels() const {
  return withGame([&]<class Game>(std::type_identity<Game>, const auto& values) {
    if constexpr (requires { AggStatsPageOf<Game>::panels(values, range_, group_); }) {
      return AggStatsPageOf<Game>::panels(values, range_, group_);
    } else {
      return QVariantList();
    }
  });
}

QVariantList AggStatsPageFace::chartSections() const {
  return withGame([&]<class Game>(std::type_identity<Game>, const auto& values) {
    if constexpr (requires { AggStatsPageOf<Game>::chartSections(values, range_); }) {
      return AggStatsPageOf<Game>::chartSections(values, range_);
    } else {
      return QVariantList();
    }
  });
}

void AggStatsPageFace::chooseRange(int type) {
  // Custom is refused here because it has no bounds of its own; it is set through
  // setCustomRange(). The test relies on custom coming after the other range types.
  if (type < 0 || type >= int(DateRangeType::custom)) return;
  rangeType_ = DateRangeType(type);
  range_ = dateRangeBounds(rangeType_);
  refreshView();
  Q_EMIT figuresChanged();
}

void AggStatsPageFace::setCustomRange(const QDate& start, const QDate& end) {
  if (!start.isValid()) return;
  rangeType_ = DateRangeType::custom;
  // A missing end makes a range of one day, and days given in reverse are swapped: 9 May to 3 May
  // becomes 3 May to 9 May. Without a valid start nothing changes.
  const QDate last = end.isValid() ? end : start;
  range_ = DateRange{localDayOf(std::min(start, last)), localDayOf(std::max(start, last))};
  refreshView();
  Q_EMIT figuresChanged();
}

void AggStatsPageFace::refreshView() {
  withGame([&]<class Game>(std::type_identity<Game>, const auto& values) {
    using Page = AggStatsPageOf<Game>;
    if constexpr (requires { typename Page::View; }) {
      // The cast holds because the constructor made view_ as this same type, chosen from the same
      // args_.
      Page::show(*static_cast<typename Page::View*>(view_), values, startScore_, range_);
    }
  });
}
void AggStatsPageFace::toggleStatsView() {
  // Logged before graph_ flips, so the name sent is that of the view being switched to.
  analytics::logAnalyticsEvent(
      QStringLiteral("agg_stats_view_changed"),
      {{QStringLiteral("game_type"), gameType()},
       {QStringLiteral("view_type"), graph_ ? QStringLiteral("table") : QStringLiteral("graph")}});
  // Leaving the charts clears the flag, so on return the first press of the toggle expands the
  // sections.
  if (graph_) allExpanded_ = false;
  graph_ = !graph_;
  Q_EMIT viewChanged();
  // Either switch goes back to the first group. The figures are signalled only if another group
  // was chosen, as otherwise they stay the same.
  if (std::exchange(group_, 0) != 0) Q_EMIT figuresChanged();
}

// The next state follows the page's own flag, not the sections: if one was opened by hand while
// the flag is false, the next press opens all of them.
void AggStatsPageFace::toggleAllSections() {
  ChartSectionState::setAll(gameType(), !allExpanded_);
  allExpanded_ = !allExpanded_;
  Q_EMIT viewChanged();
}

}  // namespace qv
