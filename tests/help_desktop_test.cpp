// The desktop adapters of the Help commands and the splash window: the shell opener (caught by
// URL handlers, so no browser or file manager starts) and CenterForm.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "help/qt_shell_opener.h"
#include "test_support.h"
#include "ui/qt_center_form.h"

namespace quillmere {
namespace {

// Receives what QDesktopServices would have handed to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "Catch"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> urls;

 public slots:
  void Catch(const QUrl& url) { urls.push_back(url); }
};

TEST(QtShellOpenerTest, PathsWithSpacesReachTheDesktopIntact) {
  test::TempDir temp;
  const std::string folder = temp.Str() + "/Program Files/Video";
  const std::string file = folder + "/Old Demo (2009) #1.mp4";
  test::WriteFile(file, "video");
  UrlCatcher catcher;
  QtShellOpener opener;
  opener.OpenPath(file);
  opener.OpenPath(folder + "/");
  ASSERT_EQ(catcher.urls.size(), 2u);
  EXPECT_TRUE(catcher.urls[0].isLocalFile());
  EXPECT_EQ(QFile::encodeName(catcher.urls[0].toLocalFile()).toStdString(), file);
  EXPECT_EQ(QFile::encodeName(catcher.urls[1].toLocalFile()).toStdString(), folder + "/");
}

TEST(QtShellOpenerTest, AMissingPathIsNotHandedOn) {
  test::TempDir temp;
  UrlCatcher catcher;
  QtShellOpener opener;
  opener.OpenPath(temp.Str() + "/Video/");
  opener.OpenPath("");
  EXPECT_TRUE(catcher.urls.empty());
}

class CenterFormTest : public ::testing::TestWithParam<QSize> {};

TEST_P(CenterFormTest, PutsTheOuterFrameInTheMiddleOfThePrimaryScreen) {
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.resize(GetParam());
  window.show();
  CenterForm(&window);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect frame = window.frameGeometry();
  // Half of an odd difference goes to the right and the bottom.
  const auto half = [](int difference) {
    return difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
  };
  EXPECT_EQ(frame.topLeft(), QPoint(screen.x() + half(screen.width() - frame.width()),
                                    screen.y() + half(screen.height() - frame.height())));
}

// The last is larger than the offscreen screen: negative left and top.
INSTANTIATE_TEST_SUITE_P(Sizes, CenterFormTest,
                         ::testing::Values(QSize(200, 100), QSize(201, 151), QSize(2001, 1601)));

}  // namespace
}  // namespace quillmere

#include "help_desktop_test.moc"
