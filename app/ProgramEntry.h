#pragma once

// The program's entry: the version numbers, the single-instance guard, the screen-mode dialog,
// then the main window and the game. The program takes no command-line options and always
// returns 0.
int WinMain();

// What the entry does once the screen mode is chosen: seeds the effects generator, builds the
// cosine table and runs the main window with the game until it ends. The frame runner starts
// the game here, past the dialog and the single-instance guard.
void StartGame();

// The first three numbers of the program's version text ("1, 0, 0, 0" gives 1, 0, 0); 0, 0, 0
// when the program carries no version. The title picture draws them.
void GetVersionNumbers(int& first, int& second, int& third);

// Reads "integer, character, integer, character, integer, character" from the text into the
// three numbers (blanks skipped); a failure leaves all three 0.
void ParseVersionText(const char* text, int& first, int& second, int& third);

// The three numbers as read by WinMain.
extern int VersionFirst;
extern int VersionSecond;
extern int VersionThird;
