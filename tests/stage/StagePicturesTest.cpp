/*
 * Checks the picture side of stage scripts: defining pictures, changing their properties, placing
 * them in measures and switching backgrounds. Each test feeds script lines to a stage whose folder
 * holds four small bitmaps, then reads the scenery records that were placed. Lines act in order,
 * so a command sees just the pictures defined above it, and a record keeps what its picture was
 * when the lane line was read. A record's anim number leads on to the frames in the animation
 * table and to the flash planes. Patterns that nest or name themselves must end without stopping
 * the rest of the script.
 */
#include <gtest/gtest.h>

#include "StageFilesTest.h"
#include "platform/gfx/Plane.h"

namespace {

using Records = std::vector<StageSceneryRecord>;

// The bitmaps are written before a script is read, because pictures load while their lines are
// parsed. Rock is 32 rows high and tree 48, which lets tests tell by height which picture a frame
// came from.
struct PictureStage : StageWithFiles {
    PictureStage() {
        folder.Write("rock.bmp", SolidBmp(64, 32, 0x806040));
        folder.Write("tree.bmp", SolidBmp(32, 48, 0x208020));
        folder.Write("wide.bmp", SolidBmp(800, 100, 0x102030));
        folder.Write("small.bmp", SolidBmp(40, 20, 0xFFFFFF));
    }
    int FrameCount(int anim) const { return anime.FrameCount(anim); }
    // Uses at(), so a measure or record that was not placed throws and fails the test instead of
    // reading past the end.
    const StageSceneryRecord& Placed(int measure, std::size_t i = 0) const { return stage.MeasureScenery.at(measure).at(i); }
};

TEST(StagePictures, PictureCodesHaveOneOrTwoCharacters) {
    // A code is one upper-cased character, or first * 256 + second if another follows directly.
    // The comma in "#PICA,#PICB" is therefore read as a second character. A blank ends the code,
    // and so does the byte 0x82. A line without a code gives -1.
    const struct {
        const char* text;
        int code;
        const char* rest;
    } cases[] = {{"#PICA rock.bmp", 'A', "rock.bmp"}, {"#PICa", 'A', ""}, {"#PICA,#PICB", 'A' * 256 + ',', "#PICB"},
                 {"#PICab x", 'A' * 256 + 'B', "x"}, {"#PIC", -1, "#PIC"}, {"#PIX A", -1, "#PIX A"},
                 {"#PICA\x82\xa0", 'A', "\x82\xa0"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string unchanged = c.text;
        // The second argument decides whether the code is cut from the text. Passing false must
        // leave the string alone, so that a caller can look first and take later.
        EXPECT_EQ(CTaviskSTGStage::ParsePicCode(unchanged, false), c.code) << c.text;
        EXPECT_EQ(unchanged, c.text);
        EXPECT_EQ(CTaviskSTGStage::ParsePicCode(text, true), c.code) << c.text;
        // For lines without a code only the return value is checked in cutting mode, not what
        // happens to the text.
        if (c.code > 0) {
            EXPECT_EQ(text, c.rest) << c.text;
        }
    }
}

TEST(StagePictures, ImageFormCutsOneFrameFromItsFile) {
    // The numbers are x, y, width and height; those left out come from the picture. "16,0,32"
    // gives right = 16 + 32 = 48 and bottom = 0 + 32. In "8,x,16,8" the read fails at 'x' and so
    // do the later ones, which leaves y 0 and the full 64 by 32: right = 8 + 64 = 72. At the
    // limits each number is cut first and added afterwards, so 65536 + 9 = 65545.
    const struct {
        const char* line;
        RECT rect;
    } cases[] = {{"#PICA rock.bmp", {0, 0, 64, 32}},
                 {"#PICA rock.bmp,16,0,32", {16, 0, 48, 32}},
                 {"#PICA rock.bmp , 8/4/16/8", {8, 4, 24, 12}},
                 {"#PICA rock.bmp,8,x,16,8", {8, 0, 72, 32}},
                 // Far past the picture the numbers stop at 65536 pixels either way.
                 {"#PICA rock.bmp,2147483647,-2147483648,9,-1", {65536, -65536, 65545, -65537}},
                 {"#PICA rock.bmp,-2147483648,0,2147483647,2147483647", {-65536, 0, 0, 65536}}};
    for (const auto& c : cases) {
        PictureStage t;
        t.Read({c.line, "#001a1:A"});
        const StageSceneryRecord& a = t.Placed(1);
        ASSERT_GE(a.anim, 0) << c.line;
        ASSERT_EQ(t.FrameCount(a.anim), 1) << c.line;
        const RECT rect = t.anime.GetFrameRect(a.anim, 0);
        EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom),
                  std::tie(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom))
            << c.line;
        // The plane is still the whole picture; cutting a frame changes just the rectangle that
        // goes with it.
        EXPECT_EQ(t.anime.GetFramePlane(a.anim, 0)->Width(), 64);
    }
}

