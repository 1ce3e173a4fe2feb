#pragma once

namespace fw {

// A window that shows one document through its views. The widget layer implements it;
// the document layer only needs to tell frames apart and ask them to come forward or go.
class Frame {
public:
    virtual ~Frame() = default;
    virtual void ActivateFrame() = 0;
    // Refreshes the caption after the document's title changed.
    virtual void OnUpdateFrameTitle() {}
};

} // namespace fw
