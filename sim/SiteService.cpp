#include "SiteService.h"

#include "Prng.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace sim {

namespace {

// Standard Base64 with padding; nullopt for anything else.
std::optional<std::string> decodeBase64(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Four characters carry three bytes, so any other length is rejected; an empty text decodes to
    // an empty string.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned int group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            const bool last = i + 4 == text.size();
            // '=' counts only in the final group, third or fourth place, and a third-place '='
            // must be followed by another; e.g. "QQ==" builds 16 and 16, shifts twice for padding
            // 2, and yields the single byte 'A'.
            if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++padding;
                // The shift keeps the data bits at the top of the 24-bit group, where the byte
                // extraction below expects them.
                group <<= 6;
                continue;
            }
            const auto at = alphabet.find(c);
            if (at == std::string::npos || padding > 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<unsigned int>(at);
        }
        out += static_cast<char>((group >> 16) & 0xFF);
        // One '=' drops the group's last byte and two drop its last two.
        if (padding < 2) {
            out += static_cast<char>((group >> 8) & 0xFF);
        }
        if (padding < 1) {
            out += static_cast<char>(group & 0xFF);
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Each '%' must be followed by two hex digits in either case; e.g. "a%2Fb" gives "a/b", while
// "a%2" or "%zz" gives nullopt. Every other character, '+' included, passes unchanged.
std::optional<std::string> percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Escapes the five characters that could open markup or close an attribute value; all other bytes,
// non-ASCII ones included, are copied as they are.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Text a browser would show changed inside <p>: leading, trailing or repeated white space, or
// any white space other than a plain space.
bool needsPreformatted(const std::string& text) {
    // Empty text goes inside <p>.
    if (text.empty()) {
        return false;
    }
    if (text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos) {
        return true;
    }
    return text.find_first_of("\t\r\n\f\v") != std::string::npos;
}

// Binary mode returns the bytes unchanged; nullopt when the file cannot be opened or the stream
// goes bad during the read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

} // namespace

SiteService::SiteService(Settings settings) : settings_(std::move(settings)) {}

// The version and installer routes match exact paths; the database route matches any path starting
// with the prefix and leaves the rest to databaseFile.
void SiteService::addRoutes(Endpoints& endpoints) const {
    endpoints.addGetRoute(kVersionPath, [this](const auto&) { return versionPage(); });
    endpoints.addGetRoute(kInstallerPath, [this](const auto&) { return installer(); });
    endpoints.addGetPrefixRoute(kDatabasePrefix,
                                [this](const auto& req) { return databaseFile(req); });
}

std::string SiteService::builtInInstaller() {
    // "MZ" like any Windows program, then bytes of a fixed seed.
    std::string bytes(kBuiltInInstallerSize, '\0');
    // The seed is a fixed string, so every run yields the same bytes; each next() word fills eight
    // bytes, lowest byte first, before the first two bytes are overwritten.
    Prng prng(stableHash("VX_Installer.exe"));
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t word = prng.next();
        // The second bound keeps the last word from writing past the end when the size is not a
        // multiple of eight.
        for (std::size_t j = 0; j < 8 && i + j < bytes.size(); ++j, word >>= 8) {
            bytes[i + j] = static_cast<char>(word & 0xFF);
        }
    }
    bytes[0] = 'M';
    bytes[1] = 'Z';
    return bytes;
}

std::string SiteService::versionHtml(const std::string& text) {
    // E.g. "1.0" gives "<p>1.0</p>", while " 1.0" gives "<pre> 1.0</pre>" so that the leading
    // space survives rendering.
    const bool pre = needsPreformatted(text);
    return std::string("<html><head><title>Version</title></head><body>") +
           (pre ? "<pre>" : "<p>") + escapeHtml(text) + (pre ? "</pre>" : "</p>") +
           "</body></html>";
}

