#pragma once

// Symbols of the platform library that its users may call. The library is built with
// hidden visibility, so everything without this mark stays private to it.
#define QMWIN_API __attribute__((visibility("default")))
