// Progress and error notifications of the file classes; windows connect them
// to the main window's progress display, the command-line tool to stderr.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvane {

using ProgressBeginEvent =
    std::function<void(const void* Sender, int Percent, bool Saving, const std::string& Name)>;
using ProgressEvent = std::function<void(const void* Sender, int Percent)>;
using ProgressEndEvent = std::function<void(const void* Sender, int Percent, bool Success)>;
using LoadSaveErrorEvent =
    std::function<void(const void* Sender, const std::vector<std::string>& aList)>;

}  // namespace tolvane
