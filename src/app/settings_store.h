// The settings store over the user's INI file, and the window placement written at shutdown.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/ports.h"
#include "core/settings.h"

class QObject;
class QWidget;

namespace quillmere {

inline constexpr const char* kSettingsUnsavedMessage = "The settings cannot be saved in ";
inline constexpr const char* kSettingsKeptForSessionMessage =
    "The choices you make are kept until Quillmere ends, but they will not be there when it "
    "starts again.";
inline constexpr const char* kSettingsRepairedMessage = "Some lines of the settings file ";
inline constexpr const char* kSettingsRepairedCopyMessage =
    " could not be read. The whole file was kept as ";
inline constexpr const char* kSettingsRepairedEndMessage =
    ", and the settings that could be read were saved again.";

// Settings kept in the user's file (settings_location.h) or in a given INI file. Every read and
// write reads the file afresh, so each call sees what another running copy of the program saved;
// each write is on disk when SaveSetting returns, and two copies writing at once each keep the
// other's keys (the later write of one key wins).
//
// A write changes only the line of its key (IniText): a byte-order mark, line ends, comments and
// other programs' keys and sections stay as they were. The file is replaced whole and at once
// (QSaveFile), so a failed write (disk full, no permission) leaves it as it was, never empty or
// half written. A file with lines that cannot be read is first copied whole beside itself
// ("Quillmere.ini.damaged", or ".damaged.1", ".damaged.2", … when that name is taken) and then
// written afresh with every value that could be read. A value that cannot reach the file (a
// read-only file or folder, an unreadable file) is kept for the rest of the session, read back
// from there, and goes to the file with the next write that succeeds; the user is told once.
class SettingsStore final : public Settings {
 public:
  // How the store tells the user something: the message's text (lines separated by "\r").
  using Reporter = std::function<void(const std::string& message)>;

  // The current user's store of the program's settings.
  SettingsStore();
  // The INI file at `filePath`; its folder is created on the first write if needed.
  explicit SettingsStore(const QString& filePath);

  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override;
  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) override;
  void DeleteSetting(const std::string& application, const std::string& section,
                     const std::string& key) override;

  // Where the store's messages go: that values cannot be saved (once per session), and where the
  // copy of a damaged file was kept. Without one, nothing is shown.
  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

 private:
  QString FilePath() const;
  // Writes the pending values; tells the user, once per session, when they cannot be saved.
  void Flush();
  // Writes the values of this session that have not reached the file yet; true when they all
  // have. `why` gets the reason of a failure.
  bool WritePending(std::string& why);
  void Report(const std::string& message) const;

  std::optional<QString> filePath_;  // nullopt: the user's file, looked up on every use
  Reporter reporter_;
  // Values of this session that did not reach the file, by section and key; nullopt for a key
  // removed in this session.
  std::map<std::pair<std::string, std::string>, std::optional<std::string>> pending_;
  bool toldUnsaved_ = false;
  // The text of the last damaged file copied aside, so that it is copied only once.
  std::optional<std::string> copiedDamagedText_;
};

// Shows the store's messages in `boxes`, as exclamation boxes with the program's title, each once
// the event being handled is over: never from inside the write that ran into the trouble, which
// may be part of a command still running.
void ShowStoreMessagesIn(SettingsStore& store, MessageBoxes& boxes, QObject& context);

// Writes the window's outer position and size (Left, Top, Width, Height, in twips) while the window
// is in its normal state: neither minimised, maximised nor full screen. The state is checked again
// before each key, so a window that leaves the normal state midway writes no further keys.
void SaveWindowPlacement(Settings& settings, const QWidget& window);

}  // namespace quillmere
