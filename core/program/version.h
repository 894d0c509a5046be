#pragma once
// The program's version, as the about box and the exported files name it.

namespace app {

inline constexpr char kProgramName[] = "Selnara";
inline constexpr char kProgramVersion[] = "3.6";

}  // namespace app
