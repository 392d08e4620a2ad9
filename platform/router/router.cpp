/*
 * Turns a route table into a tree of nodes and drives a stack of pages and dialogs over it. push
 * and openDialog add one entry at once, while replace and pop describe a Navigation and pass it to
 * run(). There the leave hooks of the pages to be closed may hold the change back until they
 * answer, after which run() starts over on the stack as it then is. Result handlers are kept by
 * entry id and called once their entry has left the stack.
 */
#include "platform/router/router.h"

#include <QJSEngine>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "platform/logging/app_logger.h"

namespace qv {

ExtraKind::ExtraKind(const char* qobjectClass) {
  // With no class name accepts_ stays empty, and accepts() then takes any extra.
  if (qobjectClass == nullptr || *qobjectClass == '\0') return;
  accepts_ = [className = QByteArray(qobjectClass)](const QVariant& extra) {
    // The type flag is tested first, so only extras that hold a QObject pointer are read as one; a
    // null pointer is refused.
    if (!extra.metaType().flags().testFlag(QMetaType::PointerToQObject)) return false;
    const QObject* object = extra.value<QObject*>();
    return object && object->inherits(className.constData());
  };
}

namespace {

[[noreturn]] void badTable(const QString& message) {
  throw std::invalid_argument("Route table: " + message.toStdString());
}

}  // namespace

Router::Router(RouterConfig config, QObject* parent)
    : QObject(parent),
      emptyPage_(std::move(config.emptyPage)),
      dialogs_(std::move(config.dialogs)),
      model_(this) {
  // A node's index in nodes_ is its identity, used by byName_ and by Node::parent. Parents come
  // first, so a parent's location is ready when its child is built, and the top route is node 0.
  for (RouteDefinition& route : config.routes) {
    if (route.name.isEmpty()) badTable(QStringLiteral("a route without a name"));
    if (byName_.contains(route.name)) badTable(QStringLiteral("two routes named ") + route.name);
    Node node;
    if (route.parent.isEmpty()) {
      if (!nodes_.empty()) badTable(QStringLiteral("a second top route ") + route.name);
      if (route.path != QLatin1String("/")) badTable(QStringLiteral("the top route's path must be \"/\""));
      node.location = QStringLiteral("/");
    } else {
      const auto parentIt = byName_.constFind(route.parent);
      if (parentIt == byName_.cend())
        badTable(route.name + QStringLiteral(" comes before its parent ") + route.parent);
      if (route.path.isEmpty() || route.path.contains(QLatin1Char('/'))) {
        badTable(route.name + QStringLiteral(" needs one path segment"));
      }
      node.parent = *parentIt;
      const QString& base = nodes_[std::size_t(node.parent)].location;
      // Under "/" the segment "a" gives "/a", and under "/a" the segment "b" gives "/a/b"; the top
      // route's slash is not doubled.
      node.location = (base == QLatin1String("/") ? base : base + QLatin1Char('/')) + route.path;
      for (const Node& other : nodes_) {
        if (other.location == node.location) badTable(QStringLiteral("two routes at ") + node.location);
      }
    }
    // The name is read here before the route is moved into the node.
    byName_.insert(route.name, int(nodes_.size()));
    node.route = std::move(route);
    nodes_.push_back(std::move(node));
  }
  if (nodes_.empty()) badTable(QStringLiteral("no routes"));
  model_.append({makeEntry(0, {})});
}

Router::~Router() = default;

// The closed flag is set before the stack is emptied, so faces released from then on are deleted
// directly rather than through the event loop. Handlers are dropped first and so get no result.
void Router::close() {
  *closed_ = true;
  results_.clear();
  leaveHooks_.clear();
  asking_.clear();
  model_.truncate(0);
}

int Router::push(const QString& target, const QVariant& extra, const QJSValue& onResult) {
  return push(target, extra, handlerFor(onResult));
}

// Adds the target alone on top, without its parents and without asking leave hooks, as no page is
// closed. An unknown target returns -1 and leaves the stack alone.
int Router::push(const QString& target, const QVariant& extra, ResultHandler onResult) {
  const int node = resolve(target);
  if (node < 0) return -1;
  const int id = add(makeEntry(node, extra), std::move(onResult));
  for (const ScreenObserver& observer : observers_) observer(nodes_[std::size_t(node)].route.name);
  return id;
}

int Router::openDialog(const QString& dialog, const QVariant& extra, const QJSValue& onResult) {
  return openDialog(dialog, extra, handlerFor(onResult));
}

int Router::openDialog(const QString& dialog, const QVariant& extra, ResultHandler onResult) {
  // The id stays 0 here, which tells add() to assign one.
  RouteEntry entry;
  entry.name = dialog;
  entry.page = dialog;
  entry.location = currentLocation();
  entry.extra = extra;
  entry.dialog = true;
  for (const DialogDefinition& definition : dialogs_) {
    if (definition.name != dialog) continue;
    entry.page = definition.page;
    if (!definition.input.isEmpty()) entry.inputs.insert(definition.input, extra);
  }
  return add(std::move(entry), std::move(onResult));
}

// True means that the target was found. The stack may still be unchanged, since a leave hook can
// delay or refuse the move.
bool Router::replace(const QString& target, const QVariant& extra) {
  const int node = resolve(target);
  if (node < 0) return false;
  Navigation navigation;
  navigation.node = node;
  navigation.extra = extra;
  run(std::move(navigation));
  return true;
}

bool Router::pop(const QVariant& result) {
  if (!canPop()) return false;
  Navigation navigation;
  navigation.isPop = true;
  // The entry is named by id rather than position, because the stack may change while a leave hook
  // is waiting.
  navigation.entryId = model_.entries().last().id;
  navigation.result = result;
  run(std::move(navigation));
  return true;
}

QString Router::locationOf(const QString& name) const {
  const auto it = byName_.constFind(name);
  return it == byName_.cend() ? QString() : nodes_[std::size_t(*it)].location;
}

void Router::setLeaveHook(const QString& routeName, LeaveHook hook) {
  leaveHooks_.insert(routeName, std::move(hook));
}

void Router::addScreenObserver(ScreenObserver observer) { observers_.push_back(std::move(observer)); }

QString Router::currentName() const {
  const auto& entries = model_.entries();
  for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
    if (!it->dialog) return it->name;
  }
  return {};
}

