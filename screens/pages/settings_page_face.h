#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

namespace qv {

class GameReplayLog;

// What the settings page shows beside the settings themselves: the languages and bot speeds to choose
// from, whether the match diagnostics can be copied (decided when the page is built, not refreshed), and
// which documents are configured. The settings are read and changed through AppSettings. UI thread only.
class SettingsPageFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  Q_PROPERTY(QVariantList languages READ languages CONSTANT)
  Q_PROPERTY(QVariantList botSpeeds READ botSpeeds CONSTANT)
  Q_PROPERTY(bool diagnosticsAvailable READ diagnosticsAvailable CONSTANT)
  Q_PROPERTY(bool privacyPolicyAvailable READ privacyPolicyAvailable CONSTANT)
  Q_PROPERTY(bool termsOfUseAvailable READ termsOfUseAvailable CONSTANT)

 public:
  SettingsPageFace(std::shared_ptr<const GameReplayLog> log, QString privacyPolicyAddress,
                   QString termsOfUseAddress, QObject* parent = nullptr);

  // {code, name, flag} of the 22 languages, English first.
  QVariantList languages() const;
  // {value, labelKey, icon} of the bot scoring speeds, slowest last; `value` is what the settings store.
  QVariantList botSpeeds() const;
  bool diagnosticsAvailable() const { return diagnosticsAvailable_; }
  bool privacyPolicyAvailable() const { return !privacyPolicyAddress_.isEmpty(); }
  bool termsOfUseAvailable() const { return !termsOfUseAddress_.isEmpty(); }

  // The language's own name and flag; an unknown code reads as itself in upper case under "🌐".
  Q_INVOKABLE static QString languageName(const QString& code);
  Q_INVOKABLE static QString languageFlag(const QString& code);

  // Puts the match diagnostics on the clipboard and asks for a toast that says so.
  Q_INVOKABLE void copyDiagnostics();

 Q_SIGNALS:
  // A status toast (NotificationStatus index) for the page to show.
  void toast(int status, const QString& message);

 private:
  std::shared_ptr<const GameReplayLog> log_;
  QString privacyPolicyAddress_;
  QString termsOfUseAddress_;
  bool diagnosticsAvailable_;
};

}  // namespace qv
