#include "help/help_commands.h"

#include <utility>

#include "help/help_texts.h"
#include "help/program_folder.h"
#include "scan/folder_walk.h"

namespace quillmere {

HelpCommands::HelpCommands(HelpPorts ports, std::string programFolder)
    : ports_(ports), programFolder_(std::move(programFolder)) {}

std::string HelpCommands::Folder(const std::string& name) const {
  return JoinPath(programFolder_, name, ports_.fs.Separator());
}

void HelpCommands::Help() {
  ports_.boxes.ShowMessage(HelpMessage(), kStyleOkOnly, kApplicationTitle);
}

void HelpCommands::LoadSampleFiles(FileRows& rows) {
  const char separator = ports_.fs.Separator();
  const std::string samples = Folder("Samples");
  // No extension test and no "~" test: whatever ships in the folder is a sample.
  for (const std::string& name : ListFolderFiles(samples, "*.*", ports_.fs)) {
    rows.AppendFileRow(JoinPath(samples, name, separator));
  }
  // Asked also when nothing was added, so the user learns where the samples belong.
  const int answer = ports_.boxes.ShowMessage(kOpenSamplesQuestion, kStyleYesNo, kApplicationTitle);
  if (answer == kAnswerYes) ports_.shell.OpenPath(samples + separator);
}

void HelpCommands::WatchDemoVideo() {
  const char separator = ports_.fs.Separator();
  const std::string video = Folder("Video");
  auto first = FirstOrdinaryFile(video, ports_.fs);
  // Without the folder there is nothing to show; the desktop is not asked to open a path that
  // does not exist (it might answer with an error window of its own).
  if (!first) return;
  ports_.shell.OpenPath(first->empty() ? video + separator : JoinPath(video, *first, separator));
}

void HelpCommands::OpenQuestionsPage() { ports_.shell.OpenPath(Folder(kQuestionsPageFile)); }

void HelpCommands::OpenHomePage() { ports_.shell.OpenPath(Folder(kHomePageFile)); }

}  // namespace quillmere
