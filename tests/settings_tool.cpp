// A second program using the settings store, for the tests: another running copy, or the
// program run as a user without permission on the store.
//   settings_tool FILE get:KEY ... set:KEY=VALUE ... delete:KEY ... limit:BYTES ...
// Runs the steps in order on one SettingsStore over the INI file FILE; each get prints KEY=VALUE
// (absent keys as empty) on a line of its own, and each message of the store to the user prints
// as "told: MESSAGE". limit:BYTES makes every file this program writes stop growing at BYTES, as
// a full disk would.
#include <sys/resource.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/settings_store.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) return 2;
  quillmere::SettingsStore store(QString::fromLocal8Bit(argv[1]));
  store.SetReporter([](const std::string& message) { std::printf("told: %s\n", message.c_str()); });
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
    } else if (step.rfind("delete:", 0) == 0) {
      store.DeleteSetting("Orvendal", "Quillmere", step.substr(7));
    } else if (step.rfind("limit:", 0) == 0) {
      // The write then fails with EFBIG instead of ending the program.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlim_t bytes = std::stoul(step.substr(6));
      const rlimit limit{bytes, bytes};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    } else {
      return 2;
    }
  }
  return 0;
}
