#pragma once

#include <QMainWindow>

namespace quillmere {

// The program's one main window, Form1.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace quillmere
