// Process-wide state of the application shell, read by every window.
#pragma once

namespace tolvane {

// The routine name of general diagnostic entries.
inline constexpr const char* AppName = "Tolvane";
// The application title.
inline constexpr const char* kAppTitle = "Tolvane for ZOviviv/ZOZ/Zaduvav";

// Every window stores its layout settings on close only while this is true;
// "Reset Display Defaults" clears it.
extern bool SaveDisplaySettings;
// "MDIMainUI"/"StsPanel": the switcher status window is shown with audit windows.
extern bool StsPanelVisible;

}  // namespace tolvane
