#include "dcs/json/JsonConverter.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace volantix::json {

namespace {

const char* const kExpectingRoot = "Expecting '{' or '['";
const char* const kExpectingObject = "Expecting '{'";
const char* const kExpectingArray = "Expecting '['";
const char* const kExpectingValue = "Expecting 'STRING', 'NUMBER', null, true, false, '{', or '['";
const char* const kKeyNotQuoted = "Expecting '\"' or '''";
const char* const kExpectingColon = "Expecting ':'";
const char* const kEndOfText = "Unexpected end of text";
const char* const kTooDeep = "Nesting too deep";
const char* const kTooLong = "Text too long";

// Number runs this long (or longer) do not fit a double without loss, so they stay text.
constexpr qsizetype kLongRunWithPoint = 17;
constexpr qsizetype kLongRunWithoutPoint = 16;

constexpr bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

constexpr std::array<bool, 128> makeTable(const char* members) {
    std::array<bool, 128> table{};
    for (const char* p = members; *p != '\0'; ++p) {
        table[static_cast<unsigned char>(*p)] = true;
    }
    return table;
}

constexpr auto kNumberStart = makeTable("+-0123456789");
constexpr auto kNumberChar = makeTable("+-0123456789.eE");

bool inTable(const std::array<bool, 128>& table, char16_t c) {
    return c < 128 && table[c];
}

constexpr std::array<std::int8_t, 128> makeHexTable() {
    std::array<std::int8_t, 128> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = c >= '0' && c <= '9'   ? static_cast<std::int8_t>(c - '0')
                   : c >= 'a' && c <= 'f' ? static_cast<std::int8_t>(c - 'a' + 10)
                   : c >= 'A' && c <= 'F' ? static_cast<std::int8_t>(c - 'A' + 10)
                                          : std::int8_t{-1};
    }
    return table;
}

constexpr auto kHexDigits = makeHexTable();

int hexValue(char16_t c) {
    return c < 128 ? kHexDigits[c] : -1;
}

bool isStripped(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\t';
}

#if defined(__SSE2__)
// Bit 2k set when code unit k of the eight at p is a CR, LF or tab.
int strippedMask(const char16_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'\r')),
                                                  _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n'))),
                                     _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\t')));
    return _mm_movemask_epi8(hit);
}
#endif

// True when the text holds a CR, LF or tab.
bool hasStripped(const char16_t* s, qsizetype n) {
    qsizetype k = 0;
#if defined(__SSE2__)
    for (; k + 8 <= n; k += 8) {
        if (strippedMask(s + k) != 0) {
            return true;
        }
    }
#endif
    for (; k < n; ++k) {
        if (isStripped(s[k])) {
            return true;
        }
    }
    return false;
}

// Copies s to out without CR, LF and tab; returns the number of code units kept.
qsizetype copyWithoutStripped(const char16_t* s, qsizetype n, char16_t* out) {
    qsizetype k = 0;
    qsizetype kept = 0;
#if defined(__SSE2__)
    // Blocks of eight with nothing to drop are copied whole; indented text is mostly such.
    for (; k + 8 <= n; k += 8) {
        if (strippedMask(s + k) == 0) {
            std::memcpy(out + kept, s + k, 8 * sizeof(char16_t));
            kept += 8;
            continue;
        }
        for (qsizetype j = k; j < k + 8; ++j) {
            out[kept] = s[j];
            kept += isStripped(s[j]) ? 0 : 1;
        }
    }
#endif
    for (; k < n; ++k) {
        out[kept] = s[k];
        kept += isStripped(s[k]) ? 0 : 1;
    }
    return kept;
}

// First index in [from, n) holding `quote` or a backslash; n when there is none.
qsizetype findStringStop(const char16_t* s, qsizetype from, qsizetype n, char16_t quote) {
    qsizetype k = from;
#if defined(__SSE2__)
    const __m128i q = _mm_set1_epi16(static_cast<short>(quote));
    const __m128i bs = _mm_set1_epi16(u'\\');
    for (; k + 8 <= n; k += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, q), _mm_cmpeq_epi16(v, bs)));
        if (mask != 0) {
            return k + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        }
    }
