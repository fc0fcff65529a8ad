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

TEST_P(CenterFormTest, PutsTheWholeFrameOnTheScreenCentredWhereItFits) {
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.resize(GetParam());
  window.show();
  CenterForm(&window);
  const QScreen& screen = *QGuiApplication::primaryScreen();
  const QRect area = screen.availableGeometry();
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(area.contains(frame)) << "frame outside the usable area";
  if (GetParam().width() > area.width() || GetParam().height() > area.height()) {
    // Too large: as large as the area allows, and the layout follows the new size.
    EXPECT_EQ(frame.size(), GetParam().boundedTo(area.size()));
    return;
  }
  // Half of an odd difference goes to the right and the bottom.
  const QRect whole = screen.geometry();
  EXPECT_EQ(frame.topLeft(), QPoint(whole.x() + (whole.width() - frame.width()) / 2,
                                    whole.y() + (whole.height() - frame.height()) / 2));
}

// The last is larger than the offscreen screen.
INSTANTIATE_TEST_SUITE_P(Sizes, CenterFormTest,
                         ::testing::Values(QSize(200, 100), QSize(201, 151), QSize(2001, 1601)));

}  // namespace
}  // namespace quillmere

#include "help_desktop_test.moc"
