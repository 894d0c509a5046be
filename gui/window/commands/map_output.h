// The map of the main window on a printer page (command 119).
#pragma once

namespace platform {
class Canvas;
}

namespace app {

class MapOutputHost;

// One page: the map drawn anew with the page as its drawing rectangle; in
// view mode 3 the picture of several eclipses copied from its own size (not
// the screen's), scaled with its proportions kept and centred, without the
// marks the screen shows. The window's projection and what its mouse
// handling uses stay as they are for the screen.
void PrintMap(MapOutputHost& w, platform::Canvas& page);

}  // namespace app