#endif
    while (k < n && s[k] != quote && s[k] != u'\\') {
        ++k;
    }
    return k;
}

std::uint64_t load4(const char16_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// A quick hash of up to twelve code units (both ends and the middle), enough to tell keys apart;
// equal hashes are always confirmed by comparing the text.
std::uint32_t hashKey(const char16_t* p, qsizetype len) {
    std::uint64_t h = static_cast<std::uint64_t>(len) * 0x9E3779B97F4A7C15ull;
    if (len >= 4) {
        h = (h ^ load4(p)) * 0xFF51AFD7ED558CCDull;
        h = (h ^ load4(p + len - 4)) * 0xC4CEB9FE1A85EC53ull;
        if (len > 8) {
            h = (h ^ load4(p + len / 2 - 2)) * 0xFF51AFD7ED558CCDull;
        }
    } else {
        for (qsizetype k = 0; k < len; ++k) {
            h = (h ^ p[k]) * 0x100000001B3ull;
        }
    }
    return static_cast<std::uint32_t>(h ^ (h >> 29) ^ (h >> 47));
}

std::uint32_t hashKey(QStringView key) {
    return hashKey(reinterpret_cast<const char16_t*>(key.data()), key.size());
}

// Length of the longest prefix of p that reads as a number: optional sign, digits with at most
// one decimal point (at least one digit in all), then an optional exponent with its own sign.
// An "e" not followed by a digit is not part of the number.
qsizetype numberPrefix(const char16_t* p, qsizetype len) {
    qsizetype k = 0;
    if (k < len && (p[k] == u'+' || p[k] == u'-')) {
        ++k;
    }
    qsizetype digits = 0;
    for (; k < len && isDigit(p[k]); ++k) {
        ++digits;
    }
    if (k < len && p[k] == u'.') {
        for (++k; k < len && isDigit(p[k]); ++k) {
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    const qsizetype mantissaEnd = k;
    if (k < len && (p[k] == u'e' || p[k] == u'E')) {
        ++k;
        if (k < len && (p[k] == u'+' || p[k] == u'-')) {
            ++k;
        }
        const qsizetype expDigitsFrom = k;
        while (k < len && isDigit(p[k])) {
            ++k;
        }
        if (k > expDigitsFrom) {
            return k;
        }
    }
    return mantissaEnd;
}

// Converts a prefix found by numberPrefix. No allocation for the short runs the reader hands
// over; only long text read through toNumber() needs the heap.
double convertNumber(const char16_t* p, qsizetype len) {
    if (p[0] == u'+') { // from_chars takes no plus sign
        ++p;
        --len;
    }
    char small[32] = {};
    std::string large;
    char* chars = small;
    if (len > static_cast<qsizetype>(sizeof small)) {
        large.resize(static_cast<std::size_t>(len));
        chars = large.data();
    }
    for (qsizetype k = 0; k < len; ++k) {
        chars[k] = static_cast<char>(p[k]); // all ASCII: checked by numberPrefix
    }
    double value = 0;
    if (std::from_chars(chars, chars + len, value).ec == std::errc::result_out_of_range) {
        // Too small when the exponent is negative, or when there is none and the whole part
        // is zero; too large otherwise.
        const char* const begin = chars;
        const char* const stop = chars + len;
        const char* const exponent =
            std::find_if(begin, stop, [](char c) { return c == 'e' || c == 'E'; });
        const char* const digits = begin + (begin[0] == '-' ? 1 : 0);
        const char* const point = std::find(digits, exponent, '.');
        const bool tiny = exponent != stop
                              ? (exponent + 1 < stop && exponent[1] == '-')
                              : std::all_of(digits, point, [](char c) { return c == '0'; });
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        value = begin[0] == '-' ? -value : value;
    }
    return value == 0 ? 0.0 : value; // no "-0" in the tree
}

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number a short run reads as: its longest valid prefix, or 0 when it has none.
double numberFromRun(const char16_t* p, qsizetype len) {
    // Short runs hold at most 15 digits, which a double holds exactly, as it does 10^k up to
    // k = 22: when the whole run is a number within that range, one multiplication or division
    // gives the correctly rounded value without the general conversion.
    qsizetype k = (p[0] == u'-' || p[0] == u'+') ? 1 : 0;
    std::int64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    for (; k < len && isDigit(p[k]); ++k, ++digits) {
        mantissa = mantissa * 10 + (p[k] - u'0');
    }
    if (k < len && p[k] == u'.') {
        for (++k; k < len && isDigit(p[k]); ++k, ++digits, --scale) {
            mantissa = mantissa * 10 + (p[k] - u'0');
        }
    }
    if (digits > 0 && k < len && (p[k] == u'e' || p[k] == u'E')) {
        ++k;
        const bool negativeExponent = k < len && p[k] == u'-';
        k += (k < len && (p[k] == u'-' || p[k] == u'+')) ? 1 : 0;
        int exponent = 0;
        const qsizetype exponentFrom = k;
        for (; k < len && isDigit(p[k]); ++k) {
            exponent = std::min(exponent * 10 + (p[k] - u'0'), 1000);
        }
        scale += k > exponentFrom ? (negativeExponent ? -exponent : exponent) : 1000;
    }
    if (digits > 0 && k == len && scale >= -22 && scale <= 22) {
        const auto whole = static_cast<double>(mantissa);
        const double value = scale < 0 ? whole / kPowersOfTen[static_cast<std::size_t>(-scale)]
                                       : whole * kPowersOfTen[static_cast<std::size_t>(scale)];
        return (p[0] == u'-' && value != 0) ? -value : value;
    }
    const qsizetype prefix = numberPrefix(p, len);
    return prefix == 0 ? 0.0 : convertNumber(p, prefix);
}

QString kindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Empty:
        return QCoreApplication::translate("JsonConverter", "an empty value");
    case JsonKind::Null:
        return QCoreApplication::translate("JsonConverter", "a null value");
    case JsonKind::Boolean:
        return QCoreApplication::translate("JsonConverter", "a boolean");
    case JsonKind::Number:
        return QCoreApplication::translate("JsonConverter", "a number");
    case JsonKind::String:
        return QCoreApplication::translate("JsonConverter", "a text");
    case JsonKind::Object:
        return QCoreApplication::translate("JsonConverter", "an object");
    case JsonKind::Array:
        return QCoreApplication::translate("JsonConverter", "an array");
    }
    return {};
}

const JsonValue& emptyValue() {
    static const JsonValue empty;
    return empty;
}

// Bump allocation in chunks: a tree is built once and dropped as a whole, so its parts need no
// separate allocation and no separate release.
class Arena {
public:
    explicit Arena(std::size_t firstChunk) : m_nextChunk(std::clamp(firstChunk, kMin, kMax)) {}

    // Memory for `count` objects of type T; the caller constructs them.
    template <typename T> T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        const std::size_t bytes = std::max<std::size_t>(count * sizeof(T), 1);
        std::size_t offset = (m_used + alignof(T) - 1) & ~(alignof(T) - 1);
        if (offset + bytes > m_capacity) {
            if (bytes > m_nextChunk / 4) { // big pieces get a chunk of their own
                m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
                return reinterpret_cast<T*>(m_chunks.back().get());
            }
            m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_nextChunk));
            m_chunk = m_chunks.back().get();
            m_capacity = m_nextChunk;
            m_nextChunk = std::min(m_nextChunk * 2, kMax);
            offset = 0;
        }
        m_used = offset + bytes;
        return reinterpret_cast<T*>(m_chunk + offset);
    }

