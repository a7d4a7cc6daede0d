#pragma once
#include "dialogs/page.h"
#include <hb.h>
