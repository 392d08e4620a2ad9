/*
 * Connects the team dialog to its form controller: calls from QML become form events, and each new
 * form state refreshes the member model and the messages. The member list is owned by the form, so
 * reordering works on a copy that is sent back whole. The member search runs outside the form,
 * with its results held here until one is chosen. When the form reports success, the saved team
 * goes to the teams table and the dialog asks to be closed.
 */
#include "participants/team_dialog_face.h"

#include <QColor>
#include <QFutureWatcher>
#include <algorithm>
#include <random>

#include "domain/value/random_source.h"
#include "participants/form_status.h"

namespace qv {
namespace {

QVariantMap memberEntry(const Player& p) {
  return {{"id", qint64(p->id)},
          {"uid", QString::fromStdString(p->uid)},
          {"name", QString::fromStdString(p->name)},
          {"color", QColor::fromRgba(p->color.argb).name(QColor::HexArgb)},
          {"isTeam", false}};
}

// These names must match the keys written by memberEntry, whose isTeam entry is not offered as a
// role.
QStringList memberRoles() {
  return {QStringLiteral("id"), QStringLiteral("uid"), QStringLiteral("name"), QStringLiteral("color")};
}

}  // namespace

// The form is subscribed to before the edit events are sent, so the states they lead to reach the
// dialog. `user` may be null, in which case canSubmit() stays false.
TeamDialogFace::TeamDialogFace(std::shared_ptr<TeamFormController> form,
                               std::shared_ptr<TeamsTableController> teams,
                               std::shared_ptr<GetPlayersUseCase> players, UserController* user,
                               std::optional<Team> edited, QObject* parent)
    : QObject(parent),
      form_(std::move(form)),
      teams_(std::move(teams)),
      players_(std::move(players)),
      user_(user),
      isEdit_(edited.has_value()),
      memberModel_(QStringLiteral("uid"), memberRoles(), this),
      suggestionModel_(QStringLiteral("uid"), memberRoles(), this) {
  states_ = form_->subscribe([this](const TeamFormState& state) {
    memberModel_.setRows(members());
    // reported_ lets the team through once: a later state that still says success would otherwise
    // add it to the table again.
    if (state.status == FormStatus::success && !reported_) {
      reported_ = true;
      if (isEdit_) {
        teams_->add(TeamsTableTeamUpdated{state.team});
      } else {
        teams_->add(TeamsTableTeamAdded{state.team});
      }
      Q_EMIT changed();
      Q_EMIT closeRequested();
      return;
    }
    // The name message follows every state, so that it goes once a valid name is typed; the
    // member message stays until the next refusal replaces it.
    nameErrorText_ = QString::fromStdString(state.nameError);
    if (!state.isValid) {
      memberErrorText_ = QString::fromStdString(state.errorMessage);
      // An empty message leaves the key alone, so a key such as playerAlreadyAdded survives a
      // state that reports just a bad name. A message other than the failed save clears the key
      // and is shown as text.
      if (!memberErrorText_.isEmpty())
        memberErrorKey_ =
            state.errorMessage == kFormSaveFailedMessage ? QString(kFormSaveFailedKey) : QString();
    }
    Q_EMIT changed();
  });
  // Fills the model from the state the form already holds, without waiting for the next one.
  memberModel_.setRows(members());
  // canSubmit depends on the user, so a change of user has to notify the bindings as well.
  if (user_) userStates_ = user_->subscribe([this](const UserState&) { Q_EMIT changed(); });
  if (edited) {
    // The order matters: for a team with id 0 the form takes the members from the team in its
    // state, which the first event puts there.
    form_->add(TeamFormEditStarted{*edited});
    if (canSubmit()) form_->add(TeamFormMembersRequested{(*user_->state().user)->id, (*edited)->id});
  }
}

TeamDialogFace::~TeamDialogFace() { form_->close(); }

QVariantList TeamDialogFace::members() const {
  QVariantList out;
  for (const Player& p : form_->state().members) out.append(memberEntry(p));
  return out;
}

QVariantList TeamDialogFace::suggestions() const {
  QVariantList out;
  for (const Player& p : suggestions_) out.append(memberEntry(p));
  return out;
}

void TeamDialogFace::setMemberError(QString key, QString arg, QString text) {
  memberErrorKey_ = std::move(key);
  memberErrorArg_ = std::move(arg);
  memberErrorText_ = std::move(text);
  Q_EMIT changed();
}

void TeamDialogFace::setName(const QString& text) {
  form_->add(TeamFormNameChanged{NameInput::dirty(text.toStdString())});
}

void TeamDialogFace::clearName() { form_->add(TeamFormNameChanged{NameInput::pure()}); }

// Members Ann and Bob give "Ann&Bob"; without members the name becomes empty. The result passes
// the same name check as typed text.
void TeamDialogFace::joinNames() {
  std::string joined;
  for (const Player& p : form_->state().members) joined += (joined.empty() ? "" : "&") + p->name;
  form_->add(TeamFormNameChanged{NameInput::dirty(joined)});
}

void TeamDialogFace::searchMembers(const QString& text) {
  if (!canSubmit()) return;
  FilterMap filters;
  filters.set("name",
              {GridFilterCondition{.kind = FilterKind::contains, .value = text.toLower().toStdString()}});
  // Each search takes a new number, and an answer counts only while its number is the latest. If
  // search 1 finishes after search 2 has begun, it compares 1 with 2 and is dropped.
  const int ticket = ++searchTicket_;
  auto* watcher = new QFutureWatcher<ParticipantsPage<Player>>(this);
  // Connected before setFuture, so that a future which is already finished is not missed. The
  // watcher is a child of the dialog and goes with it if the answer never comes.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, ticket] {
    watcher->deleteLater();
    if (ticket != searchTicket_) return;
    // result() rethrows what the search threw; a failed search then shows as an empty list instead
    // of leaving the old suggestions.
    try {
      suggestions_ = watcher->future().result().participants;
    } catch (...) {
      suggestions_.clear();
    }
    suggestionModel_.setRows(suggestions());
    Q_EMIT suggestionsChanged();
  });
  watcher->setFuture(
      players_->call(GetPlayersParams{.userId = (*user_->state().user)->id, .filters = filters}));
}

