// Writes a server fuzzer's seeds, made from the server's own message table (the file under
// servers/ it is built with), so they change with the code: one file per seed in a corpus folder
// that is emptied first, and a libFuzzer dictionary of every field the seeds hold.
//
// Usage: <server>_server_seeds CORPUS-FOLDER DICTIONARY-FILE
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "ServerTarget.h"
#include "UDPEvent.h"

namespace {

namespace fs = std::filesystem;
using serverfuzz::Datagram;
using serverfuzz::Seed;

// libFuzzer takes dictionary words of up to 64 bytes.
constexpr std::size_t kLongestWord = 64;

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

/// A dictionary line: the word in quotes, with every byte outside plain ASCII as \xNN.
std::string DictionaryLine(std::string_view word) {
    std::string line = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line + "\"\n";
}

std::string Dictionary(const std::vector<Seed>& seeds) {
    std::set<std::string> words = {
        std::string(serverfuzz::kSeparator.begin(), serverfuzz::kSeparator.end()),
        std::string(1, UDPEvent::Delimiter)};
    for (const Seed& seed : seeds) {
        for (const Datagram& datagram : seed.datagrams) {
            for (std::string& piece : SplitMessage(datagram.text)) {
                if (!piece.empty() && piece.size() <= kLongestWord) words.insert(std::move(piece));
            }
        }
    }
    std::string text;
    for (const std::string& word : words) text += DictionaryLine(word);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER DICTIONARY-FILE\n", argv[0]);
        return 2;
    }
    try {
        const fs::path corpus = argv[1];
        const std::vector<Seed> seeds = serverfuzz::FuzzedServer().seeds();
        fs::remove_all(corpus);
        fs::create_directories(corpus);
        std::set<std::string> names;
        for (const Seed& seed : seeds) {
            if (!names.insert(seed.name).second)
                throw std::runtime_error("two seeds are named " + seed.name);
            const std::vector<std::uint8_t> input = serverfuzz::EncodeInput(seed.datagrams);
            WriteFile(corpus / seed.name,
                      std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
        }
        WriteFile(argv[2], Dictionary(seeds));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
