#include <QApplication>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "help/qt_shell_opener.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  quillmere::PlatformServices platform = quillmere::CreatePlatformServices();
  quillmere::SettingsStore settings;
  quillmere::SteadyClock clock;
  quillmere::QtShellOpener shell;
  quillmere::MainWindow window({*platform.fs, *platform.launcher, *platform.specialFolders,
                                *platform.printers, settings, clock, shell,
                                platform.programFolder});
  QObject::connect(&window, &quillmere::MainWindow::ProgramEnded, &application,
                   &QCoreApplication::quit, Qt::QueuedConnection);
  window.Load();
  window.show();
  return application.exec();
}
