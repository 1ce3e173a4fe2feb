#pragma once

// "quendrix --self-check": starts the window system as the program does, shows a window,
// and prints where the program's parts come from, one "key=value" line each: platform (the
// window-system plug-in in use), qtcore (the Qt library file loaded), plugins (the plug-in
// folder) and dictionary (the spelling dictionary the program uses, without its ending).
// Checks an installation without a user. Returns 0 when the window showed.
int RunSelfCheck(int argc, char** argv);
