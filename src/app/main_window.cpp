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
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "filelist/file_list_view.h"
#include "filelist/pointer_reset_filter.h"
#include "help/help_texts.h"
#include "help/splash_choice.h"
#include "help/splash_window.h"
#include "printing/printer_combo.h"
#include "scan/folder_walk.h"
#include "ui/qt_center_form.h"

namespace quillmere {
namespace {

int Px(int twips) { return twips / kTwipsPerPixel; }

QFont Calibri(double points, bool bold) {
  QFont font("Calibri");
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

MainWindow::MainWindow(const AppServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      opened_([this](const std::vector<std::string>& paths) { list_->AddDropped(paths); }) {
  setObjectName("Form1");
  BuildControls();
  commands_ =
      std::make_unique<ProgramCommands>(services_,
                                        CommandPorts{*this, messages_, pump_, list_->Rows(),
                                                     openDialog_, folderPicker_, &list_->Model()},
                                        [this] { emit ProgramEnded(); });
  list_->SetDropServices(services_.fs, pump_, messages_, &commands_->Stop());
  // The jobs of past runs are followed while the window is open.
  auto* jobTimer = new QTimer(this);
  connect(jobTimer, &QTimer::timeout, this, [this] { commands_->PollJobs(); });
  jobTimer->start(std::chrono::duration_cast<std::chrono::milliseconds>(kJobPollInterval));
  BuildMenus();
  // The keyboard's way to the toolbar's start and stop, which takes no keyboard focus itself.
  auto* startKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(startKey, &QShortcut::activated, this, [this] { commands_->Start(); });
  stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  stopKey_->setEnabled(false);
  connect(stopKey_, &QShortcut::activated, this, [this] { commands_->StopRun(false); });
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
  for (const Menu& menu : kMenuBar) {
    QMenu* bar = menuBar()->addMenu(QString::fromUtf8(menu.caption));
    bar->setObjectName(QString::fromUtf8(menu.name));
    for (const MenuItem& item : menu.items) {
      QAction* action = item.IsSeparator() ? bar->addSeparator()
                                           : bar->addAction(QString::fromUtf8(item.caption));
      action->setObjectName(QString::fromUtf8(item.name));
      if (item.command != Command::kNone) {
        connect(action, &QAction::triggered, this,
                [this, command = item.command] { commands_->Run(command); });
      }
    }
  }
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
    const QString icon = ":/icons/" + QString::fromUtf8(button.icon) + ".svg";
    QAction* action = toolBar_->addAction(QIcon(icon), QString::fromUtf8(button.caption));
    action->setData(button.commandId);
    action->setObjectName(QString("Command%1").arg(button.commandId));
    toolBar_->widgetForAction(action)->setAccessibleDescription(
        QString::fromUtf8(button.description));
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

void MainWindow::Load() {
  ApplySkin();
  CenterForm(this);
  const std::string cursorFile = services_.programFolder + "/HAND-M.CUR";
  if (FileExists(cursorFile, services_.fs)) {
    // Loaded as the window's own pointer picture; the program only ever switches between the
    // busy and the default pointer, so it is kept, not shown.
    customPointer_ = QPixmap(QString::fromStdString(cursorFile));
  }
  commands_->MaybeOpenHomePage();
  splash_ = std::make_unique<Splash>(
      SplashPorts{services_.settings, services_.fs, pump_, services_.clock},
      services_.programFolder, SplashWaitSeconds());
  splash_->SplashShow();
  setWindowTitle(kApplicationTitle);
  setWindowIcon(QIcon(":/icons/quillmere.svg"));
  commands_->FillPrinters(*combo_);
  CreateStaticBar();
  ShowTab(ParseTabIndex(ReadSetting(services_.settings, kTabSetting)));
}

bool MainWindow::OpenFiles(std::vector<std::string> paths) {
  if (commands_->Closing()) return false;
  // Added from the event loop, so that a later start has its answer before a folder is walked.
  QMetaObject::invokeMethod(
      this, [this, paths = std::move(paths)]() mutable { opened_.Open(std::move(paths)); },
      Qt::QueuedConnection);
  if (isVisible()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
  }
  return true;
}

void MainWindow::TakeOpenedFiles() {
  QMetaObject::invokeMethod(
      this, [this] { opened_.TakeFiles(); }, Qt::QueuedConnection);
}

void MainWindow::ApplySkin() {
  if (!SkinFilePresent(services_.fs, services_.programFolder)) return;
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

void MainWindow::ClearSelectedFiles() { list_->ClearSelectedFiles(); }

void MainWindow::ClearList() { list_->ClearList(); }

void MainWindow::SetBusyPointer() { setCursor(Qt::WaitCursor); }

void MainWindow::SetDefaultPointer() { unsetCursor(); }

void MainWindow::ShowRunInProgress(bool running) {
  stopKey_->setEnabled(running);
  if (toolBar_ == nullptr) return;
  const ToolbarButton& shown = StartButton(running);
  for (QAction* action : toolBar_->actions()) {
    if (action->data().toInt() != kStartId) continue;
    action->setText(QString::fromUtf8(shown.caption));
    action->setIcon(QIcon(":/icons/" + QString::fromUtf8(shown.icon) + ".svg"));
    toolBar_->widgetForAction(action)->setAccessibleDescription(
        QString::fromUtf8(shown.description));
  }
}

std::chrono::milliseconds MainWindow::DoubleClickTime() const {
  return std::chrono::milliseconds(QApplication::doubleClickInterval());
}

void MainWindow::SetProgress(double value) { progress_->setValue(ProgressBarValue(value)); }

std::string MainWindow::ChosenPrinterName() { return combo_->currentText().toStdString(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  Unload();
  // While a run or a scan finishes its part the window only hides; the program ends after it.
  if (commands_->Ended()) {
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
  commands_->RequestClose();
}

}  // namespace quillmere
