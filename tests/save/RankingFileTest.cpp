/*
 * Checks the ranking file and the password in it. A decoder written here reverses
 * BuildRankingPassword, so a password can be compared with the score it was made from. SetUp
 * reseeds SystemRand and clears the records, both global, so that runs repeat and a test starts
 * without a score. WriteRankingFile takes the best 2-minute score and writes 14 CR LF lines in
 * Shift-JIS, the last being the password or, without a score, a message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "core/Random.h"
#include "save/ByteReader.h"
#include "save/RankingFile.h"
#include "save/Records.h"
#include "support/TempFolder.h"

namespace {

// What the ranking service does with a password: undo the permutation, check the checksum
// and read the score group back.
std::optional<std::uint32_t> DecodeRankingPassword(const std::string& password) {
    if (password.size() != RankingPasswordLength) return std::nullopt;
    std::string groups(RankingPasswordLength, ' ');
    // Place i of the password holds the character that belongs at RankingPermutation[i], so this
    // restores the group order.
    for (int i = 0; i < RankingPasswordLength; ++i) groups[RankingPermutation[i]] = password[i];
    auto decodeGroup = [&](int group) -> std::optional<std::uint32_t> {
        std::uint32_t value = 0;
        for (int i = 0; i < RankingGroupLength; ++i) {
            std::size_t index = RankingCharacters.find(groups[group * RankingGroupLength + i]);
            if (index == std::string_view::npos) return std::nullopt;
            // Characters 16 places apart stand for the same digit: index 5 and index 21 both give
            // 5. Eight characters of 4 bits fill the 32-bit value.
            value = value << 4 | (index % 16);
        }
        return value;
    };
    auto score = decodeGroup(0);
    auto checksum = decodeGroup(2);
    // Group 1 must be readable but its value is not used; its characters count through the
    // checksum, which covers groups 0 and 1.
    if (!score || !decodeGroup(1) || !checksum) return std::nullopt;
    if (*checksum != RankingChecksum(std::string_view(groups).substr(0, 2 * RankingGroupLength))) return std::nullopt;
    return score;
}

bool IsUpperAlphanumeric(const std::string& text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // unsigned char keeps bytes from 0x80 up positive, so the shift gives an index from 0 to 15.
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

class RankingFileTest : public testing::Test {
protected:
    void SetUp() override {
        SystemRand.Reseed(20261218);
        CByteReader nothing(nullptr, 0);
        LoadRecords(nothing, false);
    }
    // The file's lines, which must all end in CR LF.
    std::vector<std::string> WriteAndReadLines() {
        std::string path = (folder.Path() / RankingFileName).string();
        EXPECT_EQ(WriteRankingFile(path), 0);
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> lines;
        std::size_t start = 0;
        // start stays just behind the last CR LF found, so unfinished text at the end leaves it
        // short of the file's size.
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "the last line ends in CR LF too";
        for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
        return lines;
    }
    TempFolder folder;
};

// 15 and 16 lie on either side of a carry into the next digit, and 0x7FFFFFFF is the largest
// int32. Each score is tried fifty times because its password varies by chance.
TEST_F(RankingFileTest, EveryPasswordDecodesToItsScore) {
    for (std::int32_t score : {1, 9, 15, 16, 123450, 500000, 99999999, 0x7FFFFFFF}) {
        for (int exit = 0; exit < 50; ++exit) {
            std::string password = BuildRankingPassword(score);
            ASSERT_EQ(password.size(), 24u);
            ASSERT_TRUE(IsUpperAlphanumeric(password)) << password;
            ASSERT_EQ(DecodeRankingPassword(password), static_cast<std::uint32_t>(score)) << password;
        }
    }
}

TEST_F(RankingFileTest, TwoExitsGiveTwoPasswordsForOneScore) {
    std::set<std::string> passwords;
    for (int exit = 0; exit < 20; ++exit) passwords.insert(BuildRankingPassword(123450));
    EXPECT_EQ(passwords.size(), 20u);
}

TEST_F(RankingFileTest, TheChecksumCatchesAChangedCharacter) {
    std::string password = BuildRankingPassword(123450);
    for (int i = 0; i < RankingPasswordLength; ++i) {
        std::string changed = password;
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        // An empty optional differs from any number, so a refused password passes as well.
        EXPECT_NE(DecodeRankingPassword(changed), 123450u) << i;
    }
}

TEST_F(RankingFileTest, FileForAKnownScore) {
    InsertScoreAttackRecord(true, 123450);
    InsertScoreAttackRecord(false, 999999); // the 5-minute list is not the one written
    std::vector<std::string> lines = WriteAndReadLines();
    ASSERT_EQ(lines.size(), 14u);
    // "＊＊＊＊Larkwind　" in Shift-JIS.
    EXPECT_EQ(Hex(lines[0].substr(0, 18)), "81968196819681964c61726b77696e648140");
    for (int empty : {1, 4, 6, 7, 10, 11}) EXPECT_EQ(lines[empty], "") << empty;
    // "・２分のパスワードはこちらです。[ 123450点 ]"
    EXPECT_EQ(Hex(lines[12]), "8145825195aa82cc83708358838f815b836882cd82b182bf82e782c582b7"
                              "81425b20313233343530935f205d");
    EXPECT_TRUE(IsUpperAlphanumeric(lines[13]));
    EXPECT_EQ(DecodeRankingPassword(lines[13]), 123450u);

    // The same path is written again and still has 14 lines, not 28, so the old content is
    // replaced.
    std::vector<std::string> again = WriteAndReadLines();
    ASSERT_EQ(again.size(), 14u);
    EXPECT_NE(again[13], lines[13]) << "every exit writes a new password";
    EXPECT_EQ(DecodeRankingPassword(again[13]), 123450u);
}

TEST_F(RankingFileTest, FileWithoutAScore) {
    std::vector<std::string> lines = WriteAndReadLines();
    ASSERT_EQ(lines.size(), 14u);
    // The last 14 hex digits are the last 7 bytes of the line.
    EXPECT_EQ(Hex(lines[12]).substr(Hex(lines[12]).size() - 14), "5b2030935f205d") << "[ 0点 ]";
    // "まだハイスコアを更新していません。"
    EXPECT_EQ(Hex(lines[13]), "82dc82be836e834383588352834182f08d58905682b582c482a282dc82b982f18142");
}

TEST_F(RankingFileTest, AFileThatCannotBeMadeIsReported) {
    EXPECT_NE(WriteRankingFile((folder.Path() / "no" / "folder" / RankingFileName).string()), 0);
}

} // namespace
