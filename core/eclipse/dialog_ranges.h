#pragma once

// Ranges of the fields in which the eclipse dialogs take a computation's
// time step and Delta-T; the command line checks its options against them.

namespace eclipse {

// Time step of the visibility-zone computation, minutes.
inline constexpr double kMinStepMinutes = 0.029;
inline constexpr double kMaxStepMinutes = 3.0;
// Delta-T, seconds (either sign).
inline constexpr double kMaxDeltaTSeconds = 99999.0;

}  // namespace eclipse
