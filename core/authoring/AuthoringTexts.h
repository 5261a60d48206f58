/*
 * User-visible texts of the properties window and the new-agent wizard, kept as constant char
 * arrays so callers can pass them as const char* or build strings from them. A "%s" in a text is
 * filled by StringReplaceAll, which replaces every occurrence.
 */
#ifndef BRIVOLAN_CORE_AUTHORING_AUTHORINGTEXTS_H_
#define BRIVOLAN_CORE_AUTHORING_AUTHORINGTEXTS_H_

// Texts of the properties window and the new-agent wizard, as the user sees them.
namespace authoring_text {
inline constexpr char kEnterAgentName[] = "Please enter Agent Name field";
inline constexpr char kAssignAnimations[] = "Please assign all animation matching";
inline constexpr char kSpeechSample[] = "Speech engine sample text";
inline constexpr char kLoadAppearance[] = "Load agent appearance";
// The description and the file pattern, separated by '|', are passed as the Filter of the
// open-file request.
inline constexpr char kAppearanceFilter[] = "MS Agent files (*.acs)|*.acs";
// Includes the dot: it is appended to the extension-less names in the character lists to rebuild a
// file name.
inline constexpr char kCharacterExt[] = ".acs";
// %s: the path.
inline constexpr char kFileMissing[] = "File \"%s\" does not exists";
inline constexpr char kCopyIntoItself[] = "It is impossible to copy the file into itself";
inline constexpr char kCouldNotCopy[] = "Couldn't copy file \"%s\"";
// Filled with the copied file's name, not its path, and without quotes.
inline constexpr char kCopied[] = "File %s is successfully copied";
inline constexpr char kNotACharacter[] =
    "File \"%s\" is not an agent appearance: only character files (*.acs) can be copied";
inline constexpr char kNameOutsideCodePage[] =
    "The name of file \"%s\" has letters an agent's profile cannot keep: rename it and try again";
inline constexpr char kReplaceCharacter[] =
    "An agent appearance named %s already exists. Replace it?";
inline constexpr char kAddEngine[] = "Add new search engine";
inline constexpr char kEditEngine[] = "Edit search engine";
inline constexpr char kDeleteEngine[] = "Delete selected search engine?";
inline constexpr char kImportBrainTitle[] = "Import brain from file";
inline constexpr char kBrainFilter[] = "Agent brains files (*.brn)|*.brn";
// Has no dot because it is used as the request's DefaultExt, unlike kCharacterExt.
inline constexpr char kBrainExt[] = "brn";
// Has no "%s": Next appends the quoted path to it.
inline constexpr char kImportMissing[] = "Couln't open brain file for import";
inline constexpr char kCreated[] = "New agent successfully created.";
inline constexpr char kNextCaption[] = "&Next >";
inline constexpr char kCreateCaption[] = "Create";
}  // namespace authoring_text

#endif  // BRIVOLAN_CORE_AUTHORING_AUTHORINGTEXTS_H_