QString Router::currentLocation() const {
  const auto& entries = model_.entries();
  for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
    if (!it->dialog) return it->location;
  }
  return {};
}

int Router::topPageIndex() const {
  const auto& entries = model_.entries();
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    if (!entries[i].dialog) return int(i);
  }
  return 0;
}

// A target without a leading slash is a route name; otherwise its segments are followed down from
// node 0. Empty segments are skipped, so "/" is the top route itself and "/a//b" equals "/a/b".
int Router::resolve(const QString& target) const {
  if (!target.startsWith(QLatin1Char('/'))) {
    if (const auto it = byName_.constFind(target); it != byName_.cend()) return *it;
  } else {
    int node = 0;
    for (const QString& segment : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
      int next = -1;
      for (std::size_t i = 0; i < nodes_.size() && next < 0; ++i) {
        if (nodes_[i].parent == node && nodes_[i].route.path == segment) next = int(i);
      }
      node = next;
      if (node < 0) break;
    }
    if (node >= 0) return node;
  }
  appLogger().warning("Unknown route: " + target.toStdString());
  return -1;
}

RouteEntry Router::makeEntry(int node, const QVariant& extra) {
  const RouteDefinition& route = nodes_[std::size_t(node)].route;
  RouteEntry entry;
  entry.id = nextId_++;
  entry.name = route.name;
  entry.location = nodes_[std::size_t(node)].location;
  entry.extra = extra;
  if (route.takes.accepts(extra)) {
    entry.page = route.page;
    entry.pageProperties = route.pageProperties;
    entry.inputs = route.inputs;
    if (route.face.make) {
      // The deleter holds closed_ rather than the router, since copies of the entry may outlive
      // it. A shared_ptr with a custom deleter calls it even for a null pointer, hence the test.
      entry.face.reset(route.face.make(extra), [closed = closed_](QObject* face) {
        if (face == nullptr) return;
        if (*closed) {
          delete face;
        } else {
          face->deleteLater();
        }
      });
      // The entry owns its face: the page's JavaScript must never collect it.
      if (entry.face) QJSEngine::setObjectOwnership(entry.face.get(), QJSEngine::CppOwnership);
      entry.inputs.insert(route.face.property, QVariant::fromValue(entry.face.get()));
    }
  } else {
    // The refused extra stays in the entry; only the page, its properties and its inputs are left
    // out.
    entry.page = emptyPage_;
  }
  return entry;
}

int Router::add(RouteEntry entry, ResultHandler onResult) {
  if (entry.id == 0) entry.id = nextId_++;
  const int id = entry.id;
  // Stored before the entry becomes visible, so the handler is in place if a listener closes the
  // entry straight away.
  if (onResult) results_.insert(id, std::move(onResult));
  model_.append({std::move(entry)});
  Q_EMIT currentChanged();
  return id;
}

