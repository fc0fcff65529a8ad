// A second program using the settings store, for the tests: another running copy, or the
// program run as a user without permission on the store.
//   settings_tool FILE get:KEY ... set:KEY=VALUE ...
// Runs the steps in order on one SettingsStore over the INI file FILE; each get prints KEY=VALUE
// (absent keys as empty) on a line of its own.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "app/settings_store.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) return 2;
  quillmere::SettingsStore store(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    if (step.rfind("get:", 0) == 0) {
      const std::string key = step.substr(4);
      const std::string value = store.GetSetting("Orvendal", "Quillmere", key, "");
      std::printf("%s=%s\n", key.c_str(), value.c_str());
    } else if (step.rfind("set:", 0) == 0) {
      const auto equals = step.find('=');
      if (equals == std::string::npos) return 2;
      store.SaveSetting("Orvendal", "Quillmere", step.substr(4, equals - 4),
                        step.substr(equals + 1));
    } else {
      return 2;
    }
  }
  return 0;
}