TEST(StagePictures, ListFormSharesOneSecondBetweenItsFrames) {
    PictureStage t;
    // X names a file that isn't there and Q is not defined at all, so neither gives N a frame. L
    // and M mix separators with and without blanks.
    t.Read({"#PICA rock.bmp", "#PICB tree.bmp", "#PICC rock.bmp", "#PICX missing.bmp", "#PICL #PICA,#PICB, #PICC",
            "#PICM #PICA,#PICB,#PICC,#PICA,#PICB,#PICC,#PICA", "#PICN #PICX,#PICQ", "#001a1:LMN"});
    const StageSceneryRecord& l = t.Placed(1, 0);
    const StageSceneryRecord& m = t.Placed(1, 1);
    const StageSceneryRecord& n = t.Placed(1, 2);
    ASSERT_EQ(t.FrameCount(l.anim), 3);
    EXPECT_EQ(t.FrameCount(m.anim), 7);
    EXPECT_EQ(t.FrameCount(n.anim), 0); // placed all the same, showing nothing
    // N stands in the third cell, 2 * 64 = 128, so a picture without frames still takes up its
    // cell.
    EXPECT_EQ(n.x, 128);
    // Frames are the first frames of the named pictures.
    EXPECT_EQ(t.anime.GetFramePlane(l.anim, 1)->Height(), 48);
    // Three frames of 20 updates each, seven of 8.
    const std::pair<int, int> shown[] = {{0, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}};
    // Update counts on both sides of a change. 60 / 7 is cut to 8, so M moves on at update 8 and
    // shows frame 2 from 16 on; L changes at update 20.
    const int after[] = {1, 7, 8, 19, 20};
    for (int i = 0, updates = 0; i < 5; ++i) {
        while (updates < after[i]) t.anime.Update(), ++updates;
        EXPECT_EQ(std::make_pair(t.anime.CurrentFrame(l.anim), t.anime.CurrentFrame(m.anim)), shown[i]) << updates;
    }
}

TEST(StagePictures, EnemyPicturesSpawnTheirEnemy) {
    PictureStage t;
    // "#TOUCH" names E as well, yet its hit shape stays 0 below: an enemy cell has no picture of
    // its own to touch.
    t.Read({"#BOSS 3a", "#PICE #ENEMY3A", "#PICF #ENEMYx", "#PICG #ENEMY", "#PICH #ENEMY00", "#TOUCH 2 #PICE",
            "#001a1:EFGH"});
    const Records& placed = t.stage.MeasureScenery.at(1);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].anim, -1);
    // The two characters after "#ENEMY" are packed into the code word, with the letter
    // lower-cased, so "3A" is stored as '3' and 'a' above a low byte of 1.
    EXPECT_EQ(placed[0].codeWord, ('3' << 16 | 'a' << 8 | 1));
    EXPECT_EQ(placed[0].hitShape, 0);
    EXPECT_EQ(placed[0].boss, 0);
    // Cells too short or empty spawn nothing, whatever the cell before them named.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(placed[i].codeWord, 0) << i;
}

