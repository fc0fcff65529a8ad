#include <QApplication>
#include <QSessionManager>

#include "app/main_window.h"
#include "app/qt_close_signals.h"
#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "help/qt_shell_opener.h"

int main(int argc, char** argv) {
  quillmere::PrepareProcess();  // before the toolkit starts any thread
  QApplication application(argc, argv);
  quillmere::PlatformServices platform = quillmere::CreatePlatformServices();
  quillmere::SettingsStore settings;
  quillmere::SteadyClock clock;
  quillmere::QtShellOpener shell;
  quillmere::MainWindow window({*platform.fs, *platform.launcher, *platform.specialFolders,
                                *platform.printers, *platform.instances, settings, clock, shell,
                                platform.programFolder, platform.readerStatusMeaningful});
  quillmere::ShowStoreMessagesIn(settings, window.Messages(), window);
  QObject::connect(&window, &quillmere::MainWindow::ProgramEnded, &application,
                   &QCoreApplication::quit, Qt::QueuedConnection);
  // Signals close the program the way the close box does; so does the end of the desktop session,
  // which closes every window. A session save only makes a run put the default printer back, since
  // the session may well go on.
  quillmere::QtCloseSignals closeSignals;
  QObject::connect(&closeSignals, &quillmere::QtCloseSignals::CloseRequested, &window,
                   &quillmere::MainWindow::RequestClose);
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                   [&window](QSessionManager&) { window.SessionSaveRequested(); });
  window.Load();
  if (window.ProgramHasEnded()) return 0;
  window.show();
  return application.exec();
}
