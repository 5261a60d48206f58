/*
 * Tests the report output of a search result. WriteReportFile writes through a file system port,
 * SaveReport runs a save dialog first, and SplitReportLines and PrintReport lay rows out on the
 * recording printer. File tests use either a temporary folder with the real POSIX file system or
 * an in-memory one wrapped by a fault injector. Dialogs are scripted by a stub that records the
 * request and answers as told. Reports show each row's question and answer framed by forty-dash
 * dividers, with CR LF line ends.
 */
#include "core/print/ReportsUnit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/FaultFileSystem.h"
#include "common/TempDir.h"
#include "core/base/PortScope.h"
#include "core/base/Utils.h"
#include "core/files/MemoryFileSystem.h"
#include "core/files/PosixFileSystem.h"
#include "core/print/RecordingPrinter.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/SearchResult.h"

namespace {
// The report files of a temporary folder.
IFileSystem& RealFiles() {
  // Static, so every test shares one POSIX file system object returned by reference.
  static TPosixFileSystem files;
  return files;
}

// Reads the whole file in binary mode so CR LF pairs arrive unchanged; a file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kDivider(40, '-');

class TScriptedDialogs : public IFileDialogs {
public:
  bool answer = true;
  std::string chosen;
  TSaveDialogRequest seen;
  // Keeps a copy of the request as passed in, then writes chosen into it only when answering yes,
  // like a dialog the user confirms or cancels.
  bool ExecuteSave(TSaveDialogRequest& request) override {
    seen = request;
    if (answer) request.FileName = chosen;
    return answer;
  }
};

// Splits on CR LF only, and a trailing piece without CR LF fails the check, so every report line
// must end with CR LF; "a\r\nb\r\n" gives a and b.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> r;
  size_t start = 0, at;
  while ((at = text.find("\r\n", start)) != std::string::npos) {
    r.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return r;
}
}  // namespace

// One row is divider, QUESTION label, question, ANSWER label, answer, divider: six lines. The
// answer's markup is kept and the third and fourth fields do not appear.
TEST(ReportFile, OneRowIsSixLines) {
  TempDir dir;
  TSearchResult r;
  r.Add("Q", "A <b>bold</b>", "http://u", "\"c:\\f\"");
  WriteReportFile(RealFiles(), dir.File("r.txt"), r, -1);
  EXPECT_EQ(ReadFile(dir.File("r.txt")),
            kDivider + "\r\nQUESTION: \r\nQ\r\nANSWER: \r\nA <b>bold</b>\r\n" + kDivider + "\r\n");
}

TEST(ReportFile, ThreeRowsAreSixteenLinesAndOneIndexIsOneRow) {
  TempDir dir;
  TSearchResult r;
  r.Add("q1", "a1", "", "");
  r.Add("q2", "two\r\nlines", "", "");
  r.Add("q3", "a3", "", "");
  WriteReportFile(RealFiles(), dir.File("all.txt"), r, -1);
  auto lines = Lines(ReadFile(dir.File("all.txt")));
  ASSERT_EQ(lines.size(), 17u);  // the answer's own break adds one
  // After the opening divider each row adds five lines, ending in a divider that also opens the
  // next row: 1 + 5 * 3 = 16, plus one for the two-line answer, so dividers sit at 0, 5, 11 and
  // 16.
  for (int i : {0, 5, 11, 16}) EXPECT_EQ(lines[i], kDivider) << i;
  EXPECT_EQ(lines[9], "two");
  EXPECT_EQ(lines[10], "lines");

  r.SetAnswer(1, "a2");
  WriteReportFile(RealFiles(), dir.File("all.txt"), r, -1);
  lines = Lines(ReadFile(dir.File("all.txt")));
  ASSERT_EQ(lines.size(), 16u);
  for (int i = 0; i < 16; i += 5) EXPECT_EQ(lines[i], kDivider);

  // Index 2 writes only the third row, in the same six-line frame as a single-row result.
  WriteReportFile(RealFiles(), dir.File("one.txt"), r, 2);
  lines = Lines(ReadFile(dir.File("one.txt")));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "q3");
}

