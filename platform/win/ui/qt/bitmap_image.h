#pragma once

#include <QImage>

#include "win/ui/bitmap_resources.h"
#include "win/ui/qt/export.h"

// Loaded bitmaps as toolkit images (the icons of menus and buttons, pictures in dialogs).
namespace win::ui::qt {

// The picture as an opaque image; a null image for an empty picture.
QMWIN_QT_API QImage toQImage(const BitmapImage& picture);
// The picture of a loaded bitmap; a null image for a handle that is not one.
QMWIN_QT_API QImage toQImage(BitmapHandle bitmap);

}  // namespace win::ui::qt
