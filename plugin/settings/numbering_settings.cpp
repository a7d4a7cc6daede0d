#include "settings/numbering_settings.h"
