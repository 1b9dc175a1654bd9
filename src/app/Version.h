// The program's version, as the Windows build carried it in its version resource.
#pragma once

inline constexpr const char* kProductName = "TamselCAD";
inline constexpr const char* kFileVersion = "1.4.0.0";
inline constexpr const char* kProductVersion = "1.4.0.0";