private:
    // Capped at 1 MiB: once such blocks have been freed, glibc serves them from its heap again,
    // so repeated reads reuse memory instead of mapping and faulting in fresh pages.
    static constexpr std::size_t kMin = 4096;
    static constexpr std::size_t kMax = 1 << 20;

    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_chunk = nullptr;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
    std::size_t m_nextChunk;
};

// Collects the characters of a string that has escapes. It grows by whole blocks (by its own
// capacity, or by the piece when that is larger) and is reused for every string of one read.
class TextBuffer {
public:
    void clear() { m_size = 0; }
    const char16_t* data() const { return m_data.get(); }
    qsizetype size() const { return m_size; }

    void append(const char16_t* piece, qsizetype len) {
        if (len == 0) {
            return;
        }
        reserveMore(len);
        std::memcpy(m_data.get() + m_size, piece, static_cast<std::size_t>(len) * sizeof(char16_t));
        m_size += len;
    }
    void append(char16_t c) {
        reserveMore(1);
        m_data[static_cast<std::size_t>(m_size++)] = c;
    }

private:
    void reserveMore(qsizetype len) {
        if (m_size + len <= m_capacity) {
            return;
        }
        const qsizetype capacity = m_capacity + std::max(m_capacity, len);
        auto grown = std::make_unique_for_overwrite<char16_t[]>(static_cast<std::size_t>(capacity));
        if (m_size > 0) {
            std::memcpy(grown.get(), m_data.get(),
                        static_cast<std::size_t>(m_size) * sizeof(char16_t));
        }
        m_data = std::move(grown);
        m_capacity = capacity;
    }