// An empty result still creates or truncates the file, replacing the old content with nothing.
TEST(ReportFile, NoRowsGiveAnEmptyFile) {
  TempDir dir;
  TSearchResult r;
  std::ofstream(dir.File("r.txt")) << "old";
  WriteReportFile(RealFiles(), dir.File("r.txt"), r, -1);
  EXPECT_TRUE(std::filesystem::exists(dir.File("r.txt")));
  EXPECT_EQ(ReadFile(dir.File("r.txt")), "");
}

TEST(ReportFile, BadIndexAndUncreatableFileRaise) {
  TempDir dir;
  TSearchResult r;
  r.Add("q", "a", "", "");
  std::ofstream(dir.File("keep.txt")) << "keep";
  // Index 1 is past the single row; the call raises without truncating the existing file.
  EXPECT_THROW(WriteReportFile(RealFiles(), dir.File("keep.txt"), r, 1), Exception);
  EXPECT_EQ(ReadFile(dir.File("keep.txt")), "keep");
  // A path in a missing folder fails at creation with EFCreateError.
  EXPECT_THROW(WriteReportFile(RealFiles(), dir.File("no/such/dir.txt"), r, -1), EFCreateError);
}

TEST(ReportFile, AWriteFailureKeepsTheRowsBeforeItAndAnotherWriterIsKeptOut) {
  auto mem = std::make_shared<TMemoryFileSystem>();
  auto faulty = std::make_shared<TFaultFileSystem>(mem);
  TSearchResult r;
  r.Add("first q", "first a", "", "");
  r.Add("second q", "second a", "", "");
  // With writes failing after the first, the expectations pin that the first row's answer reached
  // the file, the second row's question did not, and the file is closed after the throw.
  faulty->FailWriteAfter(1);
  EXPECT_THROW(WriteReportFile(*faulty, "r.txt", r, -1), EWriteError);
  TMemoryFileSystem::TBytes bytes = mem->FileBytes("r.txt");
  std::string kept(bytes.begin(), bytes.end());
  EXPECT_NE(kept.find("first a"), std::string::npos);
  EXPECT_EQ(kept.find("second q"), std::string::npos);
  EXPECT_FALSE(mem->IsOpen("r.txt"));
  // While somebody has the file open the report cannot be created over it.
  auto holder = mem->OpenFile("r.txt", TFileMode::Open);
  // While holder keeps the file open, creating it fails rather than truncating it.
  EXPECT_THROW(WriteReportFile(*faulty, "r.txt", r, -1), EFCreateError);
}

TEST(SaveReport, DialogSpecAndCancel) {
  TempDir dir;
  const std::string appDir = dir.path().string() + "/";
  TSearchResult r;
  r.Add("q", "a", "", "");
  auto scripted = std::make_shared<TScriptedDialogs>();
  TScriptedDialogs& dialogs = *scripted;
  // The folder ends in a slash because the default file name is appended to it directly, giving
  // appDir + "report.txt".
  const TPrintPorts ports{nullptr, scripted, std::make_shared<TPosixFileSystem>(), appDir};
  std::ofstream(dir.File("existing.txt")) << "untouched";
  // A cancelled dialog leaves the chosen file untouched, while the recorded request still shows
  // the title, filter, default extension, default name and prompt options.
  dialogs.answer = false;
  dialogs.chosen = dir.File("existing.txt");
  SaveReport(r, -1, ports);
  EXPECT_EQ(ReadFile(dir.File("existing.txt")), "untouched");
  EXPECT_EQ(dialogs.seen.Title, "Save data to file");
  EXPECT_EQ(dialogs.seen.Filter, "Report files (*.txt)|*.txt");
  EXPECT_EQ(dialogs.seen.DefaultExt, ".txt");
  EXPECT_EQ(dialogs.seen.FileName, appDir + "report.txt");
  EXPECT_EQ(dialogs.seen.Options,
            unsigned(ofOverwritePrompt | ofCreatePrompt | ofNoReadOnlyReturn));

  dialogs.answer = true;
  // Confirmed with an empty name, nothing is written, not even the default report.txt.
  dialogs.chosen = "";
  SaveReport(r, -1, ports);  // an empty name: nothing
  EXPECT_FALSE(std::filesystem::exists(appDir + "report.txt"));

  dialogs.chosen = dir.File("existing.txt");
  SaveReport(r, 0, ports);
  EXPECT_EQ(Lines(ReadFile(dir.File("existing.txt"))).size(), 6u);
}

