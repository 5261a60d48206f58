/*
 * Tests the helpers that list and copy character files into the data folder. CharacterNames lists
 * the .acs files without their extension. CopyCharacterIntoDataFolder asks for a file through the
 * dialogs port, checks it, may ask before replacing, then copies it. It returns the copied file
 * name, or nothing when any step stops.
 */
#include "AuthoringFixture.h"
#include "core/authoring/CharacterFiles.h"

namespace {

class CharacterCopy : public AuthoringTest {};

TEST_F(CharacterCopy, ListsCharacterFilesWithoutExtension) {
  // agent.dic sits in the same folder but is not listed.
  EXPECT_EQ(CharacterNames(*files, DataDir), (std::vector<std::string>{"Scientist", "Quillfern"}));
  EXPECT_EQ(WithoutExtension("My.Robot.acs"), "My.Robot");
  EXPECT_EQ(WithoutExtension("C:\\a.b\\Robot"), "C:\\a.b\\Robot");
}

TEST_F(CharacterCopy, ChecksBeforeCopying) {
  struct Case {
    const char* chosen;    // empty: the dialog is cancelled
    bool exists, replace;  // the chosen file exists; the answer to "Replace?"
    bool failCopy;
    const char* box;  // the box shown, empty for none
    bool copied;
  };
  const Case cases[] = {
      {"", true, false, false, "", false},
      {"D:\\chars\\Gone.acs", false, false, false,
       "error: File \"D:\\chars\\Gone.acs\" does not exists", false},
      // A dictionary, brain or settings file never replaces the program's own.
      {"D:\\chars\\agent.dic", true, false, false,
       "error: File \"D:\\chars\\agent.dic\" is not an agent appearance: only character "
       "files (*.acs) can be copied",
       false},
      {"D:\\chars\\{0A}.db", true, false, false,
       "error: File \"D:\\chars\\{0A}.db\" is not an agent appearance: only character "
       "files (*.acs) can be copied",
       false},
      // The data folder's own file by another case (it exists: it is Scientist.acs).
      {"c:\\agent\\DATA\\scientist.ACS", false, false, false,
       "error: It is impossible to copy the file into itself", false},
      {"D:\\chars\\Scientist.acs", true, false, false,
       "confirm: An agent appearance named Scientist.acs already exists. Replace it?", false},
      {"D:\\chars\\Scientist.acs", true, true, false,
       "confirm: An agent appearance named Scientist.acs already exists. Replace it?", true},
      {"D:\\chars\\Robot.acs", true, false, true,
       "error: Couldn't copy file \"D:\\chars\\Robot.acs\"", false},
      {"D:\\chars\\Robot.acs", true, false, false, "", true},
  };
  for (const Case& c : cases) {
    // Rerunning SetUp rewrites the fixture's files, so Scientist.acs reads "ACS" again after a row
    // that replaced it; the chosen file is put only when the row says it exists.
    SetUp();
    dialogs->Log.clear();
    if (c.exists && *c.chosen) files->PutFile(c.chosen, "NEW");
    // BeforeChange throws on the next write, so the copy fails only after every check has passed,
    // and the box names the source file.
    if (c.failCopy)
      files->BeforeChange = [] {
        throw EWriteError("Stream write error: There is not enough space on the disk");
      };
    else
      files->BeforeChange = nullptr;
    // Each row gets one open answer and one confirm answer, replacing whatever an earlier row left
    // unused.
    dialogs->OpenAnswers = {c.chosen};
    dialogs->ConfirmAnswers = {c.replace};
    auto result = CopyCharacterIntoDataFolder(Ports());
    EXPECT_EQ(result.has_value(), c.copied) << c.chosen;
    // Only the first box is compared: checks come first, then the question, then the copy, so the
    // first box shows where the row stopped.
    if (*c.box == 0)
      EXPECT_TRUE(dialogs->Log.empty()) << c.chosen;
    else
      EXPECT_EQ(dialogs->Log.front(), c.box);
    if (c.copied) {
      EXPECT_EQ(*result, ExtractFileName(c.chosen));
      EXPECT_EQ(files->FileText(DataDir + *result), "NEW");
    } else {
      // On any refusal or failure the data folder's own files keep their contents.
      EXPECT_EQ(files->FileText(DataDir + "Scientist.acs"), "ACS") << c.chosen;
      EXPECT_EQ(files->FileText(DataDir + "agent.dic"), "DIC");
    }
  }
  // The first request comes from the cancelled first row; the dialog starts in the program folder,
  // not the data folder.
  const TOpenFileRequest& r = dialogs->OpenRequests.front();
  EXPECT_EQ(r.Title, "Load agent appearance");
  EXPECT_EQ(r.Filter, "MS Agent files (*.acs)|*.acs");
  EXPECT_EQ(r.InitialDir, "C:\\Agent\\");
  EXPECT_TRUE(r.CreatePrompt);
  EXPECT_TRUE(r.NoReadOnly);
}

}  // namespace
