// User, machine, program folder, data folder and GUIDs.
#pragma once

#include <string>

namespace tolvane {

// The login name of the user running the program.
std::string UserName();
// The computer's host name.
std::string MachineName();
// A new random GUID in the 38-character upper-case form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string NewGuidString();
inline constexpr const char* kNullGuid = "{00000000-0000-0000-0000-000000000000}";

// The folder of the running program's own file (no trailing delimiter).
std::string ProgramFolder();
// The program's data folder (settings file, diagnostic log, templates):
// TOLVANE_HOME when set, else the program's own folder when writable, else
// ~/.config/Tolvane (created when missing).
std::string DataFolder();
// Which of those rules gave the data folder.
enum class DataFolderSource { Environment, ProgramFolder, UserConfig };
DataFolderSource CurrentDataFolderSource();
// The settings file's full path in the data folder.
std::string DefaultSettingsFileName();

// The program's version ("major.minor.release"), from the build.
std::string ProgramVersion();

}  // namespace tolvane