TEST(StagePictures, PictureCommandsChangeOnlyPicturesDefinedAbove) {
    PictureStage t;
    // Names that are undefined or no picture at all, such as "#PICZ" and "junk", are passed over
    // without ending the list. The shape 9 for C is out of range and leaves its 0.
    t.Read({"#CRUSH #PICA", "#PICA rock.bmp", "#PICB tree.bmp", "#PICC rock.bmp", "#PICD rock.bmp",
            "#PICE #ENEMY12", "#TOUCH 3 #PICA,#PICB,#PICE,#PICZ,junk", "#TOUCH 9 #PICC", "#BONUS #PICB",
            "#CRUSH #PICC,#PICE", "#NOTRANCE #PICA", "#ADDBLT #PICD,#PICE", "#001a1:ABCDE"});
    const Records& p = t.stage.MeasureScenery.at(1);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].codeWord, 0); // "#CRUSH" came before its "#PIC"
    EXPECT_EQ(p[0].hitShape, 3);
    EXPECT_EQ(p[0].blend, 1);
    EXPECT_EQ(p[1].hitShape, 3);
    EXPECT_EQ(p[1].codeWord, BonusPieceCodeWord);
    EXPECT_EQ(p[2].hitShape, 0);
    EXPECT_EQ(p[2].codeWord, CrushPieceCodeWord);
    EXPECT_EQ(p[3].blend, 3);
    EXPECT_EQ(p[4].hitShape, 0);
    // "#CRUSH" replaces the enemy code word E had from "#ENEMY12", so the cell becomes a piece and
    // no longer spawns that enemy.
    EXPECT_EQ(p[4].codeWord, CrushPieceCodeWord);
    EXPECT_EQ(p[4].blend, 3);
    // Pieces get a keyed copy and a flash copy of their first frame.
    ASSERT_EQ(t.stage.FlashPlaneSets.size(), 2u);
    const FlashPlaneSet& crush = t.stage.FlashPlaneSets.at(p[2].anim);
    ASSERT_TRUE(crush.planes[0] && crush.planes[1]);
    EXPECT_EQ(crush.planes[0]->Width(), 64);
    EXPECT_EQ(crush.planes[0]->Height(), 32);
    EXPECT_TRUE(crush.planes[0]->HasKey());
}

TEST(StagePictures, APieceWithoutAPictureBuildsNoFlashFrames) {
    PictureStage t;
    t.Read({"#PICA missing.bmp", "#PICL #PICA", "#CRUSH #PICA,#PICL", "#001a1:AL"});
    // Being a piece and having flash planes are separate things: the code word is set even if
    // there is no picture to build planes from. That holds for a list whose only entry is missing
    // as well.
    EXPECT_EQ(t.Placed(1, 0).codeWord, CrushPieceCodeWord);
    EXPECT_EQ(t.Placed(1, 1).codeWord, CrushPieceCodeWord);
    EXPECT_TRUE(t.stage.FlashPlaneSets.empty());
}

TEST(StagePictures, APieceFramePastItsPictureCopiesOnlyThePictureInside) {
    // The frame's rectangle comes from the script; the copies never grow past the picture.
    const struct {
        const char* line;
        int width, height; // of both flash frames; 0 builds none
    } cases[] = {{"#PICA rock.bmp,32,16,4000,4000", 32, 16},
                 {"#PICA rock.bmp,-8,-8,24,24", 16, 16},
                 {"#PICA rock.bmp,100,100,10,10", 0, 0}};
    for (const auto& c : cases) {
        PictureStage t;
        t.Read({c.line, "#CRUSH #PICA", "#001a1:A"});
        // The sets are keyed by the animation number, the same one the placed record carries.
        const auto set = t.stage.FlashPlaneSets.find(t.Placed(1).anim);
        if (c.width == 0) {
            EXPECT_EQ(set, t.stage.FlashPlaneSets.end()) << c.line;
            continue;
        }
        ASSERT_NE(set, t.stage.FlashPlaneSets.end()) << c.line;
        for (int slot = 0; slot < 2; ++slot) {
            ASSERT_NE(set->second.planes[slot], nullptr) << c.line;
            EXPECT_EQ(std::make_pair(set->second.planes[slot]->Width(), set->second.planes[slot]->Height()),
                      std::make_pair(c.width, c.height))
                << c.line << " slot " << slot;
        }
    }
}

