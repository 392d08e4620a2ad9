/*
 * Turns two fixed tables into lists of maps that QML can read, and puts the match diagnostics on
 * the clipboard. The language table serves both the list and the lookups by code, so a name or
 * flag shown elsewhere agrees with the one in the list. The replay log may be absent; its age is
 * checked once, at construction, while its text is made anew for each copy.
 */
#include "screens/pages/settings_page_face.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>
#include <array>

#include "domain/enums.h"
#include "l10n/locale.h"
#include "session/game_replay_log.h"
#include "ui/notification_status.h"

namespace qv {
namespace {

// The code is plain ASCII, but name and flag are UTF-8, so they need fromUtf8 where they become a
// QString.
struct Language {
  const char* code;
  const char* name;
  const char* flag;
};

// The supported languages in the order the list shows them.
constexpr std::array<Language, 22> kLanguages = {{
    {"en", "English", "🇬🇧"},  {"ar", "العربية", "🇸🇦"},   {"bn", "বাংলা", "🇧🇩"},
    {"de", "Deutsch", "🇩🇪"},  {"es", "Español", "🇪🇸"},   {"fr", "Français", "🇫🇷"},
    {"hi", "हिन्दी", "🇮🇳"},    {"hu", "Magyar", "🇭🇺"},    {"id", "Bahasa Indonesia", "🇮🇩"},
    {"it", "Italiano", "🇮🇹"}, {"ja", "日本語", "🇯🇵"},    {"ko", "한국어", "🇰🇷"},
    {"mr", "मराठी", "🇮🇳"},    {"pt", "Português", "🇵🇹"}, {"ro", "Română", "🇷🇴"},
    {"ru", "Русский", "🇷🇺"},  {"ta", "தமிழ்", "🇮🇳"},      {"te", "తెలుగు", "🇮🇳"},
    {"tr", "Türkçe", "🇹🇷"},   {"ur", "اردو", "🇵🇰"},      {"vi", "Tiếng Việt", "🇻🇳"},
    {"zh", "中文", "🇨🇳"},
}};

struct BotSpeedChoice {
  BotScoringAnimationSpeed speed;
  const char* icon;
};

// The speeds in the order the list shows them; the label is the speed's own text key.
constexpr std::array<BotSpeedChoice, 5> kBotSpeeds = {{
    {BotScoringAnimationSpeed::instant, "bolt"},
    {BotScoringAnimationSpeed::fast, "rocket"},
    {BotScoringAnimationSpeed::medium, "run"},
    {BotScoringAnimationSpeed::slow, "walk"},
    {BotScoringAnimationSpeed::snail, "snail"},
}};

// The code goes through Locale first, and only the resulting language code is compared with the
// table. The pointer leads into the static table and stays valid; it is null when no entry
// matches, which callers must handle.
const Language* findLanguage(const QString& code) {
  const QString canonical = QString::fromStdString(Locale::fromTag(code.toStdString()).languageCode());
  for (const Language& language : kLanguages) {
    if (canonical == QLatin1String(language.code)) return &language;
  }
  return nullptr;
}

}  // namespace

// The availability test reads the member log_, since the parameter has been moved from by then.
// This relies on log_ being declared before diagnosticsAvailable_.
SettingsPageFace::SettingsPageFace(std::shared_ptr<const GameReplayLog> log, QString privacyPolicyAddress,
                                   QString termsOfUseAddress, QObject* parent)
    : QObject(parent),
      log_(std::move(log)),
      privacyPolicyAddress_(std::move(privacyPolicyAddress)),
      termsOfUseAddress_(std::move(termsOfUseAddress)),
      diagnosticsAvailable_(log_ && log_->isRecent()) {}

QVariantList SettingsPageFace::languages() const {
  QVariantList list;
  for (const Language& language : kLanguages) {
    list.append(QVariantMap{{QStringLiteral("code"), QString::fromLatin1(language.code)},
                            {QStringLiteral("name"), QString::fromUtf8(language.name)},
                            {QStringLiteral("flag"), QString::fromUtf8(language.flag)}});
  }
  return list;
}

QVariantList SettingsPageFace::botSpeeds() const {
  QVariantList list;
  for (const BotSpeedChoice& choice : kBotSpeeds) {
    // The key is a view, which need not end in a null character, so its length is passed along
    // when it is converted below.
    const std::string_view key = enumName(choice.speed);
    // The value is the enumerator's own number, not its place in the list, so reordering the table
    // does not change what a choice means.
    list.append(
        QVariantMap{{QStringLiteral("value"), int(choice.speed)},
                    {QStringLiteral("labelKey"), QString::fromLatin1(key.data(), qsizetype(key.size()))},
                    {QStringLiteral("icon"), QString::fromLatin1(choice.icon)}});
  }
  return list;
}

QString SettingsPageFace::languageName(const QString& code) {
  const Language* language = findLanguage(code);
  return language ? QString::fromUtf8(language->name) : code.toUpper();
}

QString SettingsPageFace::languageFlag(const QString& code) {
  const Language* language = findLanguage(code);
  return QString::fromUtf8(language ? language->flag : "🌐");
}

// Without a log the clipboard stays as it is and no toast is asked for.
void SettingsPageFace::copyDiagnostics() {
  if (!log_) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(log_->toDiagnosticText()));
  Q_EMIT toast(int(NotificationStatus::success), QStringLiteral("Match diagnostics copied to clipboard"));
}

}  // namespace qv