int TeamDialogFace::chooseSuggestion(int index) {
  if (index < 0 || index >= int(suggestions_.size())) return added;
  const Player chosen = suggestions_[std::size_t(index)];
  const auto& members = form_->state().members;
  // Checked before the limit, so choosing a present member of a full team reports alreadyMember.
  // Players are compared by id, not by name.
  if (std::any_of(members.begin(), members.end(), [&](const Player& p) { return p->id == chosen->id; })) {
    setMemberError("playerAlreadyAdded", QString::fromStdString(chosen->name), {});
    return alreadyMember;
  }
  // With six members the choice is refused through the return value alone; no message is set here.
  if (int(members.size()) >= kMaxMembers) return full;
  form_->add(TeamFormMemberAdded{chosen});
  setMemberError({}, {}, {});
  return added;
}

// Shuffles a copy by Fisher-Yates and sends it as one new order. The empty case must return early,
// as size() - 1 would wrap round; a single member skips the loop.
void TeamDialogFace::shuffleMembers() {
  std::vector<Player> members = form_->state().members;
  if (members.empty()) {
    setMemberError("noPlayersAddedToTeam", {}, {});
    return;
  }
  RandomSource& random = defaultRandom();
  for (std::size_t i = members.size() - 1; i > 0; --i) {
    const std::size_t j = std::size_t(random.nextUint64() % (i + 1));
    std::swap(members[i], members[j]);
  }
  form_->add(TeamFormMembersSet{std::move(members)});
  setMemberError({}, {}, {});
}

// `to` counts in the finished order: moving 2 to 0 in A B C gives C A B.
void TeamDialogFace::moveMember(int from, int to) {
  std::vector<Player> members = form_->state().members;
  const int count = int(members.size());
  if (from == to || from < 0 || from >= count) return;
  to = std::clamp(to, 0, count - 1);
  Player moved = members[std::size_t(from)];
  members.erase(members.begin() + from);
  members.insert(members.begin() + to, std::move(moved));
  form_->add(TeamFormMembersSet{std::move(members)});
}

void TeamDialogFace::removeMember(int index) {
  const auto& members = form_->state().members;
  if (index < 0 || index >= int(members.size())) return;
  // The event carries the player and not the index, so the form looks the member up itself.
  form_->add(TeamFormMemberRemoved{members[std::size_t(index)]});
}

void TeamDialogFace::submit() {
  if (!canSubmit()) return;
  // Reading the user here relies on the check above, which covers both a null controller and a
  // missing user.
  form_->add(TeamFormSubmitted{*user_->state().user});
}

void TeamDialogFace::cancel() {
  form_->add(TeamFormReset{});
  Q_EMIT closeRequested();
}

}  // namespace qv
