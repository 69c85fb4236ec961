#pragma once

// Pieces of play that the game installs before it plays (the play pieces, the ship's weapons
// and power-ups). Reaching one that is not installed is a fault of the program's set-up, not
// of play: the program ends at once with a message naming the piece, rather than playing on
// without it.
[[noreturn]] void EndForMissingPiece(const char* piece);

template <class T> T& RequiredPiece(T* installed, const char* piece) {
    if (!installed) EndForMissingPiece(piece);
    return *installed;
}
