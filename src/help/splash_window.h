// The Splash window: a borderless picture window shown for a few seconds at start-up, with the
// "Hide this at next startup" box that switches it off for later starts.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "core/platform.h"
#include "core/ports.h"
#include "core/settings.h"
#include "help/splash_choice.h"

class QCheckBox;
class QLabel;

namespace quillmere {

class Splash final : public QWidget {
  Q_OBJECT

 public:
  // `programFolder` holds the Splash folder; `waitSeconds` is how long SplashShow keeps the
  // window up (SplashWaitSeconds() in the program).
  Splash(SplashPorts ports, std::string programFolder, double waitSeconds,
         QWidget* parent = nullptr);

  // Shows the window when the splash is switched on and its picture can be read, keeps it up for
  // the wait while window events run, then hides it (it stays alive). Returns when it is hidden;
  // returns at once when there is nothing to show.
  void SplashShow();

 protected:
  // The window has no way to be closed early: a close request from the desktop is refused while
  // it is up.
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlaceLines(const SplashLayout& layout);

  SplashPorts ports_;
  std::string programFolder_;
  double waitSeconds_;
  bool waiting_ = false;
  QLabel* image1_;
  QCheckBox* check1_;
  std::array<QWidget*, 4> lines_{};
};

}  // namespace quillmere
