#pragma once

#include <QQmlAbstractUrlInterceptor>
#include <QUrl>

namespace qv {

// On the software renderer, hands the Material style our elevation effect in place of its own, which
// draws the elevated item (a filled button, a switch's knob, a menu) through a shader effect that the
// software renderer does not draw: there the item showed nothing. Installed on the engine before
// anything loads; any other URL passes unchanged. The engine's type loader keeps what it was given,
// so each engine asks once.
class SoftwareElevation final : public QQmlAbstractUrlInterceptor {
 public:
  QUrl intercept(const QUrl& url, DataType type) override;
};

}  // namespace qv
