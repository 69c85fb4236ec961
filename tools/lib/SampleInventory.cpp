/*
 * Holds the sample data's files as table rows and expands the rows into single file records. One
 * row can stand for many files: its path may carry a token in braces and a number or word slot,
 * and its text may hold alternatives split by bars. ExpandInventory walks the table in order,
 * resolves the brace token and leaves slots to ExpandNumbers, which also picks the matching text.
 * The records point back to their rows, which works because the tables are constants that live for
 * the whole run. The other public functions give read-only views of the tables or classify a row.
 */
#include "tools/lib/SampleInventory.h"

#include <array>
#include <cstdio>

namespace tools {
namespace {

using K = SampleKind;
using L = Look;

// The position in this list becomes a file's param, in the {hero} branch of ExpandInventory and
// through HeroineIndexOf: Lumi is 0, Teyla is 5. Some rows of kInventory carry matching numbers by
// hand, such as the 5 in Teyla's ending picture and the 0 to 5 of the Option rows, so the order
// cannot change here alone. The names are also parts of folder and file names, and the weapon rows
// spell them out again.
constexpr const char* kHeroines[] = {"Lumi", "Wenna", "Oskra", "Verel", "Drusa", "Teyla"};
// A changed count stops the build here. The weapon folders, the ending pictures and the demo key
// files list heroines by hand in kInventory, so they do not follow a change of kHeroines by
// themselves.
static_assert(std::size(kHeroines) == 6);

// Ordinary stages 1..5, the demo-recording stage 89, the 2- and 5-minute score attacks
// 90 and 91, and the last stage 99.
constexpr int kStages[] = {1, 2, 3, 4, 5, 89, 90, 91, 99};

// Every file the game names, in the order the game's own tables list them. Hues are in
// degrees. Sizes follow the layouts that draw them.
constexpr SampleEntry kInventory[] = {
    // Screen-mode dialog: background, and four button sheets that each cover both buttons
    // (drawn at 140, 90; buttons at 150..310 x 100..160 and 170..230). MAIN stands in for
    // the dialog's icon resource.
    {"GameData/Dialog/Back.bmp", 0, 0, K::Picture, L::DialogArt, 460, 260, 0, nullptr},
    {"GameData/Dialog/FullScreen1.bmp", 0, 0, K::Picture, L::DialogArt, 180, 150, 1, nullptr},
    {"GameData/Dialog/FullScreen2.bmp", 0, 0, K::Picture, L::DialogArt, 180, 150, 2, nullptr},
    {"GameData/Dialog/Window1.bmp", 0, 0, K::Picture, L::DialogArt, 180, 150, 3, nullptr},
    {"GameData/Dialog/Window2.bmp", 0, 0, K::Picture, L::DialogArt, 180, 150, 4, nullptr},
    {"GameData/Dialog/MAIN.bmp", 0, 0, K::Picture, L::DialogArt, 32, 32, 5, nullptr},

    // Numbered images of GameData/basic (the folder is also spelled BASIC).
    {"GameData/basic/DemoLogo.bmp", 0, 0, K::Picture, L::GlowText, 220, 40, 200, "DEMO PLAY"},
    {"GameData/basic/ScoreNumbers.bmp", 0, 0, K::Picture, L::GlowDigits, 160, 22, 40, "0123456789"},
    {"GameData/basic/ExtraOK.bmp", 0, 0, K::Picture, L::Label, 40, 16, 50, "OK!"},
    {"GameData/basic/EnemyLaser.bmp", 0, 0, K::Picture, L::Beam, 640, 24, 330, nullptr},
    {"GameData/basic/TimeNumbers.bmp", 0, 0, K::Picture, L::GlowDigits, 176, 22, 190, "0123456789:"},
    {"GameData/basic/YelloStarRotate.bmp", 0, 0, K::Picture, L::Sheet, 160, 160, 5, nullptr},
    {"GameData/basic/CrossParticle.bmp", 0, 0, K::Picture, L::Sheet, 10, 20, 6, nullptr},
    {"GameData/basic/RankMini%d.bmp", 1, 3, K::Picture, L::GlowText, 112, 18, 120, "EASY|NORMAL|HARD"},
    {"GameData/basic/RankMini4.bmp", 0, 0, K::Picture, L::GlowText, 112, 18, 300, "SCORE ATK"},
    {"GameData/basic/playerBomb.bmp", 0, 0, K::Picture, L::Burst, 96, 96, 30, nullptr},
    {"GameData/basic/TimeUp.bmp", 0, 0, K::Picture, L::GlowText, 160, 28, 0, "TIME UP"},
    {"GameData/basic/BossWarning1.bmp", 0, 0, K::Picture, L::GlowText, 360, 56, 0, "WARNING"},
    {"GameData/basic/BossWarning2.bmp", 0, 0, K::Picture, L::Tape, 64, 16, 0, nullptr},
    {"GameData/basic/ModeIcon1.bmp", 0, 0, K::Picture, L::Label, 72, 18, 200, "MANUAL"},
    {"GameData/basic/ModeIcon2.bmp", 0, 0, K::Picture, L::Label, 72, 18, 120, "AUTO"},
    {"GameData/basic/ColorBall.BMP", 0, 0, K::Picture, L::Sheet, 160, 200, 30, nullptr},
    {"GameData/basic/Konpeitoh.bmp", 0, 0, K::Picture, L::Sheet, 12, 24, 31, nullptr},
    {"GameData/basic/Capsule%d.BMP", 1, 2, K::Picture, L::Capsule, 28, 20, 0, nullptr},
    {"GameData/basic/CapsuleLife%d.BMP", 1, 2, K::Picture, L::Capsule, 28, 20, 1, nullptr},
    {"GameData/basic/StageStart%d.bmp", 1, 3, K::Picture, L::GlowText, 400, 48, 45,
     "STAGE START|ARE YOU READY?|LET'S GO!"},
    {"GameData/basic/EnemyBomb%02d.bmp", 1, 12, K::Picture, L::Burst, 64, 64, 25, nullptr},
    {"GameData/basic/ExpFull.BMP", 0, 0, K::Picture, L::Gauge, 100, 12, 180, nullptr},
    {"GameData/basic/ExpMax.BMP", 0, 0, K::Picture, L::Gauge, 100, 12, 45, "MAX"},
    {"GameData/basic/HurryUp.bmp", 0, 0, K::Picture, L::GlowText, 260, 48, 20, "HURRY UP!"},
    {"GameData/basic/powerUpEffect%02d.bmp", 1, 12, K::Picture, L::Ring, 64, 64, 60, nullptr},
    {"GameData/basic/PressureEffect%02d.bmp", 1, 12, K::Picture, L::Ring, 96, 96, 200, nullptr},
    {"GameData/basic/PlayerPressEffect%02d.bmp", 1, 12, K::Picture, L::Ring, 64, 64, 300, nullptr},
    {"GameData/basic/DangerBeacon%02d.bmp", 1, 12, K::Picture, L::Ring, 40, 40, 0, nullptr},
    {"GameData/BASIC/HpNumbers.BMP", 0, 0, K::Picture, L::Digits, 192, 16, 0, "0123456789/ "},
    {"GameData/BASIC/HpDanger.BMP", 0, 0, K::Picture, L::Label, 64, 16, 0, "EMPTY"},
    {"GameData/BASIC/BossLife1.bmp", 0, 0, K::Picture, L::Panel, 240, 16, 0, "BOSS"},
    {"GameData/BASIC/BossLife2.bmp", 0, 0, K::Picture, L::Gauge, 200, 16, 350, nullptr},
    {"GameData/BASIC/StageStart4.bmp", 0, 0, K::Picture, L::GlowText, 400, 48, 300, "SCORE ATTACK!"},
    {"GameData/BASIC/Pow0a.bmp", 0, 0, K::Picture, L::Mark, 24, 24, -1, nullptr},
    {"GameData/BASIC/Pow0b.bmp", 0, 0, K::Picture, L::Mark, 24, 24, -2, nullptr},
    {"GameData/BASIC/LifeDanger%d.BMP", 1, 2, K::Picture, L::Gauge, 200, 40, 0, nullptr},
    {"GameData/BASIC/Lv%02d.bmp", 1, 20, K::Picture, L::Label, 56, 16, 50, "LV #"},

    // Score attack, stage clear, full-screen bomb and ranking captions (all drawn additively).
    {"GameData/ScoreAttack/ScoreAttackMode.bmp", 0, 0, K::Picture, L::GlowText, 168, 24, 300, "SCORE ATTACK"},
    {"GameData/ScoreAttack/Finish.bmp", 0, 0, K::Picture, L::GlowText, 300, 56, 45, "FINISH!"},
    {"GameData/ScoreAttack/LimitTime.bmp", 0, 0, K::Picture, L::GlowText, 240, 28, 190, "LIMIT TIME"},
    {"GameData/ScoreAttack/OutOfRanking.bmp", 0, 0, K::Picture, L::GlowText, 260, 28, 0, "OUT OF RANKING"},
    {"GameData/ScoreAttack/TechnicalBonus.bmp", 0, 0, K::Picture, L::GlowText, 300, 32, 280,
     "TECHNICAL BONUS"},
    {"GameData/ScoreAttack/NoMissBonus.bmp", 0, 0, K::Picture, L::GlowText, 300, 32, 140, "NO MISS BONUS"},
    {"GameData/ScoreAttack/TargetBonus.bmp", 0, 0, K::Picture, L::GlowText, 300, 32, 30, "TARGET BONUS"},
    {"GameData/ScoreAttack/BonusNumbers.bmp", 0, 0, K::Picture, L::GlowDigits, 180, 28, 45, "0123456789"},
    {"GameData/ScoreAttack/%dminbest.bmp", 1, 5, K::Picture, L::GlowText, 180, 24, 170,
     "1 MIN BEST|2 MIN BEST|3 MIN BEST|4 MIN BEST|5 MIN BEST"},
    {"GameData/StageClear/PlusExp.bmp", 0, 0, K::Picture, L::GlowText, 120, 20, 120, "+EXP"},
    {"GameData/StageClear/LevelUp.bmp", 0, 0, K::Picture, L::GlowText, 140, 24, 50, "LEVEL UP!"},
    {"GameData/StageClear/LevelUpBig.bmp", 0, 0, K::Picture, L::GlowText, 420, 72, 50, "LEVEL UP!"},
    {"GameData/StageClear/CrossParticleMid.bmp", 0, 0, K::Picture, L::Sheet, 20, 40, 132, nullptr},
    {"GameData/StageClear/StageClear%d.bmp", 1, 2, K::Picture, L::GlowText, 240, 56, 190, "STAGE|CLEAR"},
    {"GameData/StageClear/HPBonus.bmp", 0, 0, K::Picture, L::GlowText, 160, 24, 120, "SHIELD BONUS"},
    {"GameData/StageClear/TimeBonus.bmp", 0, 0, K::Picture, L::GlowText, 160, 24, 190, "TIME BONUS"},
    {"GameData/StageClear/Total.bmp", 0, 0, K::Picture, L::GlowText, 100, 28, 45, "TOTAL"},
    {"GameData/StageClear/UnderLine.bmp", 0, 0, K::Picture, L::Beam, 480, 6, 190, nullptr},
    {"GameData/StageClear/BonusSign.bmp", 0, 0, K::Picture, L::GlowDigits, 60, 22, 45, "%x="},
    {"GameData/StageClear/StageClearNumbers.bmp", 0, 0, K::Picture, L::GlowDigits, 160, 22, 45, "0123456789"},
    {"GameData/StageClear/Second.bmp", 0, 0, K::Picture, L::GlowText, 48, 16, 45, "SEC"},
    {"GameData/StageClear/GameOver1.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "gameover"},
    {"GameData/StageClear/GameOver2.bmp", 0, 0, K::Picture, L::Picture, 250, 70, 0, "gameovertitle"},
    {"GameData/FullScreenBomb/bomb_explosion1.bmp", 0, 0, K::Picture, L::Burst, 256, 256, 20, nullptr},
    {"GameData/FullScreenBomb/sonic_03.bmp", 0, 0, K::Picture, L::Ring, 256, 256, 200, nullptr},
    {"GameData/FullScreenBomb/shockwave.bmp", 0, 0, K::Picture, L::Ring, 128, 128, 50, nullptr},
    {"GameData/Ranking/ScoreRanking2min.bmp", 0, 0, K::Picture, L::GlowText, 420, 48, 190, "2 MIN RANKING"},
    {"GameData/Ranking/ScoreRanking5min.bmp", 0, 0, K::Picture, L::GlowText, 420, 48, 280, "5 MIN RANKING"},
    {"GameData/Ranking/Score%s.bmp", 1, 5, K::Picture, L::GlowText, 72, 28, 45, "1st|2nd|3rd|4th|5th"},

    // Pause overlay (added, black key) and the game-over shutter (two halves).
    {"GameData/basic/pause.bmp", 0, 0, K::Picture, L::GlowText, 220, 56, 190, "PAUSE"},
    {"GameData/basic/Shutter.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "shutter"},

    // Enemy sprite banks: fixed pictures, then every per-kind picture. The beam gunner's shot
    // (D1shot) and the trio's labels (X3...) are drawn additively, so they lie on black.
    {"GameData/basic/enemy.bmp", 0, 0, K::Picture, L::Enemy, 32, 24, 0, nullptr},
    {"GameData/basic/enemyShot1.bmp", 0, 0, K::Picture, L::EnemyShot, 10, 10, 330, nullptr},
    {"GameData/basic/enemyShot2.bmp", 0, 0, K::Picture, L::EnemyShot, 14, 14, 200, nullptr},
    {"GameData/enemy/Z1shot.BMP", 0, 0, K::Picture, L::EnemyShot, 24, 16, 30, nullptr},
    {"GameData/enemy/Z1shield.bmp", 0, 0, K::Picture, L::BossPart, 40, 48, 200, nullptr},
    {"GameData/enemy/M1shot.BMP", 0, 0, K::Picture, L::EnemyShot, 20, 10, 0, nullptr},
    {"GameData/enemy/M9shot.bmp", 0, 0, K::Picture, L::EnemyShot, 16, 16, 60, nullptr},
    {"GameData/enemy/N9shot.bmp", 0, 0, K::Picture, L::EnemyShot, 16, 16, 280, nullptr},
    {"GameData/enemy/Z2Shot.bmp", 0, 0, K::Picture, L::EnemyShot, 24, 16, 150, nullptr},
    {"GameData/enemy/Z2shield.bmp", 0, 0, K::Picture, L::BossPart, 40, 48, 150, nullptr},
    {"GameData/enemy/D1shot.bmp", 0, 0, K::Picture, L::Glow, 24, 8, 50, nullptr},
    {"GameData/enemy/X1option.bmp", 0, 0, K::Picture, L::BossPart, 32, 32, 100, nullptr},
    {"GameData/enemy/X3first.bmp", 0, 0, K::Picture, L::GlowText, 56, 20, 45, "1ST"},
    {"GameData/enemy/X3second.bmp", 0, 0, K::Picture, L::GlowText, 56, 20, 45, "2ND"},
    {"GameData/enemy/X3third.bmp", 0, 0, K::Picture, L::GlowText, 56, 20, 45, "3RD"},
    {"GameData/enemy/Z3option.bmp", 0, 0, K::Picture, L::BossPart, 32, 32, 270, nullptr},
    {"GameData/enemy/Z3shot1.bmp", 0, 0, K::Picture, L::EnemyShot, 16, 16, 270, nullptr},
    {"GameData/enemy/Z3shot2.bmp", 0, 0, K::Picture, L::EnemyShot, 20, 20, 300, nullptr},
    {"GameData/enemy/Z4option.bmp", 0, 0, K::Picture, L::BossPart, 40, 40, 20, nullptr},
    {"GameData/enemy/Z4shot.bmp", 0, 0, K::Picture, L::EnemyShot, 24, 12, 20, nullptr},
    {"GameData/enemy/Z6option.bmp", 0, 0, K::Picture, L::BossPart, 36, 36, 170, nullptr},
    {"GameData/enemy/Z6shot.bmp", 0, 0, K::Picture, L::EnemyShot, 24, 12, 170, nullptr},
    {"GameData/enemy/Z8shot.bmp", 0, 0, K::Picture, L::EnemyShot, 16, 16, 40, nullptr},
    {"GameData/enemy/Z8bomb.bmp", 0, 0, K::Picture, L::EnemyShot, 24, 24, 10, nullptr},
    {"GameData/enemy/Z8fire1.bmp", 0, 0, K::Picture, L::Glow, 32, 32, 25, nullptr},
    {"GameData/enemy/Z8fire2.bmp", 0, 0, K::Picture, L::Glow, 32, 32, 10, nullptr},
    {"GameData/enemy/Z9shot1.bmp", 0, 0, K::Picture, L::EnemyShot, 20, 20, 320, nullptr},
    {"GameData/enemy/Z9shot2.bmp", 0, 0, K::Picture, L::EnemyShot, 28, 14, 260, nullptr},
    {"GameData/enemy/Z9shot3.bmp", 0, 0, K::Picture, L::EnemyShot, 22, 10, 0, nullptr},
    {"GameData/enemy/{enemy}.bmp", 0, 0, K::Picture, L::Enemy, 0, 0, 0, nullptr},
    {"GameData/basic/{enemyp}.bmp", 0, 0, K::Picture, L::Enemy, 0, 0, 0, nullptr},

    // Heroine folders: ship, HUD panel faces, cut-in, full-screen bomb pieces (added, so on
    // black), status window.
    {"GameData/Data-{hero}/Act%d.BMP", 1, 4, K::Picture, L::Ship, 48, 32, 0, nullptr},
    {"GameData/Data-{hero}/Face%d.bmp", 1, 3, K::Picture, L::Face, 640, 96, 0, nullptr},
    {"GameData/Data-{hero}/EyeCatch.bmp", 0, 0, K::Picture, L::EyeCatch, 400, 200, 0, nullptr},
    {"GameData/Data-{hero}/MegaCrush%d.bmp", 1, 2, K::Picture, L::Glow, 128, 128, 0, nullptr},
    {"GameData/Data-{hero}/Window.bmp", 0, 0, K::Picture, L::StatusWindow, 480, 96, 0, nullptr},
    {"GameData/Data-{hero}/LifeFull.BMP", 0, 0, K::Picture, L::Gauge, 200, 40, 0, nullptr},
    {"GameData/Data-{hero}/Pow%da.bmp", 1, 6, K::Picture, L::Mark, 24, 24, 0, nullptr},
    {"GameData/Data-{hero}/Pow%db.bmp", 1, 6, K::Picture, L::Mark, 24, 24, 1, nullptr},
    {"GameData/Data-{hero}/Extra.wav", 0, 0, K::Sound, L::Voice, 0, 0, 0, nullptr},
    {"GameData/Data-{hero}/Pow%d.wav", 1, 6, K::Sound, L::Voice, 0, 0, 0, nullptr},

    // Heroine weapons (numbered images of each folder).
    // The bomb is drawn with the black key.
    {"GameData/Data-Lumi/TaiYaki.BMP", 0, 0, K::Picture, L::Glow, 28, 20, 30, nullptr},
    {"GameData/Data-Lumi/Familiar%d.bmp", 1, 2, K::Picture, L::Option, 24, 24, 0, nullptr},
    {"GameData/Data-Lumi/FamiliarShot.bmp", 0, 0, K::Picture, L::Glow, 16, 8, 300, nullptr},
    {"GameData/Data-Lumi/Fire%d.BMP", 1, 2, K::Picture, L::Glow, 16, 16, 300, nullptr},
    {"GameData/Data-Lumi/Laser.BMP", 0, 0, K::Picture, L::Beam, 640, 64, 300, nullptr},
    {"GameData/Data-Lumi/LaserWing%d.bmp", 1, 4, K::Picture, L::Glow, 32, 16, 320, nullptr},
    {"GameData/Data-Lumi/TaiYakiBomb%02d.bmp", 1, 12, K::Picture, L::Burst, 96, 96, 320, nullptr},
    {"GameData/Data-Lumi/Vulcan.BMP", 0, 0, K::Picture, L::Glow, 24, 8, 300, nullptr},
    {"GameData/Data-Lumi/VulcanMini{angle}.BMP", 0, 0, K::Picture, L::Glow, 16, 8, 300, nullptr},
    {"GameData/Data-Lumi/Vulcan{angle}.BMP", 0, 0, K::Picture, L::Glow, 24, 12, 300, nullptr},
    {"GameData/Data-Wenna/GunPod1.bmp", 0, 0, K::Picture, L::Prop, 24, 16, 190, nullptr},
    {"GameData/Data-Wenna/GunPod2.bmp", 0, 0, K::Picture, L::Glow, 24, 16, 190, nullptr},
    {"GameData/Data-Wenna/SwingShot%d.bmp", 1, 2, K::Picture, L::Glow, 20, 20, 180, nullptr},
    {"GameData/Data-Wenna/Laser2.bmp", 0, 0, K::Picture, L::Beam, 320, 12, 180, nullptr},
    {"GameData/Data-Wenna/Shield%d.BMP", 1, 2, K::Picture, L::Option, 32, 32, 1, nullptr},
    {"GameData/Data-Wenna/Laser1.bmp", 0, 0, K::Picture, L::Beam, 320, 8, 200, nullptr},
    {"GameData/Data-Wenna/LifeUp.BMP", 0, 0, K::Picture, L::Glow, 24, 24, 120, nullptr},
    {"GameData/Data-Wenna/TimeStop%d.bmp", 1, 12, K::Picture, L::Ring, 128, 128, 180, nullptr},
    {"GameData/Data-Wenna/Fire1.bmp", 0, 0, K::Picture, L::Glow, 16, 16, 180, nullptr},
    {"GameData/Data-Wenna/Vulcan.BMP", 0, 0, K::Picture, L::Glow, 24, 8, 180, nullptr},
    {"GameData/Data-Oskra/NikumanBomb%02d.bmp", 1, 12, K::Picture, L::Burst, 96, 96, 40, nullptr},
    {"GameData/Data-Oskra/Familiar%d.BMP", 1, 2, K::Picture, L::Option, 24, 24, 2, nullptr},
    {"GameData/Data-Oskra/FamiliarShot.BMP", 0, 0, K::Picture, L::Glow, 16, 8, 40, nullptr},
    {"GameData/Data-Oskra/NapalmGun.bmp", 0, 0, K::Picture, L::Prop, 24, 12, 20, nullptr},
    {"GameData/Data-Oskra/ShotGun%d.bmp", 1, 2, K::Picture, L::Glow, 12, 12, 40, nullptr},
    {"GameData/Data-Oskra/Tibbet.bmp", 0, 0, K::Picture, L::Prop, 28, 16, 0, nullptr},
    {"GameData/Data-Oskra/nikuman%d.BMP", 1, 4, K::Picture, L::Prop, 20, 20, 50, nullptr},
    {"GameData/Data-Oskra/NapalmBomb%02d.bmp", 1, 12, K::Picture, L::Burst, 64, 64, 15, nullptr},
    {"GameData/Data-Oskra/NapalmFog%d.bmp", 1, 2, K::Picture, L::Prop, 32, 32, 30, nullptr},
    {"GameData/Data-Verel/Reflex%d.BMP", 1, 2, K::Picture, L::Glow, 16, 16, 100, nullptr},
    {"GameData/Data-Verel/Glumpo%d.BMP", 1, 4, K::Picture, L::Prop, 24, 24, 100, nullptr},
    {"GameData/Data-Verel/Familiar%d.BMP", 1, 2, K::Picture, L::Option, 24, 24, 3, nullptr},
    {"GameData/Data-Verel/FamiliarShot.BMP", 0, 0, K::Picture, L::Glow, 16, 8, 100, nullptr},
    {"GameData/Data-Verel/Fire%d.bmp", 1, 2, K::Picture, L::Glow, 16, 16, 100, nullptr},
    {"GameData/Data-Verel/GlumpoBack%d.bmp", 1, 2, K::Picture, L::Prop, 16, 16, 90, nullptr},
    {"GameData/Data-Verel/GlumpoBomb%02d.bmp", 1, 12, K::Picture, L::Burst, 64, 64, 100, nullptr},
    {"GameData/Data-Verel/Vulcan.BMP", 0, 0, K::Picture, L::Glow, 24, 8, 100, nullptr},
    {"GameData/Data-Verel/VulcanMini{angle}.BMP", 0, 0, K::Picture, L::Glow, 16, 8, 100, nullptr},
    {"GameData/Data-Verel/Vulcan{angle}.BMP", 0, 0, K::Picture, L::Glow, 24, 12, 100, nullptr},
    {"GameData/Data-Drusa/Familiar%d.BMP", 1, 2, K::Picture, L::Option, 24, 24, 4, nullptr},
    {"GameData/Data-Drusa/FamiliarShot.BMP", 0, 0, K::Picture, L::Glow, 16, 8, 260, nullptr},
    {"GameData/Data-Drusa/SearchMissile%d.bmp", 1, 3, K::Picture, L::Glow, 24, 10, 260, nullptr},
    {"GameData/Data-Drusa/HomingMissile%d.BMP", 1, 3, K::Picture, L::Glow, 20, 10, 240, nullptr},
    {"GameData/Data-Drusa/ResidualLaser{residual}.BMP", 0, 0, K::Picture, L::Beam, 320, 12, 260, nullptr},
    {"GameData/Data-Teyla/Brade{blade}.BMP", 0, 0, K::Picture, L::Beam, 64, 16, 140, nullptr},
    {"GameData/Data-Teyla/Familiar%d.BMP", 1, 2, K::Picture, L::Option, 24, 24, 5, nullptr},
    {"GameData/Data-Teyla/FamiliarShot.BMP", 0, 0, K::Picture, L::Glow, 16, 8, 140, nullptr},
    {"GameData/Data-Teyla/Shokaki.BMP", 0, 0, K::Picture, L::Prop, 32, 32, 0, nullptr},
    {"GameData/Data-Teyla/ShokakiBomb%02d.BMP", 1, 12, K::Picture, L::Burst, 96, 96, 0, nullptr},
    {"GameData/Data-Teyla/SonicWave%d.BMP", 1, 2, K::Picture, L::Ring, 32, 64, 140, nullptr},

    // Title, menus, select screens.
    {"GameData/title/logo.bmp", 0, 0, K::Picture, L::Picture, 360, 120, 0, "logo"},
    {"GameData/title/Title.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "title"},
    {"GameData/title/version1.bmp", 0, 0, K::Picture, L::Label, 40, 14, 0, "VER"},
    {"GameData/title/version2.bmp", 0, 0, K::Picture, L::Digits, 88, 14, 0, ".0123456789"},
    {"GameData/title/TextLine.bmp", 0, 0, K::Picture, L::Label, 960, 24, 0,
     "PRESS SHOT TO START   -   SIX PILOTS, ONE SKY   -   LARKWIND SAMPLE DATA"},
    {"GameData/title/MenuSelectCrystal.bmp", 0, 0, K::Picture, L::Glow, 32, 32, 190, nullptr},
    {"GameData/title/TitleMenu%d.bmp", 1, 4, K::Picture, L::Bar, 640, 56, 1, nullptr},
    {"GameData/title/TitleLightBall.bmp", 0, 0, K::Picture, L::Glow, 48, 48, 50, nullptr},
    {"GameData/title/CrossParticleLight.bmp", 0, 0, K::Picture, L::Sheet, 48, 24, 7, nullptr},
    {"GameData/title/StageSelectTopBar.bmp", 0, 0, K::Picture, L::Bar, 640, 48, 2, "STAGE SELECT"},
    {"GameData/title/StageSelectUnderBar.bmp", 0, 0, K::Picture, L::Bar, 512, 36, 3, nullptr},
    {"GameData/title/StagePicBack.bmp", 0, 0, K::Picture, L::Panel, 400, 120, 0, nullptr},
    {"GameData/title/difficult%d.bmp", 1, 2, K::Picture, L::Mark, 20, 20, 2, nullptr},
    {"GameData/title/Rank%d.bmp", 1, 4, K::Picture, L::GlowText, 200, 32, 120,
     "EASY|NORMAL|HARD|SCORE ATTACK"},
    {"GameData/title/ClearMark.bmp", 0, 0, K::Picture, L::GlowText, 120, 40, 50, "CLEAR"},
    {"GameData/title/BestScoreWindow.bmp", 0, 0, K::Picture, L::Panel, 200, 64, 0, "BEST"},
    {"GameData/title/BestScoreNumbers.bmp", 0, 0, K::Picture, L::Digits, 154, 18, 0, "0123456789:"},
    {"GameData/title/LimitTimeWindow.bmp", 0, 0, K::Picture, L::Panel, 120, 56, 0, "TIME"},
    {"GameData/title/CharaSelectTopBar.bmp", 0, 0, K::Picture, L::Bar, 640, 48, 2, "CHARACTER SELECT"},
    {"GameData/title/CharaSelectUnderBar.bmp", 0, 0, K::Picture, L::Bar, 512, 36, 3, nullptr},
    {"GameData/title/LevelWindow.bmp", 0, 0, K::Picture, L::Panel, 220, 56, 0, nullptr},
    {"GameData/title/CharaNumbers.bmp", 0, 0, K::Picture, L::Digits, 100, 14, 0, "0123456789"},
    {"GameData/title/Numbers.bmp", 0, 0, K::Picture, L::Digits, 140, 18, 0, "0123456789"},
    {"GameData/title/selectTile.bmp", 0, 0, K::Picture, L::Tile, 64, 64, 0, nullptr},
    {"GameData/title/PowerUpMode%d.bmp", 1, 2, K::Picture, L::Label, 160, 24, 200,
     "MANUAL POWER-UP|AUTO POWER-UP"},
    {"GameData/Title/ExpBar.bmp", 0, 0, K::Picture, L::Gauge, 120, 8, 180, nullptr},
    {"GameData/title/LumiOnly.bmp", 0, 0, K::Picture, L::GlowText, 240, 40, 320, "LUMI ONLY"},
    {"GameData/title/Lock5minute.bmp", 0, 0, K::Picture, L::GlowText, 240, 40, 0, "LOCKED"},
    {"GameData/title/LockLastStage.bmp", 0, 0, K::Picture, L::GlowText, 240, 40, 0, "CLEAR 5 STAGES"},
    {"GameData/title/ScoreRankingBack.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "ranking"},
    {"GameData/title/mossgate.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "jingle"},
    {"GameData/NowLoading/caution.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "caution"},
    {"GameData/NowLoading/nl%02d.bmp", 1, 6, K::Picture, L::Picture, 160, 60, 0, "nowloading"},
    {"GameData/CharacterSelect1/Pict{hero}.bmp", 0, 0, K::Picture, L::Portrait, 280, 360, 0, nullptr},
    {"GameData/CharacterSelect1/Name{hero}.bmp", 0, 0, K::Picture, L::Label, 240, 40, 0, "name"},
    {"GameData/CharacterSelect1/Power{hero}%d.bmp", 1, 6, K::Picture, L::Label, 220, 36, 0, "power"},
    {"GameData/CharacterSelect1/Mini{hero}.bmp", 0, 0, K::Picture, L::Ship, 24, 16, 0, nullptr},
    {"GameData/CharacterSelect1/Act{hero}%d.bmp", 1, 2, K::Picture, L::Ship, 96, 64, 0, nullptr},
    // Stage pictures: the ordinary and last stages in folder 1, the score attacks in folder 2
    // (found there when folder 1 lacks them); stage 89 has none, so the select draws its name.
    {"GameData/stageselect1/stage%s.bmp", 1, 6, K::Picture, L::Thumbnail, 400, 120, 0, "01|02|03|04|05|99"},
    {"GameData/stageselect1/name%s.bmp", 1, 6, K::Picture, L::Label, 320, 32, 0, "01|02|03|04|05|99"},
    {"GameData/stageselect2/stage%s.bmp", 1, 2, K::Picture, L::Thumbnail, 400, 120, 0, "90|91"},
    {"GameData/stageselect2/name%s.bmp", 1, 2, K::Picture, L::Label, 320, 32, 0, "90|91"},

    // Config and sound test.
    {"GameData/config/back.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "config"},
    {"GameData/config/%s2.bmp", 1, 5, K::Picture, L::Label, 160, 32, 50, "sound|frame|soundtest|key|exit"},
    {"GameData/config/s-%s2.bmp", 1, 4, K::Picture, L::Label, 56, 24, 120, "ari|nasi|skipari|skipnasi"},
    {"GameData/config/s-%s2.bmp", 1, 6, K::Picture, L::Label, 36, 24, 190, "a|b|c|d|e|f"},
    {"GameData/config/Config%sComment.bmp", 1, 5, K::Picture, L::Label, 360, 96, 0,
     "Sound|Draw|SoundTest|KeyConfig|Exit"},
    {"GameData/config/ConfigSoundComment%d.bmp", 1, 2, K::Picture, L::Label, 360, 96, 0, "SoundValue"},
    {"GameData/config/ConfigDrawComment%d.bmp", 1, 2, K::Picture, L::Label, 360, 96, 0, "DrawValue"},
    {"GameData/config/ConfigKeyConfigComment%d.bmp", 1, 6, K::Picture, L::Label, 360, 96, 0, "KeyValue"},
    {"GameData/config/SoundTestBack.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 0, "soundtest"},

    // Ending: two backgrounds, six story and ten staff pictures, one picture per heroine
    // (Teyla's in the second ending folder, which the game searches next).
    {"GameData/ending1/littlelumi%d.bmp", 1, 2, K::Picture, L::Picture, 640, 480, 0, "ending"},
    {"GameData/ending1/story%d.bmp", 1, 6, K::Picture, L::Label, 360, 80, 0, "story"},
    {"GameData/Ending1/staff%02d.bmp", 1, 10, K::Picture, L::Label, 400, 100, 0, "staff"},
    {"GameData/ending1/%s.bmp", 1, 5, K::Picture, L::Picture, 640, 480, 0, "Lumi|Wenna|Oskra|Verel|Drusa"},
    {"GameData/ending2/Teyla.bmp", 0, 0, K::Picture, L::Picture, 640, 480, 5, "Teyla"},

    // Sound effects by id.
    {"sound/SoundEffect/Break1.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "break1"},
    {"sound/SoundEffect/Break2.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "break2"},
    {"sound/SoundEffect/GetCapsule.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "capsule"},
    {"sound/SoundEffect/PowerUp.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "powerup"},
    {"sound/SoundEffect/MissileShot.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "missile"},
    {"sound/SoundEffect/EnemyVulcanShot.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "vulcan"},
    {"sound/SoundEffect/EnemyDamage.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "damage"},
    {"GameData/Title/pi.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "cursor"},
    {"GameData/Title/pirori.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "decide"},
    {"sound/SoundEffect/Warning.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "warning"},
    {"sound/Clear/Clear.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "clear"},
    {"sound/SoundEffect/ExpAdd.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "exp"},
    {"sound/SoundEffect/score.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "score"},
    {"sound/SoundEffect/AreYouReady.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "ready"},
    {"sound/SoundEffect/LetsGo.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "letsgo"},
    {"GameData/ScoreAttack/TechnicalBonus.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bonus1"},
    {"GameData/ScoreAttack/NoMissBonus.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bonus2"},
    {"GameData/ScoreAttack/TargetBonus.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bonus3"},
    {"sound/SoundEffect/TimeCountDown.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "countdown"},
    {"sound/SoundEffect/Z8b.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bomber"},
    {"sound/SoundEffect/ShutterClose.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "shutter"},
    {"sound/SoundEffect/EnemyLaser1.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "charge"},
    {"sound/SoundEffect/EnemyLaser2.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "laser"},
    {"sound/SoundEffect/Danger.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "danger"},
    {"sound/SoundEffect/z4a.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "roar"},
    {"sound/SoundEffect/FullScreen1.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bomb1"},
    {"sound/SoundEffect/FullScreen2.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bomb2"},
    {"sound/SoundEffect/FullScreen3.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "bomb3"},
    {"sound/SoundEffect/z4option.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "option"},
    {"sound/SoundEffect/PlayerDamage.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "hurt"},
    {"GameData/Title/Rank%d.wav", 1, 3, K::Sound, L::Effect, 0, 0, 0, "rank1|rank2|rank3"},
    {"GameData/StageClear/LevelUp.wav", 0, 0, K::Sound, L::Effect, 0, 0, 0, "levelup"},

    // Music: the front end's tracks, the stages' tracks (one WAV with a loop point, one MP3).
    {"sound/Pomvale13/Pomvale13.mid", 0, 0, K::Music, L::Song, 0, 0, 13, "title"},
    {"sound/Pomvale02/Pomvale02.mid", 0, 0, K::Music, L::Song, 0, 0, 2, "select"},
    {"sound/Pomvale22/Pomvale22.mid", 0, 0, K::Music, L::Song, 0, 0, 22, "ending"},
    {"sound/gameover/gameover.mid", 0, 0, K::Music, L::Song, 0, 0, 99, "gameover"},
    {"sound/Pomvale03/Pomvale03.mid", 0, 0, K::Music, L::Song, 0, 0, 3, "bright"},
    {"sound/Pomvale04/Pomvale04.mid", 0, 0, K::Music, L::Song, 0, 0, 4, "drive"},
    {"sound/Pomvale05/Pomvale05.wav", 0, 0, K::Music, L::SongWav, 0, 0, 5, "fortress"},
    {"sound/Pomvale05/Pomvale05.txt", 0, 0, K::Text, L::LoopPoint, 0, 0, 5, nullptr},
    {"sound/Pomvale06/Pomvale06.mp3", 0, 0, K::Music, L::SongMp3, 0, 0, 6, "ocean"},
    {"sound/Pomvale07/Pomvale07.mid", 0, 0, K::Music, L::Song, 0, 0, 7, "space"},
    {"sound/Pomvale08/Pomvale08.mid", 0, 0, K::Music, L::Song, 0, 0, 8, "dusk"},
    {"sound/Pomvale09/Pomvale09.mid", 0, 0, K::Music, L::Song, 0, 0, 9, "attack"},
    {"sound/Pomvale10/Pomvale10.mid", 0, 0, K::Music, L::Song, 0, 0, 10, "boss"},
    {"sound/Pomvale11/Pomvale11.mid", 0, 0, K::Music, L::Song, 0, 0, 11, "final"},
    {"sound/Pomvale12/Pomvale12.mid", 0, 0, K::Music, L::Song, 0, 0, 12, "tension"},

    // Stage folders: script, name, backgrounds and scenery pieces.
    {"GameData/Stage{stage}/stage.txt", 0, 0, K::Text, L::StageScript, 0, 0, 0, nullptr},
    {"GameData/Stage{stage}/Name.bmp", 0, 0, K::Picture, L::GlowText, 360, 32, 0, "stagename"},
    {"GameData/Stage{stage}/back%d.bmp", 1, 1, K::Picture, L::Backdrop, 1280, 384, 0, nullptr},
    {"GameData/Stage{stage}/back%d.bmp", 2, 3, K::Picture, L::Backdrop, 640, 384, 0, nullptr},
    {"GameData/Stage{stage}/pieces.bmp", 0, 0, K::Picture, L::Scenery, 256, 128, 0, nullptr},
    {"GameData/Stage{stage}/far.bmp", 0, 0, K::Picture, L::Scenery, 128, 64, 8, nullptr},
    {"GameData/Stage{stage}/glow.bmp", 0, 0, K::Picture, L::Glow, 32, 32, 0, nullptr},
    {"GameData/Stage{stage}/panel.bmp", 0, 0, K::Picture, L::Scenery, 64, 64, 9, nullptr},
    {"GameData/Stage02/a1a.bmp", 0, 0, K::Picture, L::Enemy, 32, 24, 2, nullptr},

    // Stage-select lists, the demo list and the demo key files.
    {"GameData/StageSelect%d/list.txt", 1, 2, K::Text, L::StageList, 0, 0, 0, nullptr},
    {"GameData/demo/demo.txt", 0, 0, K::Text, L::DemoList, 0, 0, 0, nullptr},
    {"GameData/demo/Key%s.dat", 0, 4, K::Text, L::DemoKeys, 0, 0, 0, "Lumi|Wenna|Oskra|Verel|Teyla"},
    {"test面.txt", 0, 0, K::Text, L::StageScript, 0, 0, 0, nullptr},
};

// These are folders, while their contents are listed as ordinary rows in kInventory.
// GameData/Ranking, for example, holds two ranking captions and the five files that the Score%s
// row expands to, 7 in all. Nothing ties the two spellings together, so a folder renamed in the
// rows must be renamed here too.
constexpr SamplePack kPacks[] = {
    {"GameData/NowLoading", false, false},
    {"GameData/FullScreenBomb", true, true},
    {"GameData/ScoreAttack", true, true},
    {"GameData/Ranking", true, false},
};

// Full paths as they stand after expansion, not row patterns. The second one comes from the row
// GameData/Ranking/Score%s.bmp, whose first alternative is "1st"; changing that word would leave
// this entry naming a file that the inventory no longer produces.
constexpr const char* kScrambled[] = {"GameData/demo/demo.txt", "GameData/Ranking/Score1st.bmp"};

} // namespace

// Gives the unexpanded rows, so a path can still hold {hero} or %02d and is not yet a usable file
// name; ExpandInventory yields the real ones. The span views a constant table: nothing is copied
// and it stays valid for the whole run, which holds for the four getters below as well.
std::span<const SampleEntry> SampleInventory() {
    return kInventory;
}
std::span<const SamplePack> SamplePacks() {
    return kPacks;
}
// The entries compare with SampleFile::path, not with SampleEntry::path, since one of them exists
// only after its row has been expanded. The comparison has to be on characters, as these are plain
// pointers to separate literals.
std::span<const char* const> SampleScrambled() {
    return kScrambled;
}
// The index into this span is the same number that expanded {hero} files carry as param, so a
// param of 3 leads back to "Verel".
std::span<const char* const> HeroineNames() {
    return kHeroines;
}
// The values are stage numbers and have gaps, so an index into this span is not a stage: index 5
// is stage 89. Files expanded from {stage} rows carry the stage number itself as param.
std::span<const int> SampleStages() {
    return kStages;
}
bool IsOptional(const SampleEntry& entry) {
    // A demo is missing only until it is first recorded, which needs the rest of the data.
    return entry.look == Look::SongMp3 || entry.look == Look::DemoKeys;
}

} // namespace tools

namespace tools {
namespace {

// Enemy bank counts by kind (10..35): variants and frames read (p's files live in basic/).
void EnemyBankCounts(int kind, int& variants, int& frames) {
    // Kind 10 is 'a' and 35 is 'z', so kind 13 is 'd'. The sum relies on the letters having
    // consecutive codes, as they do in ASCII.
    const char k = char('a' + kind - 10);
    // The usual bank is 3 variants of 2 frames, 6 files; the tests below override one of the two
    // counts. With them d and x have 12 files, e and f have 9, and m, n and z have 18. Leaving out
    // p, the 25 letters give 204 files, and p alone gives 6.
    variants = 3;
    frames = 2;
    if (k == 'd' || k == 'x') frames = 4;
    if (k == 'e' || k == 'f') frames = 3;
    // Nine is also the upper bound for variants: ExpandInventory writes the variant as one
    // character counted from '1' and gives it a single decimal digit in param, so a tenth would
    // break the name and a further one the number too.
    if (k == 'm' || k == 'n' || k == 'z') variants = 9;
}

// Returns the piece of a bar-separated text at a position counted from 0. A text without bars is
// returned whole for any position, which lets all files of a numbered row share one caption. A
// position beyond the last piece gives an empty string, as does a null text.
std::string Alternative(const char* text, int position) {
    // Many rows have no text, and a std::string must not be built from a null pointer, so this
    // test has to come first.
    if (text == nullptr) return {};
    std::string all = text;
    if (all.find('|') == std::string::npos) return all;
    // Each turn moves start just past the next bar. For "EASY|NORMAL|HARD" and position 1 the bar
    // is found at 4, so start becomes 5; the next bar is at 11, and the 6 characters between them
    // are "NORMAL".
    std::size_t start = 0;
    for (int i = 0; i < position; ++i) {
        start = all.find('|', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last piece find returns npos. The length is then still far larger than what remains,
    // and substr cuts it at the end of the string.
    return all.substr(start, all.find('|', start) - start);
}

// Works on its own copy of s and returns it unchanged when `what` does not occur. Only the first
// occurrence is replaced, which is enough for the table because no path repeats a token; a row
// that used {hero} twice would keep the second one in its file name.
std::string ReplaceFirst(std::string s, const std::string& what, const std::string& with) {
    const std::size_t at = s.find(what);
    if (at != std::string::npos) s.replace(at, what.size(), with);
    return s;
}

// The match is exact, including case. The -1 is an ordinary result: ExpandNumbers offers it every
// word it puts into a %s slot, and words such as "sound" or "1st" are not heroines.
int HeroineIndexOf(const std::string& name) {
    for (int i = 0; i < int(std::size(kHeroines)); ++i)
        if (name == kHeroines[i]) return i;
    return -1;
}

// Appends one record for each number of the row, or a single record when the path has no slot. The
// path comes in with its brace token already replaced, which is why it is passed apart from the
// row. The param given here goes into the records in place of the row's own value, and a heroine's
// name in a %s slot can replace it once more. The records keep the address of e, so e must be the
// table element itself and not a temporary copy.
void ExpandNumbers(const SampleEntry& e, const std::string& path, int param, std::vector<SampleFile>& out) {
    // Looks at the path alone. A percent sign in the text has no effect here, so the caption "%x="
    // of BonusSign.bmp passes through as it is.
    const bool numbered = path.find('%') != std::string::npos;
    // Without a slot both ends are 0, so the loop runs exactly once and the file gets index 0,
    // whatever the row's range says. With a slot both ends are included: 1 to 12 gives twelve
    // files.
    const int first = numbered ? e.first : 0;
    const int last = numbered ? e.last : 0;
    for (int n = first; n <= last; ++n) {
        SampleFile f;
        f.entry = &e;
        f.index = n;
        f.param = param;
        // Alternatives are counted from the row's first number, not from 0 or 1. RankMini%d runs
        // from 1 to 3, so n = 1 takes "EASY"; the demo keys run from 0 to 4, so there n = 0 takes
        // "Lumi".
        f.text = Alternative(e.text, n - first);
        // The %s rows must be caught before the snprintf branch, which passes an int and would
        // make a %s conversion undefined. Here the chosen text itself completes the name, so a row
        // needs as many alternatives as numbers; a number without one would get an empty word in
        // its path.
        if (path.find("%s") != std::string::npos) {
            f.path = ReplaceFirst(path, "%s", f.text);
            // A heroine's place in the row's text can differ from her place in kHeroines. The demo
            // key row leaves out Drusa, so Teyla has index 4 there, but her param becomes 5. Words
            // that name no heroine keep the param that was passed in, such as 50 for the first
            // config labels.
            if (const int h = HeroineIndexOf(f.text); h >= 0) f.param = h;
        } else if (numbered) {
            char buffer[256];
            // The path itself is the format, so a numbered pattern may hold just one integer
            // conversion and no other percent sign. EnemyBomb%02d.bmp with 7 becomes
            // EnemyBomb07.bmp. A result longer than 255 characters would be cut.
            std::snprintf(buffer, sizeof buffer, path.c_str(), n);
            f.path = buffer;
        } else {
            f.path = path;
        }
        // Lets one caption show its own number: "LV #" with n = 12 becomes "LV 12". This runs
        // after the path is complete, so it affects only the text, and only the first # is
        // replaced.
        const std::size_t hash = f.text.find('#');
        if (hash != std::string::npos) f.text.replace(hash, 1, std::to_string(n));
        out.push_back(std::move(f));
    }
}

// Expands a row whose token stands for a fixed set of suffixes. The index is the position in
// `names`, counted from 0, while param stays the row's own. Unlike ExpandNumbers it fills no %
// slot, so a row cannot combine such a token with a number.
void ExpandFamily(const SampleEntry& e, const std::string& token, std::span<const char* const> names,
                  std::vector<SampleFile>& out) {
    int i = 0;
    for (const char* name : names) {
        // Every file of the family gets the first alternative of the text, not one per name. The
        // rows that come here have a null text, so theirs is empty.
        out.push_back({ReplaceFirst(e.path, token, name), &e, i++, e.param, Alternative(e.text, 0)});
    }
}

} // namespace

// Builds the complete file list. Records follow the table's order, and within a row the brace
// token varies slower than the number: Data-{hero}/Act%d.BMP gives Lumi's four files, then
// Wenna's, 24 in all. Only one kind of brace token is resolved per row, the first that matches in
// the chain below, so a second kind would stay in the path. Equal paths from different rows are
// not merged.
std::vector<SampleFile> ExpandInventory() {
    // The order matters, not just the content: ExpandFamily stores the position as the file's
    // index, so "30a" is 4. An insertion in the middle would shift the index of each later name.
    // The same goes for the two lists below.
    static constexpr const char* kAngles[] = {"15a", "15b", "22a", "22b", "30a", "30b", "45a", "45b"};
    static constexpr const char* kResidual[] = {"1a", "1b", "2a", "2b"};
    static constexpr const char* kBlades[] = {"1a", "1", "1b", "2a", "2", "2b", "3a", "3", "3b"};
    std::vector<SampleFile> out;
    for (const SampleEntry& e : kInventory) {
        const std::string path = e.path;
        if (path.find("{hero}") != std::string::npos) {
            // The heroine's index takes the place of the row's param in the record. The row's
            // value is still reachable through the entry pointer, which is what tells the Pow%da
            // rows (0) from the Pow%db rows (1). The numbers start again at the row's first for
            // each heroine.
            for (int h = 0; h < int(std::size(kHeroines)); ++h)
                ExpandNumbers(e, ReplaceFirst(path, "{hero}", kHeroines[h]), h, out);
        } else if (path.find("{stage}") != std::string::npos) {
            // Here param is the stage number, 99 for the last stage, and not a position in
            // kStages. The {stage} rows add up to 9 files for each stage, since back%d is split
            // into two rows of different width, so the 9 stages give 81 files.
            for (int s : kStages) {
                char digits[8];
                // Two digits with a leading zero match the folder names: stage 3 becomes Stage03.
                // The literal row for Stage02/a1a.bmp depends on the same spelling.
                std::snprintf(digits, sizeof digits, "%02d", s);
                ExpandNumbers(e, ReplaceFirst(path, "{stage}", digits), s, out);
            }
        } else if (path.find("{enemy") != std::string::npos) {
            // The branch test leaves out the closing brace, so it catches {enemy} and {enemyp}
            // alike; the full token then tells them apart. The split exists because the files of
            // letter p lie under GameData/basic, while the others lie under GameData/enemy.
            const bool onlyP = path.find("{enemyp}") != std::string::npos;
            // Counts files across the whole row and does not restart for each kind, so the {enemy}
            // row uses indexes 0 to 203 and the {enemyp} row 0 to 5.
            int position = 0;
            for (int kind = 10; kind <= 35; ++kind) {
                const char k = char('a' + kind - 10);
                // Skips a kind when the letter and the row disagree: p in the general row, and any
                // other letter in the p row. Each letter is thus expanded by exactly one of the
                // two rows.
                if ((k == 'p') != onlyP) continue;
                int variants = 0, frames = 0;
                EnemyBankCounts(kind, variants, frames);
                for (int v = 0; v < variants; ++v)
                    for (int f = 0; f < frames; ++f) {
                        // Letter, variant from '1', frame from 'a', then the 0 that ends the
                        // string. Kind 13 with v = 1 and f = 3 gives "d2d" and a param of 1313.
                        // The parts come back by division: 1313 / 100 is the kind, the tens digit
                        // is v and the units digit is f, which holds while both stay below 10.
                        const char name[4] = {k, char('1' + v), char('a' + f), 0};
                        out.push_back({ReplaceFirst(path, onlyP ? "{enemyp}" : "{enemy}", name),
                                       &e,
                                       position++,
                                       kind * 100 + v * 10 + f,
                                       {}});
                    }
            }
        } else if (path.find("{angle}") != std::string::npos) {
            // Turns the Vulcan{angle} row into Vulcan15a.BMP to Vulcan45b.BMP, with indexes 0 to
            // 7. The plain Vulcan.BMP has no token and comes from a row of its own.
            ExpandFamily(e, "{angle}", kAngles, out);
        } else if (path.find("{residual}") != std::string::npos) {
            ExpandFamily(e, "{residual}", kResidual, out);
        } else if (path.find("{blade}") != std::string::npos) {
            ExpandFamily(e, "{blade}", kBlades, out);
        } else {
            // Rows without a brace token end here, whether they name one file or a numbered
            // series, and this is the branch that passes on the row's own param. A misspelled
            // token would also arrive here and stay in the file name as it is.
            ExpandNumbers(e, path, e.param, out);
        }
    }
    // The entry pointers in the records refer to kInventory and not to anything local, so they
    // remain valid after the return and when the vector is copied or sorted.
    return out;
}

} // namespace tools