Answer SiteService::versionPage() const {
    Answer answer{200, versionHtml(settings_.versionText), "text/html; charset=utf-8"};
    // no-store makes a client fetch the current text on every request.
    answer.headers.emplace_back("Cache-Control", "no-store");
    return answer;
}

Answer SiteService::installer() const {
    return Answer{200, settings_.installer, "application/octet-stream"};
}

bool SiteService::authorized(const httplib::Request& req) const {
    // A missing header yields an empty string, which has no space and so fails here.
    const std::string header = req.get_header_value("Authorization");
    const auto space = header.find(' ');
    if (space == std::string::npos) {
        return false;
    }
    std::string scheme = header.substr(0, space);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // One or more spaces may separate the scheme, matched in any letter case, from the
    // credentials.
    const auto start = header.find_first_not_of(' ', space);
    if (scheme != "basic" || start == std::string::npos) {
        return false;
    }
    const auto credentials = decodeBase64(header.substr(start));
    // The decoded text must equal user:password exactly; e.g. user "a" with password "b" matches
    // only "Basic YTpi".
    return credentials && *credentials == settings_.user + ":" + settings_.password;
}

std::optional<std::string> SiteService::databaseFileName(const std::string& target, int& status) {
    // Defaults to 404 so that every early return without a more specific cause reports no such
    // file.
    status = 404;
    const std::string path = target.substr(0, target.find('?'));
    const std::string prefix = kDatabasePrefix;
    // rfind at position 0 tests only whether path starts with the prefix.
    if (path.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> segments;
    std::size_t start = prefix.size();
    // Empty segments are kept, so "a//b" or a trailing slash gives a count other than two and ends
    // in 404.
    for (;;) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // Decoding comes after the split, so an encoded "%2F" cannot add a segment; a decoded slash,
    // backslash or NUL, a lone ".", or any ".." inside a segment gives 400, e.g. "db/%2E%2E".
    // These checks run before the count check, so "db/a/.." also gives 400.
    for (std::string& segment : segments) {
        auto decoded = percentDecode(segment);
        if (!decoded) {
            status = 400;
            return std::nullopt;
        }
        segment = std::move(*decoded);
        if (segment == "." || segment.find("..") != std::string::npos ||
            segment.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
            status = 400;
            return std::nullopt;
        }
    }
    // E.g. the target "<prefix>db1/a.bin?x=1" gives "db1/a.bin", the query having been cut off
    // above.
    if (segments.size() != 2 || segments[0].empty() || segments[1].empty()) {
        return std::nullopt;
    }
    return segments[0] + "/" + segments[1];
}

Answer SiteService::databaseFile(const httplib::Request& req) const {
    // Authorization comes first, so without valid credentials every address gets 401 with a
    // challenge naming kRealm, never a 400 or 404.
    if (!authorized(req)) {
        Answer answer = errorAnswer(401, "user name or password wrong");
        answer.headers.emplace_back("WWW-Authenticate",
                                    std::string("Basic realm=\"") + kRealm + "\"");
        return answer;
    }
    int status = 404;
    const auto name = databaseFileName(req.target, status);
    if (!name) {
        return errorAnswer(status, status == 400 ? "bad file name" : "no such file");
    }
    // An empty root serves no files at all.
    if (settings_.databaseRoot.empty()) {
        return errorAnswer(404, "no such file");
    }
    const std::filesystem::path file = std::filesystem::path(settings_.databaseRoot) / *name;
    std::error_code error;
    // The error_code overload reports failure instead of throwing; folders and missing paths both
    // give 404.
    if (!std::filesystem::is_regular_file(file, error)) {
        return errorAnswer(404, "no such file");
    }
    auto bytes = readWholeFile(file);
    if (!bytes) {
        // 500 is reached only when a regular file exists but cannot be read.
        return errorAnswer(500, "cannot read the file");
    }
    return Answer{200, std::move(*bytes), "application/octet-stream"};
}

} // namespace sim
