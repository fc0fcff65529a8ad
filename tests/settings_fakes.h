// A settings store in memory that records every read and write.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/settings.h"

namespace quillmere {

// One recorded call to the store: which application, section and key it named, and the value that
// went with it.
struct SettingsCall {
  std::string application;
  std::string section;
  std::string key;
  std::string value;  // the value written, or the default passed to a read
  bool operator==(const SettingsCall&) const = default;
};

// Looks up values by key alone; the application and section are recorded but play no part in the
// lookup.
class MemorySettings final : public Settings {
 public:
  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override {
    // The read is logged before the lookup, so reads of absent keys show up in the log too.
    reads.push_back({application, section, key, defaultValue});
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
  }
  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) override {
    writes.push_back({application, section, key, value});
    values[key] = value;
    // Runs after the value is stored, so a test can change the world between two writes of a
    // sequence.
    if (afterWrite) afterWrite(key);
  }
  void DeleteSetting(const std::string& application, const std::string& section,
                     const std::string& key) override {
    // Deletions go into the write log under a marker value, keeping their place among the saves;
    // erasing an absent key changes nothing.
    writes.push_back({application, section, key, "<deleted>"});
    values.erase(key);
  }

  std::map<std::string, std::string> values;
  std::vector<SettingsCall> reads;
  std::vector<SettingsCall> writes;
  // Empty unless a test sets it.
  std::function<void(const std::string& key)> afterWrite;
};

}  // namespace quillmere
