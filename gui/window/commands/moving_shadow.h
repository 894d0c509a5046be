// Command 109 of the main window: the moving Moon shadow.
#pragma once

namespace views {
class MoonShadowWindow;
}

namespace app {

class EclipseWindow;

// The main window's moving-shadow window; none while it is not open.
views::MoonShadowWindow* MovingShadowWindow(EclipseWindow& w);

}  // namespace app
