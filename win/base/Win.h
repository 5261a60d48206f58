#ifndef BRIVOLAN_WIN_BASE_WIN_H_
#define BRIVOLAN_WIN_BASE_WIN_H_

// The one include of the Windows headers (precompiled for every Win32 file).
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

// Names the core declares as methods (IPrinterCanvas::TextOut, IState::GetObject,
// IFileTree::CopyFile) must mean the same in both trees; Win32 code calls the ANSI
// functions by their own names.
#undef CopyFile
#undef GetObject
#undef TextOut

#endif  // BRIVOLAN_WIN_BASE_WIN_H_
