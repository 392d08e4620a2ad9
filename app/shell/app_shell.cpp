#include "app/shell/app_shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

#include "app/routing/app_routes.h"
#include "app/shell/debouncer.h"
#include "app/shell/x01_match_leave.h"
#include "platform/analytics/analytics_client.h"
#include "platform/upgrade/upgrade_checker.h"

namespace qv {
namespace {

struct RouteTitle {
  const char* route;
  const char* key;
};

constexpr RouteTitle kRouteTitles[] = {
    {"Root", "appTitle"},
    {"Participants", "participantsLabel"},
    {"Games", "gamesLabel"},
    {"NewGame", "newGameLabel"},
    {"X01", "x01SettingsTitle"},
    {"X01Match", "x01Label"},
    {"X01MatchSettings", "settingsLabel"},
    {"MatchStats", "statisticsLabel"},
    {"X01Team", "teamPlayersStats"},
    {"Cricket", "cricketSettingsTitle"},
    {"CricketMatch", "cricketLabel"},
    {"CricketMatchSettings", "settingsLabel"},
    {"CricketMatchStats", "statisticsLabel"},
    {"CricketTeam", "teamPlayersStats"},
    {"AroundTheClock", "atcSettingsTitle"},
    {"AtcMatch", "aroundTheClockLabel"},
    {"AtcMatchSettings", "settingsLabel"},
    {"AtcMatchStats", "statisticsLabel"},
    {"AtcTeam", "teamPlayersStats"},
    {"ParticipantsAggStats", "statisticsLabel"},
    {"AggStats", "compareParticipantsStats"},
    {"Settings", "settingsLabel"},
    {"PrivacyPolicy", "privacyPolicyLabel"},
    {"TermsOfUse", "termsOfUseLabel"},
    {"Contact", "contactLabel"},
};

// Qt 6.4 has no colour-scheme hint; the platform palette's window colour tells the same.
bool systemPrefersDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

}  // namespace

AppShell::AppShell(QObject* parent) : QObject(parent), router_(appRouterConfig()) {
  installMatchLeaveHook(router_, QStringLiteral("X01Match"),
                        x01MatchLeavePolicy([this]() -> std::optional<User> {
                          if (!user_) return std::nullopt;
                          return user_->state().user;
                        }));
}

AppShell::~AppShell() = default;

void AppShell::registerWithQml() {
  // The engine must never collect what the shell owns.
  for (QObject* object : std::initializer_list<QObject*>{this, &theme_, &router_, &toast_, &icons_})
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
  qmlRegisterSingletonInstance("Quorvel.L10n", 1, 0, "L10n", &l10n_);
  qmlRegisterSingletonInstance("Quorvel.Shell", 1, 0, "AppShell", this);
  qmlRegisterSingletonInstance("Quorvel.Shell", 1, 0, "AppTheme", &theme_);
  qmlRegisterSingletonInstance("Quorvel.Shell", 1, 0, "AppRouter", &router_);
  qmlRegisterSingletonInstance("Quorvel.Shell", 1, 0, "StatusToast", &toast_);
  qmlRegisterSingletonInstance("Quorvel.Shell", 1, 0, "Icons", &icons_);
  qmlRegisterType<Debouncer>("Quorvel.Shell", 1, 0, "Debouncer");
  qmlRegisterUncreatableType<LeaveMatchRequest>("Quorvel.Shell", 1, 0, "LeaveMatchRequest", QString());
  qmlRegisterUncreatableType<RouteStackModel>("Quorvel.Shell", 1, 0, "RouteStackModel", QString());
}

void AppShell::start(std::shared_ptr<AppSettingsController> settings, std::shared_ptr<UserController> user,
                     const QString& versionText, analytics::AnalyticsClient* analytics) {
  attach(std::move(settings), std::move(user), versionText, analytics);
  qmlRegisterSingletonInstance("Quorvel.Shell", 1, 0, "AppSettings", settings_.get());
}

void AppShell::attach(std::shared_ptr<AppSettingsController> settings, std::shared_ptr<UserController> user,
                      const QString& versionText, analytics::AnalyticsClient* analytics) {
  user_ = std::move(user);
  user_->add(UserLoadRequested{});
  settings_ = std::make_unique<AppSettingsFace>(settings);
  QQmlEngine::setObjectOwnership(settings_.get(), QQmlEngine::CppOwnership);
  connect(settings_.get(), &AppSettingsFace::changed, this, [this] { apply(settings_->state()); });
  apply(settings_->state());
  settings->add(AppSettingsLoadRequested{});
  settings->add(AppVersionSet{versionText.toStdString()});

  if (analytics != nullptr) {
    router_.addScreenObserver([analytics](const QString& routeName) { analytics->logScreenView(routeName); });
    analytics->logScreenView(router_.currentName());
  }
  started_ = true;
  Q_EMIT startupChanged();
}

void AppShell::failStartup(const QString& reason) {
  startupError_ = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
  started_ = false;
  Q_EMIT startupChanged();
}

QString AppShell::routeTitleKey(const QString& routeName) {
  for (const RouteTitle& title : kRouteTitles) {
    if (routeName == QLatin1String(title.route)) return QString::fromLatin1(title.key);
  }
  return QStringLiteral("appTitle");
}

QString AppShell::stepperIncrement(const QString& text) { return qv::stepperIncrement(text); }

QString AppShell::stepperDecrement(const QString& text) { return qv::stepperDecrement(text); }

void AppShell::checkForUpgrade() {
  if (upgradeChecker_ != nullptr) return;
  UpgradeChecker* checker = UpgradeChecker::instance(upgradeOptions(), this);
  QQmlEngine::setObjectOwnership(checker, QQmlEngine::CppOwnership);
  upgradeChecker_ = checker;
  Q_EMIT upgradeCheckerChanged();
  connect(checker, &UpgradeChecker::upgradeAvailable, this,
          [this] { router_.openDialog(QStringLiteral("UpgradeDialog")); });
  connect(checker, &UpgradeChecker::openStoreRequested, this,
          [](const QUrl& url) { QDesktopServices::openUrl(url); });
  checker->check();
}

void AppShell::apply(const AppSettingsState& state) {
  theme_.setPalette(int(state.themePalette));
  theme_.setDark(state.themeMode == ThemeMode::dark ||
                 (state.themeMode == ThemeMode::system && systemPrefersDark()));
  l10n_.setLocale(state.locale);
}

}  // namespace qv
