#pragma once

// The installation program: one modal setup window over the distribution folder it was
// started in, with the real menu writer and registrars. The program ends when the window
// closes.
class CSetupApp {
public:
    // Needs a QApplication. Always false: there is no message loop of its own to run.
    bool InitInstance();
};