TEST(StagePictures, ALaterDefinitionReplacesTheTemplate) {
    PictureStage t;
    // The second "#PICA" starts from a fresh template, so neither the piece code word nor the hit
    // shape of the first one carries over.
    t.Read({"#PICA rock.bmp", "#CRUSH #PICA", "#TOUCH 2 #PICA", "#PICA tree.bmp", "#001a1:A"});
    const StageSceneryRecord& a = t.Placed(1);
    EXPECT_EQ(a.codeWord, 0);
    EXPECT_EQ(a.hitShape, 0);
    EXPECT_EQ(t.anime.GetFramePlane(a.anim, 0)->Height(), 48);
}

TEST(StagePictures, ScenerylanesPlacePicturesOnTheGrid) {
    PictureStage t;
    // The letter after the measure number picks the lane, a to d for 0 to 3, and the digit is the
    // row: row 3 lies at (3 - 1) * 64 = 128. A dot leaves a cell empty and a comma moves on to the
    // next measure, so B lands in measure 5. After "#PICSIZE 32" cells are 32 wide, which puts b
    // at x 32.
    t.Read({"#004b3:A.A,B", "#PICA rock.bmp", "#PICB tree.bmp", "#004b3:A.A,B", "#PICSIZE 32", "#006d0:.b"});
    const Records& four = t.stage.MeasureScenery.at(4);
    ASSERT_EQ(four.size(), 2u); // the line above the definitions placed nothing
    EXPECT_EQ(std::tie(four[0].lane, four[0].x, four[0].y), std::make_tuple(1, 0, 128));
    EXPECT_EQ(std::tie(four[1].lane, four[1].x, four[1].y), std::make_tuple(1, 128, 128));
    const Records& five = t.stage.MeasureScenery.at(5);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(std::tie(five[0].x, five[0].y), std::make_tuple(0, 128));
    EXPECT_NE(five[0].anim, four[0].anim);
    const Records& six = t.stage.MeasureScenery.at(6);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(std::tie(six[0].lane, six[0].x, six[0].y), std::make_tuple(3, 32, 0));
    EXPECT_GE(t.stage.HighestMeasure, 7);
}

