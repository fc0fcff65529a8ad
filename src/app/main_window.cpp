#include "app/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <random>

#include "app/settings_store.h"
#include "core/qt_center_form.h"
#include "core/steady_clock.h"
#include "filelist/add_files.h"
#include "filelist/file_list_view.h"
#include "filelist/pointer_reset_filter.h"
#include "help/help_texts.h"
#include "help/splash_choice.h"
#include "help/splash_window.h"
#include "printing/printer_choice.h"
#include "printing/printer_combo.h"
#include "printing/run_record.h"
#include "scan/folder_walk.h"

namespace quillmere {
namespace {

int Px(int twips) { return twips / kTwipsPerPixel; }

QFont Calibri(double points, bool bold) {
  QFont font("Calibri");
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The toolbar's buttons, left to right: caption, command id, icon.
// The description is what a screen reader adds to the caption.
struct ToolbarButton {
  const char* caption;
  int commandId;
  const char* icon;
  const char* description;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {"Add Files", MainWindow::kAddFilesId, ":/icons/add_files.svg",
     "Adds PDF files picked in the open-file dialog to the end of the list"},
    {"Add Folder", MainWindow::kAddFolderId, ":/icons/add_folder.svg",
     "Adds every PDF file of a folder and of all its subfolders to the end of the list"},
    {"Clear List", MainWindow::kClearListId, ":/icons/clear_list.svg",
     "Removes every row from the list; the files themselves stay"},
    {"Start Printing", MainWindow::kStartId, ":/icons/start_printing.svg",
     "Prints every file of the list, top to bottom, on the printer chosen on the Options tab"},
};

}  // namespace

MainWindow::MainWindow(AppServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      help_({services_.fs, messages_, services_.shell}, services_.programFolder) {
  setObjectName("Form1");
  BuildControls();
  BuildMenus();
  // The design client area, 8445 x 8235 twips, below the menu bar.
  resize(Px(8445), Px(8235) + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  client_ = new QWidget(this);
  client_->setObjectName("ClientArea");
  client_->setAutoFillBackground(true);
  QPalette white = client_->palette();
  white.setColor(QPalette::Window, Qt::white);
  client_->setPalette(white);
  setCentralWidget(client_);
  client_->installEventFilter(this);

  tabs_ = new QTabWidget(client_);
  tabs_->setObjectName("TabControl1");
  tabs_->setFont(Calibri(11.25, false));
  tabs_->setGeometry(Px(120), Px(1620), Px(sizes_.tabWidth), Px(sizes_.tabHeight));

  auto* filesPage = new QWidget;
  auto* optionsPage = new QWidget;
  tabs_->addTab(filesPage, "Files");
  tabs_->addTab(optionsPage, "Options");
  // The tab bar is read by its current tab; the control around it needs a name of its own.
  tabs_->setAccessibleName("Files and Options");
  tabs_->setAccessibleDescription(
      "Files holds the list of files to print; Options holds the printer choice");
  // Positions inside the tab control are measured from its top edge, above the tab bar.
  const int pageTop = Px(480) - tabs_->tabBar()->sizeHint().height();

  list_ = new FileListView(filesPage);
  list_->SetProgramFolder(services_.programFolder);
  list_->SetDropServices(services_.fs, pump_, messages_, &shutdown_);
  folderAdder_ = std::make_unique<FolderAdder>(AddFolderPorts{
      folderPicker_, *this, list_->Rows(), services_.fs, pump_, messages_, &shutdown_});
  list_->move(Px(240), std::max(0, pageTop));
  list_->resize(Px(sizes_.listWidth), Px(sizes_.listHeight));
  list_->setAccessibleName("PDF Files");
  list_->setAccessibleDescription(
      "The files to print, printed from the top row to the bottom row. Drag a row to move it; "
      "the Delete key or a double-click removes it");

  frame_ = new QGroupBox("Select Printer", optionsPage);
  frame_->setObjectName("Frame1");
  frame_->setFont(Calibri(11.25, true));
  frame_->setGeometry(Px(240), std::max(0, pageTop), Px(sizes_.frameWidth), Px(800));
  frame_->installEventFilter(this);

  // Moving the pointer over the window's surface or the frame gives it its ordinary look back,
  // unless a long command shows the busy pointer.
  auto* pointerReset = new PointerResetFilter(this);
  pointerReset->Watch(*client_);
  pointerReset->Watch(*frame_);

  combo_ = new PrinterComboBox(services_.settings, frame_);
  combo_->setGeometry(Px(240), Px(300), Px(sizes_.comboWidth), Px(390));
  // A screen reader reads the combo box by its current printer, labelled by the frame's caption.
  combo_->setAccessibleName("Select Printer");
  combo_->setAccessibleDescription(
      "The printer the files are printed on; it is the default printer only while a run lasts");
  combo_->view()->setAccessibleName("Printers");

  progress_ = new QProgressBar(client_);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setGeometry(Px(120), Px(sizes_.barTop), Px(sizes_.barWidth), Px(405));
  progress_->setAccessibleName("Print progress");
  progress_->setAccessibleDescription("The share of the list's rows the print run has reached");

  // Keyboard focus order as designed: the tabs, the list, the frame's combo box.
  setTabOrder(tabs_, list_);
  setTabOrder(list_, combo_);

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    WriteSetting(services_.settings, kTabSetting, std::to_string(index));
  });
}

void MainWindow::BuildMenus() {
  struct Item {
    const char* name;
    const char* caption;  // "-" for a separator
    std::function<void()> command;
  };
  const auto addMenu = [this](const char* name, const char* caption,
                              const std::vector<Item>& items) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    for (const Item& item : items) {
      QAction* action =
          std::string(item.caption) == "-" ? menu->addSeparator() : menu->addAction(item.caption);
      action->setObjectName(item.name);
      if (item.command) connect(action, &QAction::triggered, this, item.command);
    }
  };
  addMenu("m1", "&File",
          {
              {"m2", "A&dd Files", [this] { AddFiles(); }},
              {"m3", "Add &Folder", [this] { AddFolder(); }},
              {"m4", "-", nullptr},
              {"m5", "Clear Selected Files", [this] { list_->ClearSelectedFiles(); }},
              {"m6", "Clear All Files", [this] { list_->ClearList(); }},
              {"m7", "-", nullptr},
              {"m8", "&Exit", [this] { Unload(); }},
          });
  addMenu("m9", "&Options",
          {
              {"m10", "Show Files Tab", [this] { ShowTab(0); }},
              {"m11", "Show Options Tab", [this] { ShowTab(1); }},
          });
  addMenu(
      "m14", "&Help",
      {
          {"m15", "Help", [this] { help_.Help(); }},
          {"m16", "Load Sample/Example Files", [this] { help_.LoadSampleFiles(list_->Rows()); }},
          {"m17", "Watch Old Demo Video", [this] { help_.WatchDemoVideo(); }},
          {"m18", "-", nullptr},
          {"m19", "FAQ", [this] { help_.OpenQuestionsPage(); }},
          {"m20", "Visit Orvendal Main Page", [this] { help_.OpenHomePage(); }},
      });
}

void MainWindow::CreateStaticBar() {
  toolBar_ = new QToolBar("Standard", client_);
  toolBar_->setObjectName("Standard");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(48, 48));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setFont(Calibri(11, false));
  for (const ToolbarButton& button : kToolbarButtons) {
    QAction* action = toolBar_->addAction(QIcon(button.icon), button.caption);
    action->setData(button.commandId);
    action->setObjectName(QString("Command%1").arg(button.commandId));
    toolBar_->widgetForAction(action)->setAccessibleDescription(button.description);
  }
  // The button that shows the buttons a narrow window leaves no room for.
  if (auto* more = toolBar_->findChild<QToolButton*>("qt_toolbar_ext_button")) {
    more->setAccessibleName("More Commands");
  }
  connect(toolBar_, &QToolBar::actionTriggered, this,
          [this](QAction* action) { CommandBars_Execute(action->data().toInt()); });
  toolBar_->setGeometry(0, 0, client_->width(), std::min(Px(1620), toolBar_->sizeHint().height()));
  toolBar_->show();
}

