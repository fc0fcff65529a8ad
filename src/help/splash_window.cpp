#include "help/splash_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/process_wait.h"
#include "help/splash_choice.h"
#include "ui/qt_center_form.h"

namespace quillmere {
namespace {

// The window is laid out in twips as designed; 15 twips make one logical pixel.
constexpr int kTwipsPerPixel = 15;

int Px(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// A straight line, one pixel wide, as the rectangle of a widget covering it.
QRect LineRect(const SplashLine& line) {
  const int left = Px(std::min(line.x1, line.x2));
  const int top = Px(std::min(line.y1, line.y2));
  return QRect(left, top, Px(std::max(line.x1, line.x2)) - left + 1,
               Px(std::max(line.y1, line.y2)) - top + 1);
}

}  // namespace

Splash::Splash(SplashPorts ports, std::string programFolder, double waitSeconds, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      ports_(ports),
      programFolder_(std::move(programFolder)),
      waitSeconds_(waitSeconds) {
  setObjectName("Splash");
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  resize(Px(4560), Px(3030));

  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image1_->setScaledContents(false);

  check1_ = new QCheckBox("Hide this at next startup", this);
  check1_->setObjectName("Check1");
  check1_->setFont(QFont("Arial", 9, QFont::Bold));
  check1_->setAutoFillBackground(true);
  // The style paints check boxes in its button colour, grey on the white strip otherwise.
  QPalette whiteButton = white;
  whiteButton.setColor(QPalette::Button, Qt::white);
  check1_->setPalette(whiteButton);
  check1_->setGeometry(Px(120), Px(1200), Px(4215), Px(375));
  check1_->setAccessibleDescription(
      "When ticked, this window is not shown at the next start of Quillmere");
  // Only a click by the user writes the setting, at once, so the last state before the window
  // goes is the one the next start reads.
  connect(check1_, &QCheckBox::clicked, this,
          [this](bool ticked) { StoreHideAtNextStartup(ports_.settings, ticked); });

  const QColor lineColour = palette().color(QPalette::WindowText);
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    auto* line = new QWidget(this);
    line->setObjectName(QString("Line%1").arg(index + 1));
    line->setAutoFillBackground(true);
    QPalette colour = line->palette();
    colour.setColor(QPalette::Window, lineColour);
    line->setPalette(colour);
    lines_[index] = line;
  }
}

void Splash::SplashShow() {
  const std::string path = SplashPicturePath(ports_.settings, ports_.fs, programFolder_);
  if (path.empty()) return;
  QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path)));
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  // A file that is not a readable picture leaves start-up without a splash window.
  if (picture.isNull()) return;

  setWindowTitle(kApplicationTitle);
  const SplashLayout layout =
      LayOutSplash(picture.width() * kTwipsPerPixel, picture.height() * kTwipsPerPixel,
                   check1_->height() * kTwipsPerPixel);
  image1_->setPixmap(QPixmap::fromImage(picture));
  image1_->setGeometry(0, 0, Px(layout.width), Px(layout.height));
  resize(Px(layout.width), Px(layout.height));
  check1_->move(check1_->x(), Px(layout.checkTop));
  PlaceLines(layout);

  show();
  CenterForm(this);
  waiting_ = true;
  Pause(ports_.pump, ports_.clock, waitSeconds_);
  waiting_ = false;
  hide();
}

void Splash::PlaceLines(const SplashLayout& layout) {
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    lines_[index]->setGeometry(LineRect(layout.lines[index]));
    lines_[index]->raise();
  }
}

void Splash::closeEvent(QCloseEvent* event) {
  if (waiting_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace quillmere
