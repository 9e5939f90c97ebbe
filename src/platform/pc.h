// The emulated PC the programs run on: video memory and adapter registers,
// BIOS and DOS services, keyboard, mouse driver, printer and serial ports,
// clock, and the DOS file and directory services with their result codes.
//
// Program code reaches the machine only through this header, in the same
// terms the programs always used: segment:offset memory, I/O ports, software
// interrupts with registers, and Turbo-style file calls that return an I/O
// result code (0 = success).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// ---------------------------------------------------------------- registers
// The 8086 register file as an interrupt call sees it. The byte halves are
// accessors so that callers write r.SetAh(0x0F) as the programs always did.
struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, flags = 0;
    uint8_t Ah() const { return static_cast<uint8_t>(ax >> 8); }
    uint8_t Al() const { return static_cast<uint8_t>(ax); }
    uint8_t Bh() const { return static_cast<uint8_t>(bx >> 8); }
    uint8_t Bl() const { return static_cast<uint8_t>(bx); }
    uint8_t Ch() const { return static_cast<uint8_t>(cx >> 8); }
    uint8_t Cl() const { return static_cast<uint8_t>(cx); }
    uint8_t Dh() const { return static_cast<uint8_t>(dx >> 8); }
    uint8_t Dl() const { return static_cast<uint8_t>(dx); }
    void SetAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
    void SetAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
    void SetBh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
    void SetBl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
    void SetCh(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
    void SetCl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
    void SetDh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
    void SetDl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }
};

// Software interrupts: 10h video BIOS, 11h equipment word, 14h serial port,
// 16h BIOS keyboard, 17h printer, 21h DOS (functions 07h, 0Bh, 2Ah, 2Ch),
// 33h mouse driver (functions 0, 3, 4, 7, 8, 0Fh).
void Intr(uint8_t vector, Registers& r);
inline void MsDos(Registers& r) { Intr(0x21, r); }

// ---------------------------------------------------------------- memory
// Real-mode memory as the programs address it. B000h and B800h are the
// Hercules and CGA/text video buffers; A000h is the EGA window onto its four
// planes, with reads loading the latches and writes going through the
// Graphics Controller (write mode 0) and the Sequencer Map Mask. 0040h is the
// BIOS data area (mode byte at 0049h). Other addresses read as 0 and ignore
// writes.
uint8_t PeekB(uint16_t segment, uint16_t offset);
void PokeB(uint16_t segment, uint16_t offset, uint8_t value);

// ---------------------------------------------------------------- ports
uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);
// A word written to an index/data pair: low byte to port, high byte to port+1.
void OutPortW(uint16_t port, uint16_t value);

// ---------------------------------------------------------------- files
// I/O result codes, as the Turbo run time gave them.
enum IoResult : int16_t {
    IoOk = 0,
    IoFileNotFound = 2,
    IoPathNotFound = 3,
    IoTooManyFiles = 4,
    IoAccessDenied = 5,
    IoInvalidHandle = 6,
    IoInvalidAccessCode = 12,
    IoInvalidDrive = 15,
    IoCannotRemoveCurrentDir = 16,
    IoNotSameDevice = 17,
    IoDiskRead = 100,
    IoDiskWrite = 101,
    IoNotAssigned = 102,
    IoNotOpen = 103,
    IoNotOpenForInput = 104,
    IoNotOpenForOutput = 105,
    IoInvalidNumeric = 106,
    // A critical error answered "ignore": 150 + the critical-error code
    // (150 write protected, 152 drive not ready, 159 printer out of paper).
    IoCriticalError = 150,
};

// A file of fixed-size records, opened by Reset or Rewrite. Positions and
// sizes count records. The record size is given when the file is opened.
struct DosFile {
    int handle = -1;             // index into the platform's open-file table
    uint16_t recordSize = 128;
    std::string name;            // the name as the program gave it
};

// Reset: open an existing file for reading and writing (read only when
// readOnly); Rewrite: create or truncate. Both return an I/O result.
int16_t FileReset(DosFile& f, const std::string& name, uint16_t recordSize, bool readOnly = false);
int16_t FileRewrite(DosFile& f, const std::string& name, uint16_t recordSize);
int16_t FileClose(DosFile& f);
int16_t FileSeek(DosFile& f, int32_t record);
int16_t FilePos(DosFile& f, int32_t& record);
int16_t FileSize(DosFile& f, int32_t& records);
int16_t FileTruncate(DosFile& f);   // cut the file at the current position
// Whole records only: a read that cannot be satisfied in full returns
// IoDiskRead with the part that was there copied into buf.
int16_t FileRead(DosFile& f, void* buf, uint16_t records);
int16_t FileWrite(DosFile& f, const void* buf, uint16_t records);
bool FileIsOpen(const DosFile& f);
// DOS function 68h, commit file: what the open file's buffers hold is
// written to the host file now, so that it outlives the program's end,
// however sudden; the file stays open. Returns the result of that write.
int16_t FileCommit(DosFile& f);

int16_t FileErase(const std::string& name);
int16_t FileRename(const std::string& oldName, const std::string& newName);

// Directory search (DOS 4Eh/4Fh): wildcards * and ? in the last component,
// matched without regard to case.
enum FileAttr : uint8_t { AttrReadOnly = 0x01, AttrHidden = 0x02, AttrSystem = 0x04,
                          AttrVolume = 0x08, AttrDirectory = 0x10, AttrArchive = 0x20,
                          AttrAnyFile = 0x3F };
struct SearchRec {
    std::string name;     // name only, no directory
    uint8_t attr = 0;
    int32_t size = 0;
    // private to the platform
    std::vector<std::string> pending;
    std::string directory;
};
// Matches come sorted by name without regard to case, so every listing of
// the same directory is the same. Ordinary files are always found; hidden
// (on this host: names starting with ".") and directory entries only when
// attr asks for them; "." and ".." never.
constexpr int16_t IoNoMoreFiles = 18;
int16_t FindFirst(const std::string& pattern, uint8_t attr, SearchRec& s);  // 18 = no more files
int16_t FindNext(SearchRec& s);

int16_t MkDir(const std::string& path);
int16_t RmDir(const std::string& path);
int16_t ChDir(const std::string& path);
// Current directory of the emulated machine (drive 0 = current drive).
int16_t GetDir(uint8_t drive, std::string& path);
// Full path of name against the current directory, as DOS FExpand.
std::string FExpand(const std::string& name);
// The separator the host uses where a DOS program split at "\" or ":".
char PathSeparator();
bool IsPathSeparator(char c);

// ---------------------------------------------------------------- critical errors
// Interrupt 24h. DOS calls the installed handler for write-protected media,
// drives not ready and printers out of paper; the handler answers with
// 0 ignore, 1 retry, 2 abort.
struct CriticalError {
    bool characterDevice = false;  // AH bit 7
    uint8_t drive = 0;             // AL, for disk errors
    uint8_t code = 0;              // low byte of DI
};
using CriticalHandler = uint8_t (*)(const CriticalError&);
CriticalHandler GetCriticalHandler();
void SetCriticalHandler(CriticalHandler handler);

// ---------------------------------------------------------------- program end
// Thrown to end the program (quit from an error box, the window closed, the
// headless script run out); caught by the main procedure, which tidies up and
// returns the code as the exit status.
struct ProgramEnd {
    int exitCode = 0;
};

}  // namespace pc
