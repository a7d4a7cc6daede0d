#pragma once

// Symbols of the Qt presentation library that its users may call. Like the platform library it
// is built with hidden visibility, so everything without this mark stays private to it.
#define QMWIN_QT_API __attribute__((visibility("default")))
