#include "platform/canvas.h"
#include "gui/dialogs/some_dialog.h"
