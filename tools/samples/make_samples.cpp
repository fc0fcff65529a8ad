// Writes the sample PDF files that ship in the program's Samples folder:
//   quillmere_make_samples FOLDER NAME...
// NAME... are the file names the build expects (in any order); they must be exactly the samples
// made here.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One printed page: its heading, then its paragraphs stacked from the top down, each wrapped to
// the text width.
struct Page {
  const char* heading;
  std::vector<const char*> paragraphs;
};

// One output file: fileName is both the name written into the folder and the text in each page's
// header and footer, and the set of names must equal the names passed on the command line.
struct Sample {
  const char* fileName;
  const char* title;
  std::vector<Page> pages;
};

// Different page counts, and names that show the list's order (2 before 10) and a space.
const std::vector<Sample>& Samples() {
  // Built once, on the first call; main walks it twice, first to compare names and then to write,
  // and both walks see the same list in the same order.
  static const std::vector<Sample> samples = {
      {"Welcome.pdf",
       "Welcome to Quillmere",
       {
           {"Welcome",
            {"Quillmere prints many PDF files in one run, one after another, in the order of "
             "its list.",
             "This folder holds a few small sample files. Load them with \"Load Sample/Example "
             "Files\" from the Help menu, look at their order in the list, drag a row up or down "
             "to change it, pick a printer on the Options tab and press Start Printing.",
             "Every page of every sample names its file and its page number, so you can check on "
             "paper that each file came out whole and in the order of the list."}},
       }},
      {"Getting Started.pdf",
       "Getting Started",
       {
           {"1. Collect your files",
            {"Add Files opens the file dialog, where you pick one file or many. Add Folder "
             "gathers the PDF files of a folder and of every folder below it. You can also drop "
             "files and folders from your file manager onto the list.",
             "A file may stand in the list more than once; it is then printed more than once."}},
           {"2. Put them in order",
            {"The list is printed from the top row to the bottom row. Drag a row's path up or "
             "down to move it.",
             "Double-click a row or press Delete to take it out of the list; Clear List empties "
             "the whole list."}},
           {"3. Print",
            {"Choose the printer on the Options tab. For the length of the run that printer is "
             "your default printer; your previous default comes back when the run ends.",
             "The bar at the bottom of the window shows how far the run has come. \"Done.\" "
             "tells you that the last file has gone to the printer."}},
       }},
      {"Order Check 2.pdf",
       "Order Check 2",
       {
           {"Which comes first?",
            {"This file and \"Order Check 10.pdf\" show the order in which Quillmere lists a "
             "folder: 2 comes before 10, as people count, and not as the characters sort.",
             "Turn the page: this file has two pages."}},
           {"The last page of Order Check 2",
            {"The next sheet out of the printer should be the first page of the file that "
             "follows this one in your list."}},
       }},
      {"Order Check 10.pdf",
       "Order Check 10",
       {
           {"A longer file",
            {"Five pages, so that a run has something to do for a while: watch the progress bar "
             "move on after each file."}},
           {"Still printing",
            {"Each file is printed whole before the next one starts, so its pages stay "
             "together in the output tray."}},
           {"Halfway",
            {"Pages come out in the file's own order; the list only sets the order of the "
             "files."}},
           {"Nearly there", {"One more page to go."}},
           {"The last page of Order Check 10",
            {"The next sheet out of the printer should be the first page of the file that "
             "follows this one in your list."}},
       }},
  };
  return samples;
}

// A4 in points; the writer works at 72 dots per inch so one unit is one point.
constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;
// With a 56-point margin on each side, the text is 595 - 2 * 56 = 483 points wide.
constexpr double kMargin = 56;
// Ink marks the page number, title and heading; grey marks the header and footer lines and their
// text.
const QColor kInk(0x23, 0x39, 0x5d);
const QColor kGrey(0x6b, 0x78, 0x8a);

