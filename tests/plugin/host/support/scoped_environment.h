#pragma once

#include "support/scoped_environment.h"

namespace quillmark::testing {

using testsupport::ScopedEnvironment;

}  // namespace quillmark::testing
