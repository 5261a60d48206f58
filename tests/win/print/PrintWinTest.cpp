/*
 * Tests the Windows printing ports: TGdiPrinter with no default printer, TImagePrinter turning
 * PrintReport's output into PNG sheets with a count of ink pixels for each, the point sizes of
 * TGdiCanvas fonts, and cancelling the save dialog of TWin32FileDialogs. Reports are TSearchResult
 * rows printed by PrintReport(result, -1, printer).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/TempDir.h"
#include "core/base/Utils.h"
#include "core/print/ReportsUnit.h"
#include "core/profile/AgentConfig.h"
#include "core/profile/ILauncherConfig.h"
#include "core/store/SearchResult.h"
#include "win/base/Win.h"
#include "win/base/WinUtils.h"
#include "win/files/Win32FileSystem.h"
#include "win/print/GdiPrinter.h"
#include "win/print/ImagePrinter.h"
#include "win/print/Win32FileDialogs.h"

namespace {
std::string ArtifactDir() {
  const char* a = std::getenv("BRIVOLAN_ARTIFACTS");
  // BRIVOLAN_ARTIFACTS\print when the variable is set and not empty, else brivolan-print in the
  // temp folder; the folder is created when missing.
  std::filesystem::path dir = a && *a ? std::filesystem::path(a) / "print"
                                      : std::filesystem::temp_directory_path() / "brivolan-print";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void FillThreeRows(TSearchResult& r) {
  // The rows hold markup, a CRLF line break and an answer long enough to wrap.
  r.Add("What is the capital of France?", "Paris is the capital of <b>France</b>.", "", "");
  r.Add("How far is the moon?",
        "About 384,400 km on average.\r\nIt moves away by about 3.8 cm a year.", "", "");
  r.Add("Who wrote the report engine?",
        "An engineer who wanted every long answer to wrap neatly across the width of the "
        "page, so this answer is long enough to need at least two lines of Verdana.",
        "", "");
}
}  // namespace

TEST(GdiPrinter, NoDefaultPrinterIsAClearError) {
  // Runs only where no default printer is set.
  if (!TGdiPrinter::DefaultPrinterName().empty()) GTEST_SKIP() << "a printer is installed";
  TGdiPrinter printer;
  try {
    printer.BeginDoc();
    FAIL();
  } catch (const EPrinter& e) {
    EXPECT_STREQ(e.what(), "There is no default printer currently selected");
  }
  // EndDoc with no document begun also throws.
  EXPECT_THROW(printer.EndDoc(), EPrinter);
  // The program's printer, as the report gets it, fails the same way.
  TSearchResult r;
  FillThreeRows(r);
  EXPECT_THROW(
      PrintReport(r, -1, Win32PrintPorts(std::make_shared<TWin32FileSystem>(), GetAppDir())),
      EPrinter);
}

TEST(ImagePrinter, ThreeRowReportRendersToPng) {
  auto profile = std::make_shared<TAgentConfig>();
  profile->SetName("Scientist");
  profile->SetSpeciality("Math");
  // The title comes from the launcher's agent profile, so it is set before printing and released
  // afterwards; the title keeps two spaces after the dash.
  GetLauncherConfig()->SetAgentConfig(profile);
  TSearchResult r;
  FillThreeRows(r);
  TImagePrinter printer(std::make_shared<TWin32FileSystem>(), ArtifactDir() + "\\report");
  PrintReport(r, -1, printer);
  ReleaseLauncherConfig();
  EXPECT_EQ(printer.Title(), "Agent Name: Scientist -  Specialty: Math");
  ASSERT_EQ(printer.Files().size(), 1u);
  EXPECT_GT(printer.InkPixels()[0], 2000);  // text and four rules
  std::ifstream png(printer.Files()[0], std::ios::binary);
  char sig[8] = {};
  png.read(sig, 8);
  // A PNG file has "PNG" in bytes 1 to 3 of its signature.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(ImagePrinter, LongReportBreaksIntoSheets) {
  TSearchResult r;
  // Forty rows are more than one sheet holds; every sheet must carry ink.
  for (int i = 0; i < 40; ++i) r.Add("Question " + std::to_string(i), "Answer", "", "");
  TempDir dir;
  TImagePrinter printer(std::make_shared<TWin32FileSystem>(), dir.File("long"));
  PrintReport(r, -1, printer);
  EXPECT_GE(printer.Files().size(), 2u);
  for (int ink : printer.InkPixels()) EXPECT_GT(ink, 0);
}

TEST(GdiCanvas, FontsAreSizedInPoints) {
  TDCHandle dc(::CreateCompatibleDC(nullptr));
  TGdiCanvas small(dc.Get(), 96);
  TPrintFont f;
  f.Name = "Verdana";
  f.Size = 8;
  small.SetFont(f);
  int h8 = small.TextHeight("A");
  f.Size = 16;
  small.SetFont(f);
  int h16 = small.TextHeight("A");
  EXPECT_GT(h8, 5);
  // Doubling the point size must make the text more than 5 pixels taller.
  EXPECT_GT(h16, h8 + 5);
  EXPECT_GT(small.TextWidth("AAAA"), 3 * small.TextWidth("A"));
}

TEST(Win32FileDialogs, CancelLeavesTheNameAlone) {
  std::thread closer([] {
    for (int i = 0; i < 100; ++i) {
      // #32770 is the dialog window class; tries for about 5 s, 100 times every 50 ms, to find the
      // dialog by its title and cancel it.
      HWND w = ::FindWindowA("#32770", "Save data to file");
      if (w) {
        ::PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      ::Sleep(50);
    }
  });
  TSaveDialogRequest request;
  request.Title = "Save data to file";
  request.Filter = "Report files (*.txt)|*.txt";
  request.DefaultExt = ".txt";
  request.FileName = GetAppDir() + "report.txt";
  request.Options = ofOverwritePrompt | ofCreatePrompt | ofNoReadOnlyReturn;
  TWin32FileDialogs dialogs;
  bool ok = dialogs.ExecuteSave(request);
  closer.join();
  EXPECT_FALSE(ok);
  // A cancelled dialog leaves FileName as it was given.
  EXPECT_EQ(request.FileName, GetAppDir() + "report.txt");
}
