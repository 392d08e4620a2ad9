#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "statistics/set_leg_choice.h"
#include "statistics/stats_enums.h"

namespace qv {

// One level (match, sets or legs) of a match statistics page: the chosen group and each panel's
// figures. The game's level says what a panel shows and keeps the sets and legs picked on it.
// UI thread only.
class MatchStatsLevel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page")
  Q_PROPERTY(int level READ level CONSTANT)
  Q_PROPERTY(int group READ group NOTIFY changed)
  Q_PROPERTY(QVariantList panels READ panels NOTIFY changed)

 public:
  int level() const { return int(level_); }
  int group() const { return group_; }
  // Per panel: uid, title, team, setKeys, currentSet, legKeys, currentLeg and the game's figures.
  virtual QVariantList panels() const { return {}; }

  Q_INVOKABLE void chooseGroup(int group);
  Q_INVOKABLE virtual void chooseSet(const QString& uid, const QString& key);
  Q_INVOKABLE virtual void chooseLeg(const QString& uid, const QString& key);

 Q_SIGNALS:
  void changed();

 protected:
  MatchStatsLevel(DetailedGameStatistics level, int groupCount, QObject* parent);
  DetailedGameStatistics level_;

 private:
  int groupCount_;
  int group_ = 0;
};

// A match statistics page: its three levels, kept for the page's lifetime, and the way to one team's
// players. UI thread only.
class MatchStatsFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  Q_PROPERTY(MatchStatsLevel* matchLevel READ matchLevel CONSTANT)
  Q_PROPERTY(MatchStatsLevel* setsLevel READ setsLevel CONSTANT)
  Q_PROPERTY(MatchStatsLevel* legsLevel READ legsLevel CONSTANT)

 public:
  MatchStatsLevel* matchLevel() const { return match_; }
  MatchStatsLevel* setsLevel() const { return sets_; }
  MatchStatsLevel* legsLevel() const { return legs_; }

  // Opens the page of the team's players, after sending the team-statistics event; returns what that
  // page takes, or an empty value (and opens nothing) for a uid that is no team here.
  Q_INVOKABLE QVariant openTeam(const QString& uid) const;

 protected:
  MatchStatsFace(std::string_view gameType, QObject* parent);
  void setLevels(MatchStatsLevel* match, MatchStatsLevel* sets, MatchStatsLevel* legs);
  virtual QVariant teamPlayers(const std::string& uid) const;

 private:
  std::string_view gameType_;
  MatchStatsLevel* match_ = nullptr;
  MatchStatsLevel* sets_ = nullptr;
  MatchStatsLevel* legs_ = nullptr;
};

namespace match_stats {

inline QString keyText(const std::string& key) { return QString::fromStdString(key); }
inline QString keyText(std::int64_t key) { return QString::number(key); }

template <class Key>
QStringList keyTexts(const std::vector<Key>& keys) {
  QStringList out;
  for (const auto& key : keys) out << keyText(key);
  return out;
}

// A chip's key as the level keeps it: text as it stands, or a set or leg number (anything else names
// no stored record).
template <class Key>
Key keyFrom(const QString& key);
template <>
inline std::string keyFrom<std::string>(const QString& key) {
  return key.toStdString();
}
template <>
inline std::int64_t keyFrom<std::int64_t>(const QString& key) {
  bool ok = false;
  const qint64 number = key.toLongLong(&ok);
  return ok ? number : -1;
}

// The fields every game's panel has, added to its figures.
template <class Participant, class Key>
QVariantMap withPanelHeader(QVariantMap panel, const Participant& participant, const std::string& title,
                            const SetLegChoice<Key>& choice) {
  panel.insert(QStringLiteral("uid"), QString::fromStdString(participant.uid()));
  panel.insert(QStringLiteral("title"), QString::fromStdString(title));
  panel.insert(QStringLiteral("team"), participant.isTeam());
  panel.insert(QStringLiteral("setKeys"), keyTexts(choice.setKeys));
  panel.insert(QStringLiteral("currentSet"), keyText(choice.currentSet));
  panel.insert(QStringLiteral("legKeys"), keyTexts(choice.legKeys));
  panel.insert(QStringLiteral("currentLeg"), keyText(choice.currentLeg));
  return panel;
}

// The players of the team `uid` among `participants`, as the same list type; empty when none is.
template <class Participants>
QVariant teamPlayersOf(const Participants& participants, const std::string& uid) {
  for (const auto& participant : participants) {
    const auto* team = participant.team();
    if (!team || participant.uid() != uid) continue;
    return QVariant::fromValue(Participants((*team)->players.begin(), (*team)->players.end()));
  }
  return {};
}

}  // namespace match_stats

// One level of a game's match statistics page. `Game` says what its panels show:
//   Participants  the route's extra, a std::vector of the game's participants;
//   Key           how sets and legs are keyed (text or number);
//   kGameType     the game's name in analytics; kGroupCount its number of groups;
//   choice(level, participants, participant, selections)  the sets and legs a panel offers and shows;
//   figures(level, group, participant, choice)            a panel's figures for QML;
//   title(participant)                                    a panel's title.
// UI thread only.
template <class Game>
class MatchStatsLevelOf final : public MatchStatsLevel {
 public:
  using Participants = typename Game::Participants;
  using Key = typename Game::Key;

  MatchStatsLevelOf(DetailedGameStatistics level, std::shared_ptr<const Participants> participants,
                    QObject* parent = nullptr)
      : MatchStatsLevel(level, Game::kGroupCount, parent), participants_(std::move(participants)) {}

  QVariantList panels() const override {
    QVariantList out;
    for (const auto& participant : *participants_) {
      const SetLegChoice<Key> choice = Game::choice(level_, *participants_, participant, selections_);
      out.append(match_stats::withPanelHeader(Game::figures(level_, group(), participant, choice),
                                              participant, Game::title(participant), choice));
    }
    return out;
  }
  void chooseSet(const QString& uid, const QString& key) override {
    selections_ = selections_.chooseSet(uid.toStdString(), match_stats::keyFrom<Key>(key), level_);
    Q_EMIT changed();
  }
  void chooseLeg(const QString& uid, const QString& key) override {
    selections_ = selections_.chooseLeg(uid.toStdString(), match_stats::keyFrom<Key>(key));
    Q_EMIT changed();
  }

 private:
  std::shared_ptr<const Participants> participants_;
  SetLegSelections<Key> selections_;
};

// A game's match statistics page over the participants its route was given. UI thread only.
template <class Game>
class MatchStatsFaceOf final : public MatchStatsFace {
 public:
  using Participants = typename Game::Participants;

  explicit MatchStatsFaceOf(Participants participants, QObject* parent = nullptr)
      : MatchStatsFace(Game::kGameType, parent),
        participants_(std::make_shared<const Participants>(std::move(participants))) {
    setLevels(new MatchStatsLevelOf<Game>(DetailedGameStatistics::match, participants_, this),
              new MatchStatsLevelOf<Game>(DetailedGameStatistics::sets, participants_, this),
              new MatchStatsLevelOf<Game>(DetailedGameStatistics::legs, participants_, this));
  }

 protected:
  QVariant teamPlayers(const std::string& uid) const override {
    return match_stats::teamPlayersOf(*participants_, uid);
  }

 private:
  std::shared_ptr<const Participants> participants_;
};

}  // namespace qv