// The style hint lets Qt fall back to another sans-serif font where DejaVu Sans is not installed.
QFont Font(double points, bool bold) {
  QFont font("DejaVu Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// number counts from 1, so page 1 draws sample.pages[0], and callers must keep 1 <= number <=
// count. Going down the page: header text at 40, a rule at 64, the page mark at 80, the title at
// 140, the heading at 186, paragraphs from 228, and the footer rule and text at 778 and 782.
void DrawPage(QPainter& painter, const Sample& sample, int number, int count) {
  const Page& page = sample.pages[number - 1];
  const double textWidth = kPageWidth - 2 * kMargin;
  const QString pageMark = QString("%1 / %2").arg(number).arg(count);

  painter.setPen(kGrey);
  painter.setFont(Font(9, false));
  painter.drawText(QRectF(kMargin, 40, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   "QUILLMERE SAMPLE FILE");
  painter.drawText(QRectF(kMargin, 40, textWidth, 20), Qt::AlignRight | Qt::AlignVCenter,
                   sample.fileName);
  painter.drawLine(QPointF(kMargin, 64), QPointF(kPageWidth - kMargin, 64));

  painter.setPen(kInk);
  painter.setFont(Font(34, true));
  painter.drawText(QRectF(kMargin, 80, textWidth, 50), Qt::AlignRight | Qt::AlignVCenter, pageMark);
  painter.setFont(Font(22, true));
  painter.drawText(QRectF(kMargin, 140, textWidth, 34), Qt::AlignLeft | Qt::AlignVCenter,
                   sample.title);
  painter.setFont(Font(15, true));
  painter.drawText(QRectF(kMargin, 186, textWidth, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   page.heading);

  painter.setPen(Qt::black);
  painter.setFont(Font(12, false));
  double top = 228;
  for (const char* paragraph : page.paragraphs) {
    // Each paragraph may use the height down to 842 - 56 - 60 = 726, above the footer rule; for
    // the first paragraph that is 726 - 228 = 498 points.
    const QRectF room(kMargin, top, textWidth, kPageHeight - kMargin - 60 - top);
    QRectF used;
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, paragraph, &used);
    // used is the area the wrapped text took; with the 12-point gap, a paragraph 40 points tall
    // moves the next one from 228 to 280.
    top += used.height() + 12;
  }

  painter.setPen(kGrey);
  painter.setFont(Font(9, false));
  painter.drawLine(QPointF(kMargin, kPageHeight - 64),
                   QPointF(kPageWidth - kMargin, kPageHeight - 64));
  painter.drawText(QRectF(kMargin, kPageHeight - 60, textWidth, 20),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString("%1, page %2 of %3").arg(sample.fileName).arg(number).arg(count));
}

// Zero margins and 72 dots per inch make painter coordinates equal points on the A4 page, the
// units the layout constants use. The writer starts with one page, so newPage is only called
// before pages 2 to count. Returns false if painting cannot start, a page cannot be added or
// finishing the PDF fails.
bool WriteSample(const QString& folder, const Sample& sample) {
  QPdfWriter writer(QDir(folder).filePath(sample.fileName));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(72);
  writer.setTitle(sample.title);
  writer.setCreator("Quillmere");
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  const int count = static_cast<int>(sample.pages.size());
  for (int number = 1; number <= count; ++number) {
    if (number > 1 && !writer.newPage()) return false;
    DrawPage(painter, sample, number, count);
  }
  return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and painting need a GUI application, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList args = application.arguments();
  // args[0] is the program and args[1] the folder; a call with no NAME passes here and then fails
  // the name check, as made is never empty.
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: quillmere_make_samples FOLDER NAME...\n");
    return 1;
  }
  QStringList made;
  for (const Sample& sample : Samples()) made << sample.fileName;
  // Sorting both lists makes the order of NAME... free; a name given twice, or one missing, still
  // makes the lists differ, as made holds each name once.
  QStringList expected = args.mid(2);
  made.sort();
  expected.sort();
  if (expected != made) {
    std::fprintf(stderr, "quillmere_make_samples: the build expects %s, this tool makes %s\n",
                 qPrintable(expected.join(", ")), qPrintable(made.join(", ")));
    return 1;
  }
  const QString folder = args[1];
  // mkpath also succeeds when the folder already exists, and makes any missing parent folders.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "quillmere_make_samples: cannot create %s\n", qPrintable(folder));
    return 1;
  }
  // Stops at the first sample that cannot be written; files written before it stay in the folder.
  for (const Sample& sample : Samples()) {
    if (!WriteSample(folder, sample)) {
      std::fprintf(stderr, "quillmere_make_samples: cannot write %s\n", sample.fileName);
      return 1;
    }
  }
  return 0;
}
