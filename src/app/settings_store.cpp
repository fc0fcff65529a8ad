#include "app/settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <QSaveFile>
#include <QWidget>

#include "app/ini_text.h"
#include "app/settings_location.h"
#include "app/window_placement.h"
#include "core/join_text.h"

namespace quillmere {
namespace {

// How long a write waits for another running copy of the program to finish its own.
constexpr int kLockWaitMs = 2000;
// Copies of damaged files beside the store: "<file>.damaged", then ".damaged.1" and on.
constexpr int kMostDamagedCopies = 1000;

std::string Text(const QString& text) { return text.toStdString(); }

// The whole file ("" when there is none); nullopt (with the reason) when it is there but cannot
// be read.
std::optional<std::string> ReadStoreFile(const QString& path, std::string& why) {
  QFile file(path);
  if (!file.exists()) return std::string();
  if (!file.open(QIODevice::ReadOnly)) {
    why = JoinText({"it cannot be read (", Text(file.errorString()), ")"});
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    why = JoinText({"it cannot be read (", Text(file.errorString()), ")"});
    return std::nullopt;
  }
  return bytes.toStdString();
}

// A whole copy of the file's text beside it, under the first of its copy names not taken yet,
// with the file's own permissions; the copy's path, or nullopt (with the reason).
std::optional<QString> KeepDamagedCopy(const QString& path, const std::string& text,
                                       std::string& why) {
  for (int number = 0; number < kMostDamagedCopies; ++number) {
    const QString name =
        path + ".damaged" + (number == 0 ? QString() : "." + QString::number(number));
    QFile copy(name);
    if (copy.exists()) continue;
    // NewOnly: a copy made meanwhile by another running copy of the program is never replaced.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (copy.exists()) continue;
      why =
          JoinText({"no copy of its damaged lines could be kept (", Text(copy.errorString()), ")"});
      return std::nullopt;
    }
    copy.setPermissions(QFile::permissions(path));
    const auto size = static_cast<qint64>(text.size());
    if (copy.write(text.data(), size) != size || !copy.flush()) {
      why =
          JoinText({"no copy of its damaged lines could be kept (", Text(copy.errorString()), ")"});
      copy.close();
      copy.remove();
      return std::nullopt;
    }
    return name;
  }
  why = "no copy of its damaged lines could be kept (too many copies already)";
  return std::nullopt;
}

std::string LockFailure(const QLockFile& lock, const QString& path) {
  switch (lock.error()) {
    case QLockFile::LockFailedError:
      return "another program keeps it locked";
    case QLockFile::PermissionError:
      return JoinText({"its folder ", Text(QFileInfo(path).absolutePath()), " cannot be written"});
    default:
      return "it cannot be locked for writing";
  }
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString& filePath) : filePath_(filePath) {}

QString SettingsStore::FilePath() const { return filePath_ ? *filePath_ : UserSettingsFile(); }

void SettingsStore::Report(const std::string& message) const {
  if (reporter_) reporter_(message);
}

std::string SettingsStore::GetSetting(const std::string& /*application*/,
                                      const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
  // The application names the store itself (settings_location.h); the section is its group.
  if (auto kept = pending_.find({section, key}); kept != pending_.end()) {
    return kept->second.value_or(defaultValue);
  }
  std::string why;
  const std::optional<std::string> file = ReadStoreFile(FilePath(), why);
  if (!file) return defaultValue;
  return IniText(*file).Value(section, key).value_or(defaultValue);
}

void SettingsStore::SaveSetting(const std::string& /*application*/, const std::string& section,
                                const std::string& key, const std::string& value) {
  pending_[{section, key}] = value;
  Flush();
}

void SettingsStore::DeleteSetting(const std::string& /*application*/, const std::string& section,
                                  const std::string& key) {
  pending_[{section, key}] = std::nullopt;
  Flush();
}

void SettingsStore::Flush() {
  std::string why;
  if (WritePending(why) || toldUnsaved_) return;
  toldUnsaved_ = true;
  Report(JoinText({kSettingsUnsavedMessage, Text(FilePath()), ": ", why, ".\r\r",
                   kSettingsKeptForSessionMessage}));
}

bool SettingsStore::WritePending(std::string& why) {
  const QString path = FilePath();
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    why = JoinText({"its folder ", Text(folder), " cannot be created"});
    return false;
  }
  QLockFile lock(path + ".lock");
  if (!lock.tryLock(kLockWaitMs)) {
    why = LockFailure(lock, path);
    return false;
  }
  const std::optional<std::string> file = ReadStoreFile(path, why);
  if (!file) return false;

  IniText text(*file);
  const bool damaged = text.HasDamagedLines();
  if (damaged) text = text.Repaired();
  for (const auto& [where, value] : pending_) {
    if (value) {
      text.SetValue(where.first, where.second, *value);
    } else {
      text.Remove(where.first, where.second);
    }
  }
  const std::string updated = text.Text();
  std::optional<QString> damagedCopy;
  if (updated != *file) {
    QSaveFile out(path);
    // Opened first, so a file that cannot be replaced gets no copy either. Unbuffered: a write
    // that fails while a buffer is flushed at commit() would go unnoticed, and the truncated file
    // would replace the store.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      why = Text(out.errorString());
      return false;
    }
    // Once per damaged text: a write that fails after the copy was made does not copy it again.
    if (damaged && copiedDamagedText_ != *file) {
      damagedCopy = KeepDamagedCopy(path, *file, why);
      if (!damagedCopy) return false;
      copiedDamagedText_ = *file;
    }
    const auto size = static_cast<qint64>(updated.size());
    if (out.write(updated.data(), size) != size || !out.commit()) {
      // A short write sets no error of its own.
      why = out.error() != QFileDevice::NoError
                ? Text(out.errorString())
                : std::string("the file could not be written whole (the disk may be full)");
      return false;
    }
  }
  pending_.clear();
  if (damagedCopy) {
    Report(JoinText({kSettingsRepairedMessage, Text(path), kSettingsRepairedCopyMessage,
                     Text(*damagedCopy), kSettingsRepairedEndMessage}));
  }
  return true;
}

void ShowStoreMessagesIn(SettingsStore& store, MessageBoxes& boxes, QObject& context) {
  store.SetReporter([&boxes, &context](const std::string& message) {
    QMetaObject::invokeMethod(
        &context,
        [&boxes, message] { boxes.ShowMessage(message, kStyleExclamation, kApplicationTitle); },
        Qt::QueuedConnection);
  });
}

void SaveWindowPlacement(Settings& settings, const QWidget& window) {
  const QRect frame = window.frameGeometry();
  SaveWindowPlacement(settings, {frame.x(), frame.y(), frame.width(), frame.height()}, [&window] {
    return (window.windowState() &
            (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
  });
}

}  // namespace quillmere
