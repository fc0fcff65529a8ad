#include "app/qt_hand_over.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/hand_over.h"
#include "app/settings_location.h"
#include "platform/posix/posix_private_places.h"

namespace quillmere {
namespace {

// A connection that sends no whole message in this time is dropped.
constexpr int kMessageTimeoutMs = 10000;

}  // namespace

QString HandOverSocketPath() {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A runtime folder that others may write to would let them listen in the window's place.
  if (folder.isEmpty() || !IsPrivateFolder(QFile::encodeName(folder).toStdString())) {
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
  // Only a window of this user's hears which files the user opens.
  if (!PeerIsThisUser(connection.socketDescriptor())) return false;
  const std::string message = EncodeHandOver(paths);
  connection.write(message.data(), static_cast<qint64>(message.size()));
  while (connection.bytesToWrite() > 0) {
    if (!connection.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  }
  while (connection.bytesAvailable() < 1) {
    if (!connection.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
  }
  char answer = 0;
  if (!connection.getChar(&answer) || answer != kHandOverTaken) return false;
  // The window takes the files only on this confirmation, which a start that has given up waiting
  // never sends: the files are listed once, in one window.
  connection.putChar(kHandOverConfirmed);
  while (connection.bytesToWrite() > 0) {
    if (!connection.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  }
  return true;
}

QtHandOverServer::QtHandOverServer(std::function<bool()> accepting,
                                   std::function<bool(std::vector<std::string>)> take,
                                   QObject* parent)
    : QObject(parent),
      accepting_(std::move(accepting)),
      take_(std::move(take)),
      server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* connection = server_->nextPendingConnection()) Serve(connection);
  });
}

QtHandOverServer::~QtHandOverServer() { Close(); }

bool QtHandOverServer::Listen(const QString& socket) {
  // The socket is made under a name of this process's own and then moved to its place in one
  // step, taking the place of one that no window answers on any more (left by a copy that was
  // killed, or one that does not answer). Its identity tells at the close whether the socket at
  // that place is still this window's.
  const QString own = socket + "." + QString::number(QCoreApplication::applicationPid());
  QLocalServer::removeServer(own);
  if (!server_->listen(own)) return false;
  const std::string made = QFile::encodeName(own).toStdString();
  const std::string place = QFile::encodeName(socket).toStdString();
  identity_ = EntryIdentity(made);
  if (!identity_ || std::rename(made.c_str(), place.c_str()) != 0) {
    server_->close();
    identity_.reset();
    return false;
  }
  socket_ = place;
  return true;
}

void QtHandOverServer::Close() {
  server_->close();  // removes the name it was made under, which is no longer there
  // A later window may have taken the place since: its socket stays.
  if (identity_ && EntryIdentity(socket_) == identity_) std::remove(socket_.c_str());
  identity_.reset();
}

void QtHandOverServer::Serve(QLocalSocket* connection) {
  connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
  if (!PeerIsThisUser(connection->socketDescriptor())) {
    connection->abort();
    return;
  }
  auto reader = std::make_shared<HandOverReader>();
  QTimer::singleShot(kMessageTimeoutMs, connection, &QLocalSocket::abort);
  connect(connection, &QLocalSocket::readyRead, this, [this, connection, reader] {
    const QByteArray bytes = connection->readAll();
    if (reader->Current() == HandOverReader::State::kComplete) {
      // The answer went out: the files are taken once the start confirms it still waits.
      if (!bytes.isEmpty() && bytes.front() == kHandOverConfirmed) take_(reader->Paths());
      connection->disconnectFromServer();
      return;
    }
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
    const bool taking = accepting_();
    // A closing window lets the next start listen at once, while the socket is still its own.
    if (!taking) Close();
    connection->putChar(taking ? kHandOverTaken : kHandOverRefused);
    if (!taking) connection->disconnectFromServer();
  });
}

}  // namespace quillmere
