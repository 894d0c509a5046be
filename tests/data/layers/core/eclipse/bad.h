#pragma once
#include "core/astro/calendar.h"
#include "gui/window/eclipse_window.h"
