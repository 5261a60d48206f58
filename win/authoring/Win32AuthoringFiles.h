/*
 * Declares the Win32 side of the authoring file port: listing character files, checking whether a
 * file exists, copying and deleting.
 */
#ifndef BRIVOLAN_WIN_AUTHORING_WIN32AUTHORINGFILES_H_
#define BRIVOLAN_WIN_AUTHORING_WIN32AUTHORINGFILES_H_

#include "core/authoring/AuthoringPorts.h"

class TWin32AuthoringFiles : public IAuthoringFiles {
public:
  std::vector<std::string> FindCharacterFiles(const std::string& folder) override;
  bool FileExists(const std::string& path) override;
  bool CopyFile(const std::string& from, const std::string& to) override;
  bool DeleteFile(const std::string& path) override;
};

#endif  // BRIVOLAN_WIN_AUTHORING_WIN32AUTHORINGFILES_H_
