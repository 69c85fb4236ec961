#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The game's file layer. Every data file is read whole into memory by CFile: the plain file
// when it exists, otherwise the member of the pack archive of its folder (Pack.h). Names
// are relative to one base directory, use '\' or '/' as separators and are matched on disk
// without regard to the case of A..Z (platform/files/CaseBlindPath.h).
//
// Names the game builds are Shift-JIS: the path functions below never take the byte after a
// Shift-JIS lead byte (0x80..0xA0, 0xE0..0xFF) for a separator, and never change its case.
class CFile {
public:
    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Reads the whole file. 0 done; -1 empty name; 1 neither the file nor a pack member of
    // that name was found; 2 the size is not available; 3 no memory for the content;
    // 4 reading failed (also a damaged pack member); 5 closing failed. On any code but 0
    // the object holds no content. Content that begins with the tag "QPK1" is unscrambled.
    int Read(const std::string& name);

    // The content (past the tag when tagged), always followed by one 0 byte so that text
    // can be used as a C string; null when nothing is loaded.
    const std::uint8_t* GetData() const;
    std::uint32_t GetSize() const;

    // The next line, which ends only at CR LF. 0 a line was stored; 1 the end was reached
    // (fewer than 2 bytes left: a last line of one byte is never returned); 3 nothing loaded.
    int ReadLine(std::string& line);

    // Frees the content and deletes the temporary copy, if one was made. Returns 0.
    int Close();

    // Makes the content available under a real file name (GetName) for consumers that open
    // files by name. Content from a pack, or tagged content, is written unscrambled to a new
    // temporary file that Close and the destructor delete; an untagged plain file keeps its
    // own name. The content is released either way. 0 done; 1 nothing loaded; 2 the
    // temporary file could not be made or written (no file is left behind).
    int MakeTemporaryCopy();

    // Writes the content (without the tag) to `name`; the codes of WriteWholeFile.
    int Save(const std::string& name) const;

    // The name passed to the last Read, or the temporary copy's full path.
    std::string GetName() const { return name; }

    bool IsTagged() const { return tagged; }
    bool IsFromPack() const { return fromPack; }

private:
    std::unique_ptr<std::uint8_t[]> data; // size + 1 bytes, the last one 0
    std::uint32_t size = 0;               // content size, the tag included
    std::uint32_t cursor = 0;             // ReadLine's position, an offset into data
    std::string name;
    bool tagged = false;
    bool temporary = false;
    bool fromPack = false;
};

// Turns a game name into a full path: names starting with '/' or "\\", or holding a colon,
// are used unchanged; others are joined to the base directory after their leading "../",
// "./" and separators are taken off (going up stops at the root). Separators in the name
// part become '/'.
std::string ResolvePath(const std::string& name);

// The base directory, always ending in a separator once set; filled from the current
// directory when still empty.
std::string GetBaseDirectory();
void SetBaseDirectory(const std::string& path);
void InitBaseDirectory();

// Cuts the path to its folder, in place: "a/b.txt" -> "a/", "a/b/" -> "a/" (one folder up),
// "b.txt" -> "b.txt/". Returns 1 (path unchanged) for an empty path or a lone top folder.
int GetDirectoryPart(std::string& path);
std::string GetFileNamePart(const std::string& path);
// The text after the last '.' of the file name, without the dot.
std::string GetExtensionPart(const std::string& path);
// A..Z to a..z, leaving double-byte characters alone.
void ToLowerPath(std::string& path);

// A new empty temporary file ("QIL..." in the temporary folder); 0 done, 2 failed.
int MakeTempFileName(std::string& out);

// Writes the bytes to ResolvePath(name), truncating or creating it. 0 done, 1 it can be
// neither opened nor created, 2 the write failed, 3 the close failed.
int WriteWholeFile(const std::string& name, const void* bytes, std::uint32_t size);

// Points the platform's loaders (pictures, sounds, music) at CFile, so that they read pack
// members and tagged files too. Called once by the program entry, and by tests.
void UseFileLayerForPlatformReads();
