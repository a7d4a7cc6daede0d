#pragma once
#include "settings/upward.h"
#include "win/ui/scripted/script.h"
