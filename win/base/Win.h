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

#endif  // BRIVOLAN_WIN_BASE_WIN_H_
