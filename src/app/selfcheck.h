#pragma once

// "quendrix --self-check [dictionary]": loads what the program loads and prints where it came
// from, one "key=value" line each: platform (the window-system plug-in in use), qtcore (the
// Qt library file loaded), plugins (the plug-in folder) and dictionary (the spelling
// dictionary, without its ending). It starts the window system and shows a window, loads
// every plug-in of the folders the program uses, prints a page to a PDF file and checks
// words with the dictionary: the one given (a Hunspell pair without its ending), else the
// one the program uses. Checks an installation without a user. Returns 0 when all of it
// worked; otherwise 1, after one "failed: ..." line on standard error naming the file or
// plug-in that failed.
int RunSelfCheck(int argc, char** argv);