// CR LF, a lone CR and a lone LF each end a line, and a final break adds no empty line. "\n\r"
// counts as two breaks, so "a\n\r" gives a and an empty line.
TEST(SplitReportLines, EveryKindOfBreak) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitReportLines(""), V{});
  EXPECT_EQ(SplitReportLines("a"), V{"a"});
  EXPECT_EQ(SplitReportLines("a\r\n"), V{"a"});
  EXPECT_EQ(SplitReportLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitReportLines("a\n\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitReportLines("\r\n"), V{""});
  EXPECT_EQ(SplitReportLines("a\n\r"), (V{"a", ""}));
}

// The printer title is built from the launcher's agent profile, so one is installed here and
// released after printing, so that later tests start without it.
TEST(PrintReport, OneRowInOrderWithItsFonts) {
  auto profile = std::make_shared<TAgentConfig>();
  profile->SetName("Owl");
  profile->SetSpeciality("Night");
  GetLauncherConfig()->SetAgentConfig(profile);
  TSearchResult r;
  r.Add("Why?", "First <i>line</i>\r\n\r\nthird", "", "");
  TRecordingPrinter printer;
  PrintReport(r, -1, printer);
  ReleaseLauncherConfig();
  EXPECT_EQ(printer.title, "Agent Name: Owl -  Specialty: Night");
  auto texts = printer.Texts();
  ASSERT_EQ(texts.size(), 7u);  // four body lines, an empty one skipped, title, page
  EXPECT_EQ(texts[0].text, "QUESTION: ");
  EXPECT_TRUE(texts[0].font.Bold);
  EXPECT_EQ(texts[0].font.Name, "Verdana");
  EXPECT_EQ(texts[0].font.Size, 8);
  EXPECT_EQ(texts[1].text, "Why?");
  EXPECT_FALSE(texts[1].font.Bold);
  EXPECT_EQ(texts[2].text, "ANSWER: ");
  EXPECT_EQ(texts[3].text, "First <i>line</i>");
  EXPECT_EQ(texts[4].text, "third");
  // The empty answer line is not drawn but still advances y by one line height (20 here), so
  // "third" sits 40 below the first answer line.
  EXPECT_EQ(texts[4].y, texts[3].y + 40);  // the blank line between
  EXPECT_EQ(texts[4].x, texts[3].x);
  EXPECT_EQ(texts[5].text.rfind("Agent Name: Owl -  Specialty: Night - ", 0), 0u);
  EXPECT_TRUE(texts[5].font.Italic);
  EXPECT_EQ(texts[5].font.Size, 6);
  int lines = 0;
  for (auto& o : printer.ops) lines += o.kind == "line";
  EXPECT_EQ(lines, 2);
}

TEST(PrintReport, WithoutAProfileTheHeaderNamesNobody) {
  // Released before as well as after, so no profile left by an earlier test reaches this one.
  ReleaseLauncherConfig();
  TSearchResult r;
  TRecordingPrinter printer;
  PrintReport(r, -1, printer);
  EXPECT_EQ(printer.title, "Agent Name:  -  Specialty: ");
  ReleaseLauncherConfig();
}
