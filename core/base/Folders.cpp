/*
 * Derives the program and data folders from the executable's path.
 */
#include "core/base/Folders.h"

#include "core/base/Utils.h"

TFolders ProgramFolders(std::string_view exePath) {
  TFolders folders;
  folders.AppDir = ExtractFilePath(exePath);
  folders.DataDir = folders.AppDir + "data\\";
  return folders;
}