// Works in three steps: find how many entries stay and which are added, ask the leave hooks, then
// change the stack and report. Nothing is changed before the last hook has agreed.
void Router::run(Navigation navigation) {
  const QList<RouteEntry>& entries = model_.entries();
  qsizetype keep = 0;
  QList<RouteEntry> added;
  if (navigation.isPop) {
    keep = -1;
    // Everything from the popped entry upwards goes: with ids 1, 2, 5 a pop of 2 gives keep 1 and
    // also closes 5, opened meanwhile.
    for (qsizetype i = 0; i < entries.size(); ++i) {
      if (entries[i].id == navigation.entryId) keep = i;
    }
    if (keep <= 0) return;  // gone meanwhile, or the top route
  } else {
    // The chain runs from the top route down to the target. With pages top, a, b open and a target
    // c under a, the first two match, so keep is 2, b closes and c is added.
    std::vector<int> chain;
    for (int node = navigation.node; node >= 0; node = nodes_[std::size_t(node)].parent)
      chain.insert(chain.begin(), node);
    while (keep < entries.size() && keep < qsizetype(chain.size()) && !entries[keep].dialog &&
           entries[keep].name == nodes_[std::size_t(chain[std::size_t(keep)])].route.name) {
      ++keep;
    }
    // A target that is already open is rebuilt when a new extra comes with it; without one it
    // stays as it is.
    if (keep == qsizetype(chain.size()) && navigation.extra.isValid()) --keep;
    if (keep == entries.size() && keep == qsizetype(chain.size())) return;  // already there
    // Parents opened on the way receive the same extra. If a hook defers the move, these entries
    // are dropped and made again on the next run.
    for (std::size_t i = std::size_t(keep); i < chain.size(); ++i)
      added.append(makeEntry(chain[i], navigation.extra));
  }

  // Pages are asked from the top down, one at a time; dialogs, pages without a hook and those
  // already approved are passed over.
  for (qsizetype i = entries.size() - 1; i >= keep; --i) {
    const RouteEntry entry = entries[i];  // a copy: the hook may navigate (open its dialog)
    const auto found = leaveHooks_.constFind(entry.name);
    if (entry.dialog || found == leaveHooks_.cend() || navigation.approved.contains(entry.id)) continue;
    // Copied because the hook may change leaveHooks_ while it runs.
    const LeaveHook hook = *found;
    if (asking_.contains(entry.id)) return;  // an answer for this page is already awaited
    asking_.insert(entry.id);
    const int id = entry.id;
    // Shared by all copies of the answer, so only the first reply counts.
    auto answered = std::make_shared<bool>(false);
    LeaveAnswer answer = [self = QPointer<Router>(this), navigation, id, answered](bool leave) mutable {
      if (*answered || !self) return;
      *answered = true;
      // Cleared for either reply, so a page that refused can be asked again later.
      self->asking_.remove(id);
      if (!leave) return;
      // The approval travels with the navigation, so the next run passes this page and goes on to
      // the one below.
      navigation.approved.insert(id);
      self->run(std::move(navigation));
    };
    hook(entry, std::move(answer));
    return;
  }

  const RouteEntry oldTop = entries.last();
  // These copies keep the closed entries and their faces alive until the handlers below have run.
  QList<RouteEntry> removed = entries.mid(keep);
  model_.truncate(keep);
  model_.append(added);
  const RouteEntry newTop = model_.entries().last();

  // Closing a dialog brings back a page that was already the current screen, so observers are not
  // told again.
  const bool uncoveredByDialog = navigation.isPop && oldTop.dialog;
  if (newTop.id != oldTop.id && !newTop.dialog && !uncoveredByDialog) {
    for (const ScreenObserver& observer : observers_) observer(newTop.name);
  }
  Q_EMIT currentChanged();
  // Last, since a result handler may navigate again.
  for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
    // Only the popped entry gets the result; others closed with it get an invalid QVariant.
    const QVariant result = navigation.isPop && it->id == navigation.entryId ? navigation.result : QVariant();
    // take() removes the handler before the call, so it cannot run twice even if it navigates.
    if (ResultHandler handler = results_.take(it->id)) handler(result);
    Q_EMIT entryClosed(it->id, result);
  }
}

Router::ResultHandler Router::handlerFor(const QJSValue& callback) {
  // The empty handler makes add() store nothing for this entry.
  if (!callback.isCallable()) return {};
  return [self = QPointer<Router>(this), callback](const QVariant& result) {
    QJSEngine* engine = self ? qjsEngine(self.data()) : nullptr;
    QJSValue function = callback;
    // Without an engine to convert the result, the script receives undefined.
    function.call({engine ? engine->toScriptValue(result) : QJSValue()});
  };
}

}  // namespace qv