    std::unique_ptr<char16_t[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// Open-addressing key index of a large object: each slot holds a member position + 1, 0 when
// free. Probing is linear from the key's hash.
void indexInsert(std::uint32_t* table, std::uint32_t mask, std::uint32_t hash,
                 std::uint32_t position) {
    std::uint32_t slot = hash & mask;
    while (table[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    table[slot] = position + 1;
}

const JsonObject::Member* indexFind(const std::uint32_t* table, std::uint32_t mask,
                                    const JsonObject::Member* members, QStringView key,
                                    std::uint32_t hash) {
    for (std::uint32_t slot = hash & mask; table[slot] != 0; slot = (slot + 1) & mask) {
        const JsonObject::Member& member = members[table[slot] - 1];
        if (member.key == key) {
            return &member;
        }
    }
    return nullptr;
}

} // namespace

// What the values of one read share: the text their strings point into, and the arena holding
// the containers and the strings that had escapes. Freed when the last value holding it goes.
struct JsonDocument {
    explicit JsonDocument(QString text, std::size_t firstChunk)
        : source(std::move(text)), arena(firstChunk) {}

    std::atomic<int> holders{1};
    QString source;
    Arena arena;
};

// All state of one read. The first error ends it: fail() throws, which unwinds the read and
// frees its store, so no half-read value escapes and no later error can replace the first.
struct JsonReader {
    using Member = JsonObject::Member;

    JsonDocument* document;
    const char16_t* s;
    qsizetype n;
    qsizetype i = 0; // 0-based here; messages show it 1-based
    int depth = 0;

    // Members and elements of the containers being read, innermost last. Each container copies
    // its slice into the arena at its end, so it is stored once at its final size.
    std::vector<Member> members;
    std::vector<std::uint32_t> memberHashes;
    std::vector<JsonValue> elements;
    TextBuffer buffer;

    explicit JsonReader(JsonDocument* doc)
        : document(doc), s(reinterpret_cast<const char16_t*>(doc->source.constData())),
          n(doc->source.size()) {
        // Enough for typical answers without regrowing from nothing at every read.
        members.reserve(64);
        memberHashes.reserve(64);
        elements.reserve(64);
    }

    [[noreturn]] void fail(qsizetype at, const char* message) const {
        throw JsonConverterError(
            FormatJsonError(document->source, at + 1, QString::fromLatin1(message)));
    }

    void skipBlanks() {
        while (i < n && s[i] == u' ') {
            ++i;
        }
    }

    bool startsWith(const char16_t* word, qsizetype len) const {
        return n - i >= len &&
               std::memcmp(s + i, word, static_cast<std::size_t>(len) * sizeof(char16_t)) == 0;
    }

    void enter() {
        if (++depth > kMaxJsonDepth) {
            fail(i, kTooDeep);
        }
    }

    // The root takes the one holder a document starts with; a failed read frees the document.
    static JsonValue read(std::unique_ptr<JsonDocument> document, JsonRoot root) {
        JsonReader reader(document.get());
        JsonValue value = reader.readRoot(root);
        value.m_holds = true;
        document.release();
        return value;
    }

    JsonValue text(const char16_t* p, qsizetype len) const {
        return JsonValue(JsonKind::String, {.text = p}, document, static_cast<std::uint32_t>(len));
    }

    JsonValue readRoot(JsonRoot root) {
        skipBlanks();
        const char16_t c = i < n ? s[i] : u'\0';
        if (c == u'{' && root != JsonRoot::Array) {
            return readObject();
        }
        if (c == u'[' && root != JsonRoot::Object) {
            return readArray();
        }
        switch (root) {
        case JsonRoot::Object:
            fail(i, kExpectingObject);
        case JsonRoot::Array:
            fail(i, kExpectingArray);
        case JsonRoot::Any:
            break;
        }
        fail(i, kExpectingRoot);
    }

    JsonValue readValue() {
        skipBlanks();
        if (i >= n) {
            fail(i, kEndOfText);
        }
        // The words are matched without looking at what follows: "truex" is true, then "x".
        switch (s[i]) {
        case u'{':
            return readObject();
        case u'[':
            return readArray();
        case u'"':
        case u'\'': {
            const QStringView value = readString();
            return text(reinterpret_cast<const char16_t*>(value.data()), value.size());
        }
        case u't':
            if (startsWith(u"true", 4)) {
                i += 4;
                return JsonValue(JsonKind::Boolean, {.boolean = true});
            }
            break;
        case u'f':
            if (startsWith(u"false", 5)) {
                i += 5;
                return JsonValue(JsonKind::Boolean, {.boolean = false});
            }
            break;
        case u'n':
            if (startsWith(u"null", 4)) {
                i += 4;
                return JsonValue(JsonKind::Null, {});
            }
            break;
        default:
            if (inTable(kNumberStart, s[i])) {
                return readNumber();
            }
            break;
        }
        fail(i, kExpectingValue);
    }

    // At "{". Commas between members are optional, and one may follow "{" directly.
    JsonValue readObject() {
        enter();
        ++i;
        const std::size_t first = members.size();
        std::vector<std::uint32_t> table; // only for large objects
        std::uint32_t mask = 0;
        for (;;) {
            skipBlanks();
            if (i < n && s[i] == u'}') {
                ++i;
                break;
            }
            if (i < n && s[i] == u',') {
                ++i;
                skipBlanks();
            }
            // A text that ends here (also after an unclosed string) fails as a missing key.
            if (i >= n || (s[i] != u'"' && s[i] != u'\'')) {
                fail(i, kKeyNotQuoted);
            }
            const QStringView key = readString();
            const std::uint32_t hash = hashKey(key);
            skipBlanks();
            if (i >= n || s[i] != u':') {
                fail(i, kExpectingColon);
            }
            ++i;
            JsonValue value = readValue();

            // A repeated key keeps its first place and takes the new value.
            Member* const from = members.data() + first;
            const auto count = static_cast<std::uint32_t>(members.size() - first);
            Member* found = nullptr;
            if (!table.empty()) {
                found = const_cast<Member*>(indexFind(table.data(), mask, from, key, hash));
            } else {
                for (std::uint32_t k = 0; k < count; ++k) {
                    if (memberHashes[first + k] == hash && from[k].key == key) {
                        found = from + k;
                        break;
                    }
                }
            }
            if (found != nullptr) {
                found->value = std::move(value);
                continue;
            }
            members.emplace_back(key, std::move(value));
            memberHashes.push_back(hash);
            const std::uint32_t size = count + 1;
            if (!table.empty() && 2 * size <= table.size()) {
                indexInsert(table.data(), mask, hash, count);
            } else if (size >= JsonObject::kIndexFrom) {
                // Large objects switch to a hash index, rebuilt twice as large when half full;
                // the final one stays with the object for lookups.
                table.assign(std::bit_ceil(4 * size), 0);
                mask = static_cast<std::uint32_t>(table.size() - 1);
                for (std::uint32_t k = 0; k < size; ++k) {
                    indexInsert(table.data(), mask, memberHashes[first + k], k);
                }
            }
        }
        --depth;
        auto* object = new (document->arena.allocate<JsonObject>(1)) JsonObject;
        const std::size_t count = members.size() - first;
        if (count > 0) {
            Member* stored = document->arena.allocate<Member>(count);
            for (std::size_t k = 0; k < count; ++k) {
                new (stored + k)
                    Member{members[first + k].key, std::move(members[first + k].value)};
            }
            object->m_members = stored;
            object->m_size = static_cast<qsizetype>(count);
        }
        if (!table.empty()) {
            auto* stored = document->arena.allocate<std::uint32_t>(table.size());
            std::copy(table.begin(), table.end(), stored);
            object->m_slots = stored;
            object->m_slotMask = mask;
        }
        members.resize(first);
        memberHashes.resize(first);
        return JsonValue(JsonKind::Object, {.object = object}, document);
    }

    // At "[". Commas are optional here too; one right after "[" is skipped.
    JsonValue readArray() {
        enter();
        ++i;
        const std::size_t first = elements.size();
        for (;;) {
            skipBlanks();
            if (i >= n) {
                fail(i, kEndOfText);
            }
            if (s[i] == u']') {
                ++i;
                break;
            }
            if (s[i] == u',') {
                ++i;
                skipBlanks();
            }
            JsonValue value = readValue();
            elements.push_back(std::move(value));
        }
        --depth;
        auto* array = new (document->arena.allocate<JsonArray>(1)) JsonArray;
        const std::size_t count = elements.size() - first;
        if (count > 0) {
            JsonValue* stored = document->arena.allocate<JsonValue>(count);
            for (std::size_t k = 0; k < count; ++k) {
                new (stored + k) JsonValue(std::move(elements[first + k]));
            }
            array->m_values = stored;
            array->m_size = static_cast<qsizetype>(count);
        }
        elements.resize(first);
        return JsonValue(JsonKind::Array, {.array = array}, document);
    }

    // At the opening quote; the same quote character closes. Text without escapes is used
    // where it stands; escaped text is collected and stored in the arena. An unclosed string
    // gives "" with the position at the end of the text.
    QStringView readString() {
        const char16_t quote = s[i];
        const qsizetype from = i + 1;
        qsizetype stop = findStringStop(s, from, n, quote);
        if (stop >= n) {
            i = n;
            return {};
        }
        if (s[stop] == quote) {
            i = stop + 1;
            return QStringView(s + from, stop - from);
        }
        buffer.clear();
        buffer.append(s + from, stop - from);
        i = stop;
        while (i < n) {
            const char16_t c = s[i];
            if (c == quote) {
                ++i;
                auto* stored =
                    document->arena.allocate<char16_t>(static_cast<std::size_t>(buffer.size()));
                std::copy(buffer.data(), buffer.data() + buffer.size(), stored);
                return QStringView(stored, buffer.size());
            }
            if (c != u'\\') {
                stop = findStringStop(s, i, n, quote);
                buffer.append(s + i, stop - i);
                i = stop;
                continue;
            }
            if (++i >= n) {
                break;
            }
            const char16_t e = s[i++];
            switch (e) {
            case u'b':
                buffer.append(u'\b');
                break;
            case u'f':
                buffer.append(u'\f');
                break;
            case u'n': // a line break in the program's own texts is CR LF
                buffer.append(u"\r\n", 2);
                break;
            case u'r':
                buffer.append(u'\r');
                break;
            case u't':
                buffer.append(u'\t');
                break;
            case u'u':
                // The longest hexadecimal prefix of the next four gives one 16-bit code unit;
                // the four are skipped whatever they hold. Escaped non-Latin text is long runs
                // of these, so the ones that follow directly are taken here in one go.
                for (;;) {
                    unsigned unit = 0;
                    qsizetype digits = 0;
                    for (; digits < 4 && i + digits < n; ++digits) {
                        const int digit = hexValue(s[i + digits]);
                        if (digit < 0) {
                            break;
                        }
                        unit = unit * 16 + static_cast<unsigned>(digit);
                    }
                    buffer.append(static_cast<char16_t>(unit));
                    i += 4;
                    if (n - i < 2 || s[i] != u'\\' || s[i + 1] != u'u') {
                        break;
                    }
                    i += 2;
                }
                break;
            default: // quotes, "\", "/", and any other character stand for themselves
                buffer.append(e);
                break;
            }
        }
        i = n;
        return {};
    }

    JsonValue readNumber() {
        const qsizetype from = i;
        bool point = false;
        while (i < n && inTable(kNumberChar, s[i])) {
            point = point || s[i] == u'.';
            ++i;
        }
        if (i >= n) { // the text ends inside the number: it may be cut short
            fail(i, kEndOfText);
        }
        const qsizetype len = i - from;
        if (len >= (point ? kLongRunWithPoint : kLongRunWithoutPoint)) {
            return text(s + from, len);
        }
        return JsonValue(JsonKind::Number, {.number = numberFromRun(s + from, len)});
    }
};

JsonError::JsonError(QString description)
    : m_description(std::move(description)), m_what(m_description.toUtf8()) {}

JsonValue::JsonValue(const JsonValue& other) noexcept
    : m_payload(other.m_payload), m_document(other.m_document), m_length(other.m_length),
      m_kind(other.m_kind), m_holds(other.m_document != nullptr) {
    if (m_holds) {
        m_document->holders.fetch_add(1, std::memory_order_relaxed);
    }
}

JsonValue& JsonValue::operator=(const JsonValue& other) noexcept {
    // Take the new value before letting go of the old one: `other` may live inside this value.
    JsonValue copy(other);
    return *this = std::move(copy);
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        JsonValue old(std::move(*this)); // released when this function returns
        m_payload = other.m_payload;
        m_document = other.m_document;
        m_length = other.m_length;
        m_kind = other.m_kind;
        m_holds = std::exchange(other.m_holds, false);
    }
    return *this;
}

void JsonValue::release() noexcept {
    if (m_document->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete m_document;
    }
}

QString JsonValue::toText() const {
    switch (m_kind) {
    case JsonKind::Empty:
        return QString();
    case JsonKind::Boolean:
        return m_payload.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case JsonKind::Number:
        // Fifteen significant digits, no trailing zeros: 1500, 0.25, 0.3 for 0.1 + 0.2.
        return QString::number(m_payload.number, 'g', 15);
    case JsonKind::String:
        return QString(reinterpret_cast<const QChar*>(m_payload.text), m_length);
    default:
        throw JsonAccessError(QCoreApplication::translate("JsonConverter", "Cannot read %1 as text")
                                  .arg(kindName(m_kind)));
    }
}

double JsonValue::toNumber() const {
    switch (m_kind) {
    case JsonKind::Empty:
        return 0;
    case JsonKind::Number:
        return m_payload.number;
    case JsonKind::String: {
        const char16_t* p = m_payload.text;
        qsizetype from = 0;
        qsizetype to = m_length;
        while (from < to && p[from] == u' ') {
            ++from;
        }
        while (to > from && p[to - 1] == u' ') {
            --to;
        }
        const qsizetype len = numberPrefix(p + from, to - from);
        if (len > 0 && len == to - from) {
            return convertNumber(p + from, len);
        }
        throw JsonAccessError(
            QCoreApplication::translate("JsonConverter", "Cannot read the text \"%1\" as a number")
                .arg(toText()));
    }
    default:
        throw JsonAccessError(
            QCoreApplication::translate("JsonConverter", "Cannot read %1 as a number")
                .arg(kindName(m_kind)));
    }
}

bool JsonValue::toBool() const {
    if (m_kind == JsonKind::Boolean) {
        return m_payload.boolean;
    }
    throw JsonAccessError(
        QCoreApplication::translate("JsonConverter", "Cannot read %1 as true or false")
            .arg(kindName(m_kind)));
}

const JsonValue& JsonValue::operator[](QStringView key) const {
    if (m_kind == JsonKind::Object) {
        return m_payload.object->value(key);
    }
    throw JsonAccessError(
        QCoreApplication::translate("JsonConverter", "Cannot look up \"%1\" in %2")
            .arg(key.toString(), kindName(m_kind)));
}

const JsonValue& JsonValue::at(qsizetype position) const {
    if (m_kind == JsonKind::Array) {
        return m_payload.array->at(position);
    }
    throw JsonAccessError(
        QCoreApplication::translate("JsonConverter", "Cannot take position %1 of %2")
            .arg(position)
            .arg(kindName(m_kind)));
}

const JsonObject& JsonValue::toObject() const {
    if (m_kind == JsonKind::Object) {
        return *m_payload.object;
    }
    throw JsonAccessError(
        QCoreApplication::translate("JsonConverter", "Expected an object, found %1")
            .arg(kindName(m_kind)));
}

const JsonArray& JsonValue::toArray() const {
    if (m_kind == JsonKind::Array) {
        return *m_payload.array;
    }
    throw JsonAccessError(
        QCoreApplication::translate("JsonConverter", "Expected an array, found %1")
            .arg(kindName(m_kind)));
}

const JsonObject::Member* JsonObject::find(QStringView key) const {
    if (m_slots != nullptr) {
        return indexFind(m_slots, m_slotMask, m_members, key, hashKey(key));
    }
    for (const Member& member : *this) {
        if (member.key == key) {
            return &member;
        }
    }
    return nullptr;
}

const JsonValue& JsonObject::value(QStringView key) const {
    const Member* member = find(key);
    return member != nullptr ? member->value : emptyValue();
}

const JsonValue& JsonArray::at(qsizetype position) const {
    if (position < 1 || position > m_size) {
        throw JsonAccessError(QCoreApplication::translate(
                                  "JsonConverter", "Position %1 is outside the array of %2 values")
                                  .arg(position)
                                  .arg(m_size));
    }
    return m_values[position - 1];
}

JsonValue ReadJson(const QString& text, JsonRoot root) {
    const auto* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    if (n > std::numeric_limits<std::uint32_t>::max()) { // string lengths are kept in 32 bits
        throw JsonConverterError(FormatJsonError(text, 1, QString::fromLatin1(kTooLong)));
    }
    // Strings point into the text, so the read keeps it: a shared copy when nothing has to be
    // removed (no copying), else the text without line breaks and tabs, which also gives the
    // positions in messages. Text that does not own its characters (made by fromRawData, which
    // reports no capacity) is copied, since its owner may change or free them.
    QString source;
    if (hasStripped(s, n)) {
        source = QString(n, Qt::Uninitialized);
        source.truncate(copyWithoutStripped(s, n, reinterpret_cast<char16_t*>(source.data())));
    } else if (text.capacity() == 0 && n > 0) {
        source = QString(text.constData(), n);
    } else {
        source = text;
    }
    // Trees take roughly three bytes per character of text; start near that.
    auto document =
        std::make_unique<JsonDocument>(std::move(source), 3 * static_cast<std::size_t>(n));
    return JsonReader::read(std::move(document), root);
}

QString FormatJsonError(const QString& text, qsizetype position, const QString& message) {
    const qsizetype start = std::max<qsizetype>(position - 10, 1);
    const qsizetype end = std::min<qsizetype>(position + 10, text.size());
    const QString excerpt = end >= start ? text.mid(start - 1, end - start + 1) : QString();
    return QCoreApplication::translate("JsonConverter", "Error parsing JSON:\r\n") + excerpt +
           QStringLiteral("\r\n") + QString(std::max<qsizetype>(position - start, 0), u' ') +
           QStringLiteral("^\r\n") + message;
}

} // namespace volantix::json
