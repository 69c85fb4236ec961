#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// InternetRanking.txt, rewritten in the working folder at every exit: how to enter the online
// ranking, the best 2-minute score-attack score and a ranking password for it. Shift-JIS,
// lines ended by CR LF:
//    1    "＊＊＊＊Larkwind　インターネットランキング＊＊＊＊"
//    2    (empty)
//    3-4  how to send the password
//    5    (empty)
//    6    where to send it
//    7    the ranking page's address (a build setting, empty by default)
//    8    (empty)
//    9-10 copy and paste it
//    11-12 (empty)
//    13   "・２分のパスワードはこちらです。[ " score "点 ]"
//    14   the password, or "まだハイスコアを更新していません。" when there is no score above 0
//
// The password is 24 upper-case letters and digits: three groups of 8 characters (the score,
// a random value, a checksum of the first two groups), rearranged by a fixed permutation.
// Each group holds the low 31 bits of its value, 4 bits per character, most significant
// first; each 4-bit value v is written as RankingCharacters[v] or RankingCharacters[v + 16],
// the choice drawn from SystemRand, so the same score gives a new password at every exit.

constexpr const char* RankingFileName = "InternetRanking.txt";
constexpr int RankingGroupLength = 8;
constexpr int RankingPasswordLength = 3 * RankingGroupLength;

// 32 characters, 0 O 1 I left out so that nothing reads as something else.
constexpr std::string_view RankingCharacters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
static_assert(RankingCharacters.size() == 32);

// Indexed by password position: the position in the three concatenated groups it takes.
constexpr int RankingPermutation[RankingPasswordLength] = {
    13, 2, 21, 8, 17, 0, 10, 23, 5, 15, 19, 3, 11, 22, 7, 1, 16, 12, 20, 6, 9, 18, 4, 14,
};

// One 8-character group for the low 31 bits of `value`; draws 8 numbers from SystemRand.
std::string EncodeRankingGroup(std::uint32_t value);
// The checksum of the score and random groups (16 characters), 31 bits.
std::uint32_t RankingChecksum(std::string_view scoreAndRandomGroups);
// The 24-character password for a score above 0.
std::string BuildRankingPassword(std::int32_t score);

// The file's text in UTF-8 with CR LF line ends, for the given best score.
std::string BuildRankingText(std::int32_t score);
// Writes the file for the best 2-minute score-attack record. 0 done; 1 the text could not be
// converted; otherwise the file layer's write codes plus 1 (2 not opened, 3 not written,
// 4 not closed). The game ignores the result.
int WriteRankingFile(const std::string& path);
