#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace qv::testing {

// A one-request-per-connection HTTP/1.1 server on 127.0.0.1 for tests of our network clients.
// Records every request and answers each with the configured status and body. UI thread only.
class LocalHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Request {
    QByteArray method;
    QByteArray target;                     // path and query as sent
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };

  explicit LocalHttpServer(QObject* parent = nullptr);

  // Address of `path` on this server, e.g. url("/api/1/envelope/").
  QString url(const QString& path) const;
  quint16 port() const;

  void respondWith(int status, QByteArray body = {}, QByteArray contentType = "application/json");

  const QList<Request>& requests() const { return requests_; }

 private:
  void serve(class QTcpSocket* socket);

  QTcpServer server_;
  QList<Request> requests_;
  int status_ = 200;
  QByteArray body_;
  QByteArray contentType_ = "application/json";
};

// A local port on which nothing listens: connections are refused.
quint16 closedLocalPort();

}  // namespace qv::testing
