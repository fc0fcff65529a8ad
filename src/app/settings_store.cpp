#include "app/settings_store.h"

#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "app/settings_location.h"

namespace quillmere {
namespace {

QString SettingPath(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

// Whether every line of the INI text is one that QSettings keeps when it rewrites the file: blank,
// a comment, a [section] header or a key=value line. A byte-order mark spoils the first line.
bool EveryLineIsKept(QByteArray text) {
  text.replace('\r', '\n');
  for (const QByteArray& rawLine : text.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[') ? line.contains(']') : line.indexOf('=') > 0) continue;
    return false;
  }
  return true;
}

// Whether a write may replace the store's file. QSettings reports a file it cannot parse only to
// the first object in this process that parses it, and drops the lines it did not understand when
// it next writes; so the file's text is checked here on every opening.
bool MayRewrite(const QSettings& settings) {
  if (settings.status() != QSettings::NoError) return false;
  if (settings.format() != QSettings::IniFormat) return true;
  QFile file(settings.fileName());
  if (!file.exists()) return true;
  return file.open(QIODevice::ReadOnly) && EveryLineIsKept(file.readAll());
}

}  // namespace

SettingsStore::SettingsStore() : open_(OpenUserSettings) {}

SettingsStore::SettingsStore(const QString& filePath)
    : open_([filePath] { return std::make_unique<QSettings>(filePath, QSettings::IniFormat); }) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<QSettings> SettingsStore::Open() {
  auto settings = open_();
  // Opening reads the file again when it changed on disk; asking for every key parses all of it
  // (QSettings parses a section when it is first used). A file that could not be read or
  // understood must not be rewritten in this session.
  settings->allKeys();
  if (!MayRewrite(*settings)) fileUsable_ = false;
  return settings;
}

std::string SettingsStore::GetSetting(const std::string& /*application*/,
                                      const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
  // The application names the store itself (settings_location.h); the section is its group.
  auto kept = sessionValues_.find({section, key});
  if (kept != sessionValues_.end()) return kept->second.value_or(defaultValue);
  auto settings = Open();
  const QVariant value = settings->value(SettingPath(section, key));
  if (!value.isValid()) return defaultValue;
  // A hand-written value with commas reads back as a list; the text is what was written.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(",").toStdString();
  if (!value.canConvert<QString>()) return defaultValue;
  return value.toString().toStdString();
}

void SettingsStore::SaveSetting(const std::string& /*application*/, const std::string& section,
                                const std::string& key, const std::string& value) {
  auto settings = Open();
  if (fileUsable_ && settings->isWritable()) {
    settings->setValue(SettingPath(section, key), QString::fromStdString(value));
    settings->sync();
    if (settings->status() == QSettings::NoError) {
      sessionValues_.erase({section, key});
      return;
    }
  }
  sessionValues_[{section, key}] = value;
}

void SettingsStore::DeleteSetting(const std::string& /*application*/, const std::string& section,
                                  const std::string& key) {
  auto settings = Open();
  if (fileUsable_ && settings->isWritable()) {
    settings->remove(SettingPath(section, key));
    settings->sync();
    if (settings->status() == QSettings::NoError) {
      sessionValues_.erase({section, key});
      return;
    }
  }
  sessionValues_[{section, key}] = std::nullopt;
}

void SaveWindowPlacement(Settings& settings, const QWidget& window) {
  const auto isNormal = [&window] {
    return (window.windowState() &
            (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
  };
  const QRect frame = window.frameGeometry();
  const std::pair<const SettingKey&, int> placement[] = {
      {kLeftSetting, frame.x()},
      {kTopSetting, frame.y()},
      {kWidthSetting, frame.width()},
      {kHeightSetting, frame.height()},
  };
  for (const auto& [setting, pixels] : placement) {
    if (!isNormal()) return;
    WriteSetting(settings, setting, TwipsText(pixels));
  }
}

}  // namespace quillmere
