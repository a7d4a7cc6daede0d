#pragma once

// The plug-in's layers are namespaces of their own (quillmark::settings, quillmark::stamp, ...).
// Tests reach across all of them, so within the tests every layer's names are also names of
// quillmark; the plug-in itself never includes this.
namespace quillmark {
namespace resources {}
namespace settings {}
namespace compose {}
namespace host {}
namespace stamp {}
namespace dialogs {}
namespace app {}

using namespace resources;
using namespace settings;
using namespace compose;
using namespace host;
using namespace stamp;
using namespace dialogs;
using namespace app;
}  // namespace quillmark
