/*
 * Answers HTTP requests on a loopback port with a preset reply, so client code runs over a real
 * socket. Each connection goes to serve(), which runs again as data arrives until the request is
 * whole, then records it, replies and closes. The reply is read at that moment, so respondWith()
 * must come before it. Nothing is answered unless the thread's event loop runs.
 */
#include "tests/support/local_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "tests/support/qt_test_app.h"

namespace qv::testing {
namespace {

QByteArray reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

// The application object must exist before the member server is made.
LocalHttpServer::LocalHttpServer(QObject* parent) : QObject((ensureQtApplication(), parent)) {
  // Port 0 lets the system pick a free port, which serverPort() then reports.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QString LocalHttpServer::url(const QString& path) const {
  // The path goes in last, so an escape such as %20 in it is not taken for a place marker.
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

quint16 LocalHttpServer::port() const { return server_.serverPort(); }

void LocalHttpServer::respondWith(int status, QByteArray body, QByteArray contentType) {
  status_ = status;
  body_ = std::move(body);
  contentType_ = std::move(contentType);
}

void LocalHttpServer::serve(QTcpSocket* socket) {
  // The whole request is buffered on the socket until headers and body have arrived.
  QByteArray data = socket->peek(socket->bytesAvailable());
  const qsizetype headerEnd = data.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  Request request;
  const QList<QByteArray> lines = data.left(headerEnd).split('\n');
  const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
  request.method = start.value(0);
  request.target = start.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  const qsizetype length = request.headers.value("content-length", "0").toLongLong();
  // With headerEnd 100 and a length of 20, 124 bytes are needed, 4 of them the blank-line
  // separator.
  if (data.size() < headerEnd + 4 + length) return;
  // Consumed only now, as earlier calls had to leave the bytes for the next peek.
  socket->readAll();
  request.body = data.mid(headerEnd + 4, length);
  requests_.append(request);

  QByteArray response = "HTTP/1.1 " + QByteArray::number(status_) + ' ' + reasonOf(status_) + "\r\n";
  response += "Content-Type: " + contentType_ + "\r\nContent-Length: " + QByteArray::number(body_.size()) +
              "\r\nConnection: close\r\n\r\n" + body_;
  socket->write(response);
  // Pending reply bytes are still sent before the socket closes.
  socket->disconnectFromHost();
}

quint16 closedLocalPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // Read before close(), after which serverPort() gives 0.
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace qv::testing
