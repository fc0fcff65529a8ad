#include "app/main_window.h"

namespace quillmere {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Quillmere");
}

}  // namespace quillmere
