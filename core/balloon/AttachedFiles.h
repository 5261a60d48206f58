#ifndef BRIVOLAN_CORE_BALLOON_ATTACHEDFILES_H_
#define BRIVOLAN_CORE_BALLOON_ATTACHEDFILES_H_

#include <string>
#include <string_view>
#include <vector>

// The paths of an attached-files text, read as comma text: items separated by commas,
// a quoted item may hold blanks and commas ("" inside stands for one quote), an
// unquoted one ends at the first blank, control character or comma. Empty text gives no
// item; two commas in a row give an empty item, and so does a comma at the very end.
// A quote without its closing quote takes the rest of the text.
std::vector<std::string> ParseAttachedFiles(std::string_view links);

#endif  // BRIVOLAN_CORE_BALLOON_ATTACHEDFILES_H_
