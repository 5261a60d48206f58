#ifndef BRIVOLAN_WIN_BASE_PRINTERHANDLE_H_
#define BRIVOLAN_WIN_BASE_PRINTERHANDLE_H_

#include "win/base/Handle.h"
#include "win/base/Win.h"

// Apart from Handle.h: the spooler's header renames common names (GetForm to GetFormA).
#include <winspool.h>

namespace handle_detail {
inline void ClosePrinterHandle(HANDLE h) { ::ClosePrinter(h); }
}  // namespace handle_detail

// OpenPrinter's handle.
using TPrinterHandle =
    TUniqueHandle<handle_detail::NullTraits<HANDLE, handle_detail::ClosePrinterHandle>>;

#endif  // BRIVOLAN_WIN_BASE_PRINTERHANDLE_H_
