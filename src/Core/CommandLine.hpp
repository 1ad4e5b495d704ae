#pragma once
// The program's command line: one text with "stage=", "scene=", "filter=" and "console=true".

// Each value runs from its key to the next ";" or the end of the text and is cut to 15
// characters. The stage goes to commandLineFolder, the scene to commandLineScene, the filter's
// decimal value to SceneInfo.filter; "console=true" sets engineCore.console (the log then goes to
// standard output). Both texts and the filter are cleared first. A null text clears them only.
void ParseCommandLine(const char *text);

// Joins the program arguments after the first with single spaces into one command-line text,
// cut to fit size bytes.
void JoinProgramArguments(int argc, char **argv, char *text, int size);
