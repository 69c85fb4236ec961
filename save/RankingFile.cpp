/*
 * Builds the ranking text around the best 2-minute score, converts it to Shift-JIS and writes it
 * in one go. For a score above 0 the password is made from three encoded groups, whose characters
 * are then rearranged. The checksum is taken over encoded characters, so the groups must be built
 * in order.
 */
#include "save/RankingFile.h"

#include <array>

#include "core/Random.h"
#include "platform/files/ShiftJis.h"
#include "resources/File.h"
#include "save/Records.h"

#ifndef LARKWIND_RANKING_PAGE
#define LARKWIND_RANKING_PAGE ""
#endif

namespace {

constexpr bool IsPermutation(const int (&order)[RankingPasswordLength]) {
    std::array<bool, RankingPasswordLength> seen{};
    for (int index : order) {
        if (index < 0 || index >= RankingPasswordLength || seen[index]) return false;
        seen[index] = true;
    }
    return true;
}
// A repeated or out-of-range index would lose a character of the password, so such a table does
// not compile.
static_assert(IsPermutation(RankingPermutation));

constexpr std::uint32_t LowBits = 0x7FFFFFFF;

} // namespace

std::string EncodeRankingGroup(std::uint32_t value) {
    value &= LowBits;
    std::string group;
    // Shifts run from 28 down to 0. With bit 31 masked off, the first nibble is at most 7.
    for (int shift = 4 * (RankingGroupLength - 1); shift >= 0; shift -= 4) {
        std::uint32_t nibble = value >> shift & 15;
        // Nibble 5 is written as F (index 5) or X (index 21); both stand for the same value.
        group += RankingCharacters[nibble + 16 * SystemRandom(2)];
    }
    return group;
}

std::uint32_t RankingChecksum(std::string_view scoreAndRandomGroups) {
    // FNV-1a over the characters.
    std::uint32_t hash = 2166136261u;
    for (char c : scoreAndRandomGroups) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash & LowBits;
}

std::string BuildRankingPassword(std::int32_t score) {
    // The bound is 2^31, one more than a signed 32-bit number holds, hence the 64-bit type.
    std::uint32_t random = SystemRandom(std::int64_t{LowBits} + 1);
    std::string groups = EncodeRankingGroup(static_cast<std::uint32_t>(score));
    groups += EncodeRankingGroup(random);
    // Hashes the 16 characters as written, so the random choice of letters changes the checksum
    // even for equal values.
    groups += EncodeRankingGroup(RankingChecksum(groups));
    std::string password(RankingPasswordLength, ' ');
    // Position 0 takes groups[13], the sixth character of the random group.
    for (int i = 0; i < RankingPasswordLength; ++i) password[i] = groups[RankingPermutation[i]];
    return password;
}

std::string BuildRankingText(std::int32_t score) {
    const std::string lines[] = {
        "＊＊＊＊Larkwind　インターネットランキング＊＊＊＊",
        "",
        "パスワードをランキング登録フォームから送信してください。",
        "貴方のハイスコアをエントリーします！",
        "",
        "以下のホームページより登録してください。",
        LARKWIND_RANKING_PAGE,
        "",
        "パスワードはコピー＆ペーストで登録してください。",
        "間違いがなく、確実に登録できます。",
        "",
        "",
        "・２分のパスワードはこちらです。[ " + std::to_string(score) + "点 ]",
        score > 0 ? BuildRankingPassword(score) : "まだハイスコアを更新していません。",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

int WriteRankingFile(const std::string& path) {
    std::string shiftJis;
    if (!platform::Utf8ToShiftJis(BuildRankingText(GetScoreAttackRecord(true, 0)), shiftJis)) return 1;
    int code = WriteWholeFile(path, shiftJis.data(), static_cast<std::uint32_t>(shiftJis.size()));
    // Moves the write codes up by one, because 1 already means a failed conversion.
    return code == 0 ? 0 : code + 1;
}