void MainWindow::CommandBars_Execute(int commandId) {
  switch (commandId) {
    case kAddFilesId:
      AddFiles();
      break;
    case kAddFolderId:
      AddFolder();
      break;
    case kStartId:
      Start();
      break;
    case kClearListId:
      list_->ClearList();
      break;
    default:
      break;
  }
}

void MainWindow::Load() {
  ApplySkin();
  CenterForm(this);
  const std::string cursorFile = services_.programFolder + "/HAND-M.CUR";
  if (FileExists(cursorFile, services_.fs)) {
    // Loaded as the window's own pointer picture; the program only ever switches between the
    // busy and the default pointer, so it is kept, not shown.
    customPointer_ = QPixmap(QString::fromStdString(cursorFile));
  }
  MaybeOpenHomePage();
  splash_ = std::make_unique<Splash>(
      SplashPorts{services_.settings, services_.fs, pump_, services_.clock},
      services_.programFolder, SplashWaitSeconds());
  splash_->SplashShow();
  setWindowTitle(kApplicationTitle);
  setWindowIcon(QIcon(":/icons/quillmere.svg"));
  // A run that never finished (a crash, a kill) left the default printer switched: put it back
  // before the list pre-selects the default.
  RestoreAfterInterruptedRun(services_.printers, services_.settings, services_.instances);
  FillPrinterList(*combo_, services_.printers, services_.settings);
  CreateStaticBar();
  ShowTab(ParseTabIndex(ReadSetting(services_.settings, kTabSetting)));
}

