#pragma once

#include <QString>

namespace qx::setup {

// Registers one installed component so the program can use it. Loads and runs no code
// from the component.
class ComponentRegistrar {
public:
    virtual ~ComponentRegistrar() = default;
    // False when the component at path is not fit to use or cannot be recorded.
    virtual bool registerComponent(const QString& path) = 0;
};

} // namespace qx::setup
