#pragma once

#include <string>

#include "platform/gfx/Plane.h"

class CTaviskSTGImageCache;

// The now-loading picture: one of "GameData/NowLoading/nl01.bmp", "nl02.bmp", ... chosen
// at random, drawn doubled in the bottom-right corner of the screen while the game loads.
// It stays until released, then the next use chooses again.

// -1 until counted, then the number of pictures found (counted once per run).
extern int NowLoadingPictureCount;
// The current picture, a plane of the image cache, or null.
extern CFastPlane* NowLoadingPicture;

// The file name of picture n (1..99).
std::string NowLoadingPictureName(int n);
// Counts on the first call, reading nl01, nl02, ... through the file layer until one
// cannot be read.
int CountNowLoadingPictures();

// The forms without a cache work on the main frame's.
CFastPlane* GetNowLoadingPicture();
CFastPlane* GetNowLoadingPicture(CTaviskSTGImageCache* cache);
void ReleaseNowLoadingPicture();
void ReleaseNowLoadingPicture(CTaviskSTGImageCache* cache);
// Clears the target with its fill colour unless the doubled picture covers it, then
// draws the picture doubled in the bottom-right corner. Nothing on skipped frames.
void DrawNowLoading(CFastPlane* target);
void DrawNowLoading(CFastPlane* target, CTaviskSTGImageCache* cache);