void MainWindow::ApplySkin() {
  const auto folder = services_.fs.ReadDirectory(services_.programFolder + "/x");
  bool ordinaryFile = false;
  if (folder) {
    for (const DirectoryEntry& entry : *folder) {
      if (entry.name == "o.cjs" && !entry.isDirectory && !entry.hidden) ordinaryFile = true;
    }
  }
  if (!ordinaryFile) return;
  // No skinning component here: only the colours of the window and of its frames, check boxes,
  // option buttons and labels change, to the system's button-face colour.
  const QColor face = QApplication::palette().color(QPalette::Button);
  QList<QWidget*> coloured{client_};
  for (QWidget* child : client_->findChildren<QWidget*>()) {
    if (qobject_cast<QGroupBox*>(child) || qobject_cast<QCheckBox*>(child) ||
        qobject_cast<QRadioButton*>(child) || qobject_cast<QLabel*>(child)) {
      coloured << child;
    }
  }
  for (QWidget* widget : coloured) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, face);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
  }
}

void MainWindow::MaybeOpenHomePage() {
  if (!draw_) {
    const auto generator =
        std::make_shared<std::mt19937>(QTime::currentTime().msecsSinceStartOfDay());
    draw_ = [generator] { return std::uniform_real_distribution<double>(0, 1)(*generator); };
  }
  // One start in a hundred: n runs from 1 to 100 and only 7 opens the page, without waiting.
  const int n = static_cast<int>(draw_() * 100) + 1;
  if (n == 7) help_.OpenHomePage();
}

void MainWindow::ShowTab(int index) { tabs_->setCurrentIndex(index); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) ApplyLayout();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ApplyLayout() {
  if (isMinimized()) return;
  sizes_ = ApplyLayoutRule(sizes_, client_->width() * kTwipsPerPixel,
                           client_->height() * kTwipsPerPixel);
  tabs_->resize(Px(sizes_.tabWidth), Px(sizes_.tabHeight));
  list_->resize(Px(sizes_.listWidth), Px(sizes_.listHeight));
  frame_->resize(Px(sizes_.frameWidth), frame_->height());
  combo_->resize(Px(sizes_.comboWidth), combo_->height());
  progress_->move(progress_->x(), Px(sizes_.barTop));
  list_->header()->resizeSection(0, Px(sizes_.columnWidth));
  progress_->resize(Px(sizes_.barWidth), progress_->height());
  if (toolBar_ != nullptr) toolBar_->resize(client_->width(), toolBar_->height());
}

void MainWindow::Start() {
  if (shutdown_.StopRequested()) return;
  const Shutdown::Work work = shutdown_.BeginWork();
  ReaderPrinter reader({services_.specialFolders,
                        services_.fs,
                        messages_,
                        {services_.launcher, pump_, services_.clock},
                        services_.readerStatusMeaningful});
  runner_.Start({*this, messages_, pump_, services_.clock, list_->Rows(), services_.printers,
                 reader, services_.settings, services_.instances});
}

void MainWindow::AddFiles() {
  quillmere::AddFiles(openDialog_, list_->Rows(), services_.fs.Separator());
}

void MainWindow::AddFolder() {
  if (shutdown_.StopRequested()) return;
  const Shutdown::Work work = shutdown_.BeginWork();
  folderAdder_->AddFolder();
}

void MainWindow::SetBusyPointer() { setCursor(Qt::WaitCursor); }

void MainWindow::SetDefaultPointer() { unsetCursor(); }

void MainWindow::SetProgress(double value) {
  if (value < 0 || value > 100) throw StepError(380, "Invalid property value");
  progress_->setValue(static_cast<int>(value + 0.5));
}

std::string MainWindow::ChosenPrinterName() { return combo_->currentText().toStdString(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  Unload();
  // While a run or a scan finishes its part the window only hides; the program ends after it.
  if (shutdown_.Ended()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::Unload() {
  if (!placementSaved_) {
    SaveWindowPlacement(services_.settings, *this);
    placementSaved_ = true;
  }
  hide();
  // Nobody is left to answer a box: the one open is closed and later ones are not shown, so the
  // run in progress goes straight on to putting the default printer back.
  messages_.CloseAll();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
      dialog->reject();
    }
  }
  shutdown_.RequestClose();
}

}  // namespace quillmere
