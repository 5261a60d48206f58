/*
 * Prints to the printer that is the system default when BeginDoc runs, through a printer DC made
 * with the chosen orientation. BeginDoc opens the DC and starts the job and its first page, and
 * only then stores the DC and a canvas and sets printing_. EndDoc, NewPage, the page sizes and
 * Canvas throw unless that flag is set. Orientation may change only between documents, and system
 * failures are thrown as EPrinter with the system's error text appended.
 */
#include "win/print/GdiPrinter.h"

#include <utility>
#include <vector>

#include "win/base/PrinterHandle.h"
#include "win/base/WinUtils.h"
#include "win/print/Win32FileDialogs.h"

namespace {
const char kNoPrinter[] = "There is no default printer currently selected";
const char kNotPrinting[] = "Printer is not currently printing";

// The printer's default settings with the orientation applied; empty on failure, when
// the driver's defaults are used.
std::vector<BYTE> DeviceMode(const std::string& name, TPrinterOrientation orientation) {
  TPrinterHandle printer;
  if (!::OpenPrinterA(const_cast<char*>(name.c_str()), printer.Put(), nullptr)) return {};
  HANDLE h = printer.Get();
  // With no output buffer, the call returns the size the driver's settings need; anything below a
  // DEVMODEA means there are no usable settings.
  LONG size =
      ::DocumentPropertiesA(nullptr, h, const_cast<char*>(name.c_str()), nullptr, nullptr, 0);
  if (size < static_cast<LONG>(sizeof(DEVMODEA))) return {};
  std::vector<BYTE> buf(size);
  auto* dm = reinterpret_cast<DEVMODEA*>(buf.data());
  if (::DocumentPropertiesA(nullptr, h, const_cast<char*>(name.c_str()), dm, nullptr,
                            DM_OUT_BUFFER) != IDOK)
    return {};
  // Setting the field bit tells the driver that the orientation member is filled in.
  dm->dmFields |= DM_ORIENTATION;
  dm->dmOrientation =
      orientation == TPrinterOrientation::poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return buf;
}

EPrinter LastError(const char* what) {
  return EPrinter(std::string(what) + ": " + SystemErrorMessage(::GetLastError()));
}
}  // namespace

TGdiPrinter::~TGdiPrinter() {
  // An open document is aborted, and the canvas restores the context's objects before dc_ releases
  // it.
  if (printing_) ::AbortDoc(dc_.Get());
  canvas_.reset();
}

std::string TGdiPrinter::DefaultPrinterName() {
  DWORD size = 0;
  ::GetDefaultPrinterA(nullptr, &size);
  // The first call only reports the needed size, which includes the terminator; zero means there
  // is no default printer.
  if (size == 0) return {};
  std::vector<char> buf(size);
  if (!::GetDefaultPrinterA(buf.data(), &size)) return {};
  return buf.data();
}

void TGdiPrinter::SetOrientation(TPrinterOrientation orientation) {
  if (printing_) throw EPrinter("Printing in progress");
  orientation_ = orientation;
}

void TGdiPrinter::BeginDoc() {
  if (printing_) throw EPrinter("Printing in progress");
  std::string name = DefaultPrinterName();
  if (name.empty()) throw EPrinter(kNoPrinter);
  // An empty mode makes CreateDC use the driver's defaults, so a printer whose settings cannot be
  // read still prints in its default orientation.
  std::vector<BYTE> mode = DeviceMode(name, orientation_);
  TDCHandle dc(::CreateDCA("WINSPOOL", name.c_str(), nullptr,
                           mode.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(mode.data())));
  if (!dc) throw LastError("The printer cannot be opened");
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title_.c_str();
  if (::StartDocA(dc.Get(), &doc) <= 0) throw LastError("The print job cannot be started");
  // StartDoc has already succeeded here, so a refused first page aborts the job before throwing;
  // the local handle then frees the DC.
  if (::StartPage(dc.Get()) <= 0) {
    ::AbortDoc(dc.Get());
    throw LastError("The printer refused a page");
  }
  // Members change only after every step has succeeded, so any throw above leaves the printer
  // idle.
  dc_ = std::move(dc);
  canvas_ = std::make_unique<TGdiCanvas>(dc_.Get());
  printing_ = true;
}

void TGdiPrinter::CheckPrinting() const {
  if (!printing_) throw EPrinter(kNotPrinting);
}

void TGdiPrinter::EndDoc() {
  CheckPrinting();
  // The flag drops before the calls, so a failed end still leaves the printer idle and the
  // destructor will not abort a finished job.
  printing_ = false;
  bool pageEnded = ::EndPage(dc_.Get()) > 0;
  bool docEnded = ::EndDoc(dc_.Get()) > 0;
  // The canvas goes before the DC because its destructor selects the original objects back into
  // that DC.
  canvas_.reset();
  dc_.Reset();
  if (!pageEnded || !docEnded) throw LastError("The print job failed");
}

void TGdiPrinter::NewPage() {
  CheckPrinting();
  if (::EndPage(dc_.Get()) <= 0 || ::StartPage(dc_.Get()) <= 0)
    throw LastError("The printer refused a page");
  // StartPage may reset the context's selections, so the canvas selects its font and pen again.
  canvas_->Reselect();
}

int TGdiPrinter::PageWidth() {
  CheckPrinting();
  return ::GetDeviceCaps(dc_.Get(), HORZRES);
}

int TGdiPrinter::PageHeight() {
  CheckPrinting();
  return ::GetDeviceCaps(dc_.Get(), VERTRES);
}

IPrinterCanvas& TGdiPrinter::Canvas() {
  CheckPrinting();
  return *canvas_;
}

TPrintPorts Win32PrintPorts(std::shared_ptr<IFileSystem> files, const std::string& appDir) {
  return TPrintPorts{std::make_shared<TGdiPrinter>(), std::make_shared<TWin32FileDialogs>(),
                     std::move(files), appDir};
}
