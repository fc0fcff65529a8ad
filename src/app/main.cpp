#include <QApplication>
#include <QLockFile>
#include <QSessionManager>
#include <string>
#include <vector>

#include "app/hand_over.h"
#include "app/main_window.h"
#include "app/qt_close_signals.h"
#include "app/qt_hand_over.h"
#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "help/qt_shell_opener.h"

int main(int argc, char** argv) {
  quillmere::PrepareProcess();  // before the toolkit starts any thread
  // Every argument is a file or folder to add, as its bytes; the toolkit sees none of them, so
  // none is taken for one of its own options.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int toolkitArgc = 1;
  QApplication application(toolkitArgc, argv);
  quillmere::PlatformServices platform = quillmere::CreatePlatformServices();
  std::vector<std::string> paths =
      quillmere::ArgumentPaths(arguments, quillmere::CurrentFolder(), platform.fs->Separator());
  // The user's window is open already: it takes the files and comes to the front. Starts at the
  // same moment take turns until one of them listens, so that they do not open a window each.
  const QString handOverSocket = quillmere::HandOverSocketPath();
  QLockFile startingWindow(handOverSocket + ".lock");
  startingWindow.tryLock(quillmere::kHandOverTimeoutMs);
  if (quillmere::HandToOpenWindow(handOverSocket, paths, quillmere::kHandOverTimeoutMs)) return 0;

  quillmere::SettingsStore settings;
  quillmere::SteadyClock clock;
  quillmere::QtShellOpener shell;
  quillmere::MainWindow window({*platform.fs, *platform.launcher, *platform.specialFolders,
                                *platform.printers, *platform.instances, settings, clock, shell,
                                platform.programFolder, platform.readerStatusMeaningful,
                                platform.jobs.get()});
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
  // This start's own files first; later starts' files follow, also those that come during the
  // splash window.
  window.OpenFiles(std::move(paths));
  quillmere::QtHandOverServer handOver(
      [&window] { return window.TakesFiles(); },
      [&window](std::vector<std::string> handed) { return window.OpenFiles(std::move(handed)); });
  handOver.Listen(handOverSocket);
  startingWindow.unlock();
  window.Load();
  if (window.ProgramHasEnded()) return 0;
  window.show();
  window.TakeOpenedFiles();
  return application.exec();
}