TEST(StagePictures, PatternsPlaceTheirRowsBelowTheLanesRow) {
    PictureStage t;
    // Lines for measure 0 with 9 in the lane place collect rows, and row 0 stores them under a
    // name. A pattern row r used on lane row n lands at (n + r - 2) * 64: on row 2, pattern row 3
    // gives 3 * 64 = 192. Names are found in any case.
    t.Read({"#PICA rock.bmp", "#PICB tree.bmp", "#00091:A", "#00093:.B,A", "#00090:Rocks", "#00092:B",
            "#00090:empty", "#002c2:rocks,ROCKS", "#003c1:Empty"});
    const Records& two = t.stage.MeasureScenery.at(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(std::tie(two[0].lane, two[0].x, two[0].y), std::make_tuple(2, 0, 64));   // row 1 at row 1
    EXPECT_EQ(std::tie(two[1].lane, two[1].x, two[1].y), std::make_tuple(2, 64, 192)); // row 3 two rows lower
    // The pattern's rows run on into the following measure, where the second group places it again.
    const Records& three = t.stage.MeasureScenery.at(3);
    ASSERT_EQ(three.size(), 4u);
    EXPECT_EQ(std::tie(three[0].anim, three[0].x, three[0].y), std::make_tuple(two[0].anim, 0, 192));
    EXPECT_EQ(std::tie(three[1].x, three[1].y), std::make_tuple(0, 64));
    EXPECT_EQ(std::tie(three[2].x, three[2].y), std::make_tuple(64, 192));
    // The rows were emptied after "ROCKS", so "EMPTY" holds only the later row 2, placed at row 1.
    EXPECT_EQ(std::tie(three[3].anim, three[3].lane, three[3].x, three[3].y), std::make_tuple(two[1].anim, 2, 0, 64));
    // The second group starts the pattern in measure 3, so the comma in its row 3 carries the last
    // A into measure 4.
    EXPECT_EQ(t.stage.MeasureScenery.at(4).size(), 1u);
}

TEST(StagePictures, APatternNameWrittenAgainReplacesItsRows) {
    PictureStage t;
    // "p" and "P" are one name. Just the rows collected since the first naming count, so the rock
    // must be gone and the tree from row 2 stands at (1 + 2 - 2) * 64 = 64.
    t.Read({"#PICA rock.bmp", "#PICB tree.bmp", "#00091:A", "#00090:P", "#00092:B", "#00090:p", "#001a1:P"});
    const Records& one = t.stage.MeasureScenery.at(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(t.anime.GetFramePlane(one[0].anim, 0)->Height(), 48);
    EXPECT_EQ(one[0].y, 64);
}

TEST(StagePictures, SelfNamingPatternsStop) {
    PictureStage t;
    t.Read({"#PICA rock.bmp", "#00091:A,loop", "#00092:other", "#00090:LOOP", "#00091:loop", "#00090:other",
            "#001a1:loop"});
    // LOOP places A and expands OTHER, which names LOOP again and so stops there.
    std::size_t placed = 0;
    // Counted over all measures, because the commas inside a pattern spread its pictures beyond
    // the measure that names it.
    for (const Records& measure : t.stage.MeasureScenery) placed += measure.size();
    EXPECT_EQ(placed, 1u);
}

TEST(StagePictures, PatternsOfPatternsStopGrowing) {
    // Eight levels of 15 rows that each name the level below would place 15^8 pictures.
    std::string script = "#PICA rock.bmp\r\n";
    for (int level = 8; level >= 0; --level) {
        const std::string below = level == 8 ? "A" : "P" + std::to_string(level + 1);
        // The digits 1 to f fill all 15 rows a pattern can have, each naming the same lower
        // pattern.
        for (const char row : std::string("123456789abcdef")) script += std::string("#0009") + row + ":" + below + "\r\n";
        script += "#00090:P" + std::to_string(level) + "\r\n";
    }
    script += "#001a1:P0\r\n#SPEED 9\r\n";
    PictureStage t;
    // The script is one text that already has its line endings, so it goes straight to the parser.
    t.stage.ParseScript(script);
    std::size_t placed = 0;
    for (const Records& measure : t.stage.MeasureScenery) placed += measure.size();
    // Expansion is cut off part way and keeps what was placed until then, so the test gives bounds
    // instead of an exact count.
    EXPECT_GT(placed, 1000u);
    EXPECT_LT(placed, 1u << 20);
    EXPECT_EQ(t.stage.ScrollSpeed, 9); // the reading goes on
}

TEST(StagePictures, LongChainsOfPatternsStopWithoutExhaustingTheStack) {
    // P0 names P1, P1 names P2, ..., and the last one holds the picture.
    constexpr int chain = 20000;
    std::string script = "#PICA rock.bmp\r\n";
    // Written from the last link to the first, so each pattern's target is already known when it
    // is named.
    for (int level = chain - 1; level >= 0; --level) {
        script += "#00091:" + (level == chain - 1 ? std::string("A") : "P" + std::to_string(level + 1)) + "\r\n";
        script += "#00090:P" + std::to_string(level) + "\r\n";
    }
    // The whole chain nests too deep to place anything; its last few links still do.
    script += "#001a1:P0\r\n#002a3:P" + std::to_string(chain - 5) + "\r\n#SPEED 9\r\n";
    PictureStage t;
    t.stage.ParseScript(script);
    EXPECT_TRUE(t.stage.MeasureScenery.at(1).empty());
    const Records& two = t.stage.MeasureScenery.at(2);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(std::tie(two[0].lane, two[0].x, two[0].y), std::make_tuple(0, 0, 128));
    EXPECT_EQ(t.stage.ScrollSpeed, 9); // the reading goes on
}

TEST(StagePictures, PatternRowsPast15AreIgnored) {
    PictureStage t;
    // The row character goes up to f, which is 15. From lane row 1 that lands 14 rows down, and
    // the g and z lines must not add pictures of their own.
    t.Read({"#PICA rock.bmp", "#0009g:A", "#0009z:A", "#0009f:A", "#00090:P", "#001a1:P"});
    const Records& one = t.stage.MeasureScenery.at(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].y, 14 * 64);
}

TEST(StagePictures, BackgroundsArePaddedToThePlayField) {
    PictureStage t;
    // Backgrounds grow to at least 640 by 384 with the picture centred, and a larger side is kept,
    // so wide stays 800 across. Each line that loads also makes its picture the current one.
    t.Read({"#BACKGROUND wide.bmp", "#BACKGROUND small.bmp"});
    ASSERT_EQ(t.stage.Backgrounds.size(), 2u);
    EXPECT_EQ(t.stage.CurrentBackground, 1);
    EXPECT_EQ(t.stage.BackgroundHeight, 384);
    const CFastPlane& wide = *t.stage.Backgrounds[0];
    EXPECT_EQ(std::make_pair(wide.Width(), wide.Height()), std::make_pair(800, 384));
    EXPECT_NE(wide.GetPixel(0, 142), 0); // the 100 rows start at (384 - 100) / 2
    EXPECT_NE(wide.GetPixel(799, 241), 0);
    EXPECT_EQ(wide.GetPixel(0, 141), 0);
    EXPECT_EQ(wide.GetPixel(0, 242), 0);
    const CFastPlane& small = *t.stage.Backgrounds[1];
    // The 40 by 20 picture starts at (640 - 40) / 2 = 300 and (384 - 20) / 2 = 182. The pixels
    // just inside and outside two opposite corners pin down its position.
    EXPECT_EQ(std::make_pair(small.Width(), small.Height()), std::make_pair(640, 384));
    EXPECT_EQ(small.GetPixel(299, 182), 0);
    EXPECT_NE(small.GetPixel(300, 182), 0);
    EXPECT_NE(small.GetPixel(339, 201), 0);
    EXPECT_EQ(small.GetPixel(340, 201), 0);
}

TEST(StagePictures, AFailedBackgroundDropsTheOneInUse) {
    PictureStage t;
    t.Read({"#BACKGROUND wide.bmp", "#BACKGROUND missing.bmp"});
    // The wide background stays loaded but is no longer current. The failed one adds no entry, and
    // BackgroundHeight keeps its 384.
    EXPECT_EQ(t.stage.CurrentBackground, -1);
    EXPECT_EQ(t.stage.BackgroundHeight, 384);
    EXPECT_EQ(t.stage.Backgrounds.size(), 1u);
}

TEST(StagePictures, BackgroundChangesAreTimedSwitchesOrMeasureLists) {
    PictureStage t;
    // Groups between commas belong to measures 1, 2 and 3 in turn. A file name with a number makes
    // a timed switch event; two or more names make a list for the measure.
    t.Read({"#001xx:BGCHANGE= wide.bmp:30,BGCHANGE=small.bmp:wide.bmp,BGCHANGE=small.bmp:missing.bmp:wide.bmp",
            "#004xx:BGCHANGE=small.bmp:30x"});
    EXPECT_EQ(t.Slot(1, 0), (std::vector<StageEvent>{{BackgroundSwitch, 30, 0}}));
    EXPECT_TRUE(t.Slot(2, 0).empty());
    EXPECT_EQ(t.stage.MeasureBackgrounds.at(2), (std::vector<int>{1, 2}));
    // A missing file keeps its place in the list as -1. Backgrounds are not shared by name:
    // wide.bmp, loaded three times, gets the numbers 0, 2 and 4.
    EXPECT_EQ(t.stage.MeasureBackgrounds.at(3), (std::vector<int>{3, -1, 4}));
    // "30x" is no delay, so it is a second (missing) file name.
    EXPECT_EQ(t.stage.MeasureBackgrounds.at(4), (std::vector<int>{5, -1}));
}

} // namespace
