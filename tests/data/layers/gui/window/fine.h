#pragma once
#include "gui/dialogs/some_dialog.h"
