#pragma once

#include "setup/componentregistrar.h"

namespace qx::setup {

// The shared runtime needs no registration on this system: the installed program finds it
// through its run path and "qt.conf". What is left to check is that the library is in the
// system folder, as a regular file.
class RuntimeRegistrar : public ComponentRegistrar {
public:
    bool registerComponent(const QString& path) override;
};

} // namespace qx::setup
