// One window per user session on Linux: the window listens on a local socket of the user's, and a
// later start hands its files to it there instead of opening a second window.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"

class QLocalServer;
class QLocalSocket;

namespace quillmere {

// Where the open window listens: in $XDG_RUNTIME_DIR when that folder is the user's own with mode
// 0700, else beside the settings file; the socket is named for the user.
QString HandOverSocketPath();

// A later start: hands `paths` to the window listening at `socket`. True when that window took
// them (this start then ends); false when no window of this user's listens there, it is closing,
// or it gives no answer within `timeoutMs` (stopped, or hanging), so this start opens a window of
// its own. The window takes them only once this start has confirmed its answer in time.
bool HandToOpenWindow(const QString& socket, const std::vector<std::string>& paths, int timeoutMs);

// The open window's end: takes the hand-overs of later starts.
class QtHandOverServer final : public QObject {
  Q_OBJECT

 public:
  // `accepting` says whether the window takes files now (false once it is closing: the later
  // start then opens a window of its own); `take` receives each confirmed hand-over's paths.
  QtHandOverServer(std::function<bool()> accepting,
                   std::function<bool(std::vector<std::string>)> take, QObject* parent = nullptr);
  ~QtHandOverServer() override;

  // Listens at `socket`, admitting only this user; a socket that no window answers on any more
  // (left by a copy that was killed, or one that does not answer) is taken over. False when the
  // socket cannot be made: the window then works alone.
  bool Listen(const QString& socket);
  // Stops listening and removes the socket while it is still this window's, so later starts open
  // windows of their own.
  void Close();

 private:
  void Serve(QLocalSocket* connection);

  std::function<bool()> accepting_;
  std::function<bool(std::vector<std::string>)> take_;
  QLocalServer* server_;
  std::string socket_;                // where it listens
  std::optional<FolderId> identity_;  // the socket this window made, while it listens
};

}  // namespace quillmere
