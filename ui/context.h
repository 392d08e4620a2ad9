#pragma once

#include <QObject>
#include <QString>

namespace qv {

class AppSettingsFace;
class AppTheme;
class IconSet;
class L10nQml;
class Navigation;
class Router;
class StatusToast;

// What every screen reads of the window it stands in: the texts, the theme, the router and the
// navigation over it, the status toast, the icons, the settings face (null until start-up has run),
// and whether the first frame is out. The app's shell is the one context; QML reaches its parts as the
// singletons of the module Quorvel.Ui (and L10n of Quorvel.L10n), so that screens never reach up into the
// shell. UI thread only.
class UiContext : public QObject {
  Q_OBJECT
  // True once the window has drawn its first frame: what that frame does not show is made after it.
  Q_PROPERTY(bool firstFrameShown READ isFirstFrameShown NOTIFY firstFrameShownChanged)

 public:
  // The context QML reads; null before one made itself current.
  static UiContext* current();

  virtual L10nQml& l10n() = 0;
  virtual AppTheme& theme() = 0;
  virtual Router& router() = 0;
  virtual Navigation& navigation() = 0;
  virtual StatusToast& toast() = 0;
  virtual IconSet& icons() = 0;
  virtual AppSettingsFace* settings() = 0;
  virtual bool isFirstFrameShown() const = 0;

  // The number stepper's plus and minus on the field's text.
  Q_INVOKABLE static QString stepperIncrement(const QString& text);
  Q_INVOKABLE static QString stepperDecrement(const QString& text);

 Q_SIGNALS:
  void firstFrameShownChanged();

 protected:
  using QObject::QObject;
  ~UiContext() override;
  // Once per process, before the engine first reads a singleton.
  void makeCurrent();
};

}  // namespace qv
