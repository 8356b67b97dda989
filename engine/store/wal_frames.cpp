#include "engine/store/wal_frames.h"

#include "engine/store/sqlite_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

using Checksum = std::pair<std::uint32_t, std::uint32_t>;

// The WAL's own checksum over `bytes` (a multiple of 8), in the word order its
// magic names, going on from `from`.
Checksum WalChecksum(const unsigned char* bytes, std::size_t size, bool bigEndian,
                     Checksum from = {}) {
    auto [s0, s1] = from;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint32_t x0 = 0;
        std::uint32_t x1 = 0;
        if (bigEndian) {
            x0 = BigEndian32(bytes + i);
            x1 = BigEndian32(bytes + i + 4);
        } else {
            std::memcpy(&x0, bytes + i, 4);
            std::memcpy(&x1, bytes + i + 4, 4);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
    return {s0, s1};
}

// The WAL's header, when it is whole.
struct WalHeader {
    bool bigEndian;
    std::size_t pageSize;
    Checksum checksum;
};

std::optional<WalHeader> ReadHeader(const std::string& bytes) {
    if (bytes.size() < kHeader) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t magic = BigEndian32(data);
    const bool bigEndian = magic == 0x377f0683;
    const Checksum checksum = WalChecksum(data, 24, bigEndian);
    if ((magic & 0xfffffffe) != 0x377f0682 || checksum.first != BigEndian32(data + 24) ||
        checksum.second != BigEndian32(data + 28)) {
        return std::nullopt;
    }
    return WalHeader{bigEndian, BigEndian32(data + 8), checksum};
}

}  // namespace

long CountRecoveredWalFrames(const fs::path& wal) {
    const std::string bytes = ReadWhole(wal);
    const std::optional<WalHeader> header = ReadHeader(bytes);
    if (!header) return 0;
    const std::size_t pageSize = header->pageSize;
    // SQLite takes nothing from a WAL of a page size it never writes.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t frameSize = kFrameHeader + pageSize;
    Checksum running = header->checksum;
    long frame = 0;
    long lastCommit = 0;
    for (std::size_t at = kHeader; at + frameSize <= bytes.size(); at += frameSize) {
        const unsigned char* frameHeader = data + at;
        if (std::memcmp(frameHeader + 8, data + 16, 8) != 0) break;  // an older run's frame
        if (BigEndian32(frameHeader) == 0) break;                    // no page number
        running = WalChecksum(frameHeader, 8, header->bigEndian, running);
        running = WalChecksum(frameHeader + kFrameHeader, pageSize, header->bigEndian, running);
        if (running.first != BigEndian32(frameHeader + 16) ||
            running.second != BigEndian32(frameHeader + 20)) {
            break;
        }
        ++frame;
        if (BigEndian32(frameHeader + 4) != 0) lastCommit = frame;
    }
    return lastCommit;
}

std::optional<std::string> FindDroppedWalFrames(const fs::path& wal, long appliedFrames) {
    const std::string bytes = ReadWhole(wal);
    if (bytes.empty()) return std::nullopt;
    const std::optional<WalHeader> header = ReadHeader(bytes);
    if (!header) return std::string("its WAL journal ") + QuotedPath(wal) + " is damaged";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t frameSize = kFrameHeader + header->pageSize;
    std::vector<std::size_t> commits;  // frame numbers of the current run that end a transaction
    std::size_t frames = 0;
    for (std::size_t at = kHeader; at + frameSize <= bytes.size(); at += frameSize) {
        // A frame of the current run carries the header's salts; older ones do not.
        if (std::memcmp(data + at + 8, data + 16, 8) != 0) break;
        ++frames;
        if (BigEndian32(data + at + 4) != 0) commits.push_back(frames);
    }
    // The last frame of the current run is let pass: a write cut short by a
    // kill can leave its header over the older data of a reused WAL.
    for (const std::size_t commit : commits) {
        if (static_cast<long>(commit) > appliedFrames && commit < frames) {
            return std::string("its WAL journal ") + QuotedPath(wal) +
                   " is damaged: committed changes in it cannot be read";
        }
    }
    return std::nullopt;
}
