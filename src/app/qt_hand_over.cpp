#include "app/qt_hand_over.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

#include "app/hand_over.h"
#include "app/settings_location.h"

namespace quillmere {
namespace {

// A connection that sends no whole message in this time is dropped.
constexpr int kMessageTimeoutMs = 10000;

}  // namespace

QString HandOverSocketPath() {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = QFileInfo(UserSettingsFile()).absolutePath();
    QDir().mkpath(folder);
  }
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = QDir::home().dirName();
  return folder + "/quillmere-" + user + ".window";
}

bool HandToOpenWindow(const QString& socket, const std::vector<std::string>& paths, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket connection;
  connection.connectToServer(socket);
  if (!connection.waitForConnected(static_cast<int>(deadline.remainingTime()))) return false;
  const std::string message = EncodeHandOver(paths);
  connection.write(message.data(), static_cast<qint64>(message.size()));
  while (connection.bytesToWrite() > 0) {
    if (!connection.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  }
  while (connection.bytesAvailable() < 1) {
    if (!connection.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
  }
  char answer = 0;
  return connection.getChar(&answer) && answer == kHandOverTaken;
}

QtHandOverServer::QtHandOverServer(std::function<bool(std::vector<std::string>)> take,
                                   QObject* parent)
    : QObject(parent), take_(std::move(take)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* connection = server_->nextPendingConnection()) Serve(connection);
  });
}

QtHandOverServer::~QtHandOverServer() = default;

bool QtHandOverServer::Listen(const QString& socket) {
  if (server_->listen(socket)) return true;
  if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
  // Whoever made it did not take the hand-over just now: this window takes its place.
  QLocalServer::removeServer(socket);
  return server_->listen(socket);
}

void QtHandOverServer::Close() { server_->close(); }

void QtHandOverServer::Serve(QLocalSocket* connection) {
  auto reader = std::make_shared<HandOverReader>();
  QTimer::singleShot(kMessageTimeoutMs, connection, &QLocalSocket::abort);
  connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
  connect(connection, &QLocalSocket::readyRead, this, [this, connection, reader] {
    const QByteArray bytes = connection->readAll();
    if (reader->Current() != HandOverReader::State::kIncomplete) return;
    switch (reader->Feed(std::string_view(bytes.constData(), bytes.size()))) {
      case HandOverReader::State::kIncomplete:
        return;
      case HandOverReader::State::kInvalid:
        connection->abort();
        return;
      case HandOverReader::State::kComplete:
        break;
    }
    const bool taken = take_(reader->Paths());
    // A closing window lets the next start listen at once, while the socket is still its own.
    if (!taken) Close();
    connection->putChar(taken ? kHandOverTaken : kHandOverRefused);
    connection->disconnectFromServer();
  });
}

}  // namespace quillmere
