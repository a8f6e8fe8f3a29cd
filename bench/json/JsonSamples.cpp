/*
 * Builds the benchmark's JSON texts from pseudo-random data that comes out the same on every run.
 * Random is a splitmix64 generator that supplies integers, inclusive ranges, percent chances and
 * picks from fixed word tables. Writer turns a chain of begin/key/value/end calls into JSON text
 * and adds commas, optional indentation and string escapes by itself. Each make function seeds its
 * own Random with a fixed number and writes a fixed document shape, so a call with the same
 * argument returns the same bytes. Random is consumed in call order, so adding, removing or
 * reordering any draw changes every value after it. Writer calls must be balanced: each begin
 * needs its end, and inside an object each value follows a key.
 */
#include "JsonSamples.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace volantix::bench {

namespace {

// splitmix64: tiny, and the same sequence with every compiler and library.
class Random {
public:
    // The seed fixes the whole sequence: two generators built with equal seeds return equal values
    // on every call.
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // Each call advances the state once by a fixed increment and then mixes the result with
    // shifts, xors and multiplications, so a value depends only on the seed and on how many calls
    // came before it.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns 0 to n-1 for a positive n by taking the 64-bit draw modulo n; every helper below
    // uses exactly one call of this per draw.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Inclusive at both ends: between(7, 32) is 7 plus below(26), so any of 7 to 32.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True on 'percent' of the 100 possible draws: chance(35) holds when below(100) returns 0 to
    // 34.
    bool chance(int percent) { return below(100) < percent; }
    // Uses one draw to choose an index from 0 to N-1 and returns a reference into the given array,
    // which must outlive its use.
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    // The only state: the running splitmix64 counter.
    std::uint64_t m_state;
};

enum class Escapes { Needed, AllNonAscii };

// A small streaming writer: commas, optional indentation, and string escaping.
class Writer {
public:
    // An indent of 0 gives compact text with bare colons and no line breaks; a positive indent
    // puts each member on its own line, indent spaces per open container, and writes ": " after
    // keys.
    explicit Writer(int indent = 0, Escapes escapes = Escapes::Needed)
        : m_indent(indent), m_escapes(escapes) {}

    // Containers open and close through open/close, which keep the m_first stack that drives
    // commas and indentation.
    Writer& beginObject() { return open('{'); }
    Writer& endObject() { return close('}'); }
    Writer& beginArray() { return open('['); }
    Writer& endArray() { return close(']'); }

    // A key is separated like any element, so it gets its comma; m_afterKey then makes the value's
    // own separate() write nothing, putting the value straight after the colon.
    Writer& key(std::string_view name) {
        separate();
        quote(name);
        m_out += m_indent > 0 ? ": " : ":";
        m_afterKey = true;
        return *this;
    }
    // String values are escaped by quote(); numbers, booleans and null go through raw() unquoted.
    Writer& string(std::string_view text) {
        separate();
        quote(text);
        return *this;
    }
    Writer& integer(long long value) { return raw(std::to_string(value)); }
    // Fixed-point with 'digits' decimals, rounded by snprintf: decimal(1.5, 2) writes 1.50.
    Writer& decimal(double value, int digits) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
        return raw(buffer);
    }
    // Always six digits after the point: -5.0e-5 writes -5.000000e-05.
    Writer& scientific(double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.6e", value);
        return raw(buffer);
    }
    Writer& boolean(bool value) { return raw(value ? "true" : "false"); }
    Writer& null() { return raw("null"); }

    // Bytes written so far; makeMixed polls it to decide when to stop adding records.
    std::size_t size() const { return m_out.size(); }
    // Moves the text out, leaving the buffer moved-from, so this is the last call on a writer.
    std::string take() { return std::move(m_out); }

private:
    // Shared path for every scalar: separator first, then the text exactly as given.
    Writer& raw(std::string_view text) {
        separate();
        m_out += text;
        return *this;
    }
    // Pushes true for the new container, meaning nothing written in it yet; the stack's size is
    // the nesting depth used for indentation.
    Writer& open(char bracket) {
        separate();
        m_out += bracket;
        m_first.push_back(true);
        return *this;
    }
    // Pops before the line break, so the closing bracket is indented to the parent's depth; a
    // container that got no element closes without a line break, as {} or []. Each close needs a
    // matching open.
    Writer& close(char bracket) {
        const bool empty = m_first.back();
        m_first.pop_back();
        if (!empty) {
            newline();
        }
        m_out += bracket;
        return *this;
    }
    // Right after a key nothing is written; at top level, outside any container, nothing either;
    // otherwise a comma unless this is the container's first element, then a line break. For [1,2]
    // the first integer finds true and writes no comma, setting false; the second finds false and
    // writes the comma.
    void separate() {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_first.empty()) {
            return;
        }
        if (!m_first.back()) {
            m_out += ',';
        }
        m_first.back() = false;
        newline();
    }
    // Only with indentation: inside two containers with indent 2, the next line starts with 4
    // spaces.
    void newline() {
        if (m_indent > 0) {
            m_out += '\n';
            m_out.append(m_first.size() * static_cast<std::size_t>(m_indent), ' ');
        }
    }
    void unit(unsigned value) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", value);
        m_out += buffer;
    }
    void quote(std::string_view text) {
        m_out += '"';
        for (std::size_t k = 0; k < text.size(); ++k) {
            const auto c = static_cast<unsigned char>(text[k]);
            switch (c) {
            case '"':
                m_out += "\\\"";
                continue;
            case '\\':
                m_out += "\\\\";
                continue;
            case '\n':
                m_out += "\\n";
                continue;
            case '\t':
                m_out += "\\t";
                continue;
            // A slash is written as the escape \/, which JSON readers turn back into a plain
            // slash.
            case '/':
                m_out += "\\/";
                continue;
            default:
                break;
            }
            // Control bytes are escaped in both modes; ASCII always passes through; non-ASCII
            // passes through only under Escapes::Needed.
            if (c < 0x20) {
                unit(c);
            } else if (c < 0x80 || m_escapes == Escapes::Needed) {
                m_out += static_cast<char>(c);
            } else { // decode one UTF-8 sequence and write it as UTF-16 escapes
                // The lead byte gives the sequence length: from 0xF0 three continuation bytes,
                // from 0xE0 two, otherwise one; the mask 0x3F >> extra keeps the lead's payload
                // bits, 0x1F, 0x0F or 0x07.
                const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
                unsigned code = c & (0x3Fu >> extra);
                for (int e = 0; e < extra; ++e) {
                    code = (code << 6) | (static_cast<unsigned char>(text[++k]) & 0x3Fu);
                }
                if (code >= 0x10000) {
                    code -= 0x10000;
                    unit(0xD800 + (code >> 10));
                    unit(0xDC00 + (code & 0x3FF));
                } else {
                    unit(code);
                }
            }
        }
        m_out += '"';
    }

    // The document text so far; take() hands it over.
    std::string m_out;
    // Top entry false once the innermost container has an element, which makes separate() write a
    // comma before the next one.
    std::vector<bool> m_first; // per open container: nothing written in it yet
    // Set by key(), cleared by the next separate(), so exactly one value follows each key without
    // a comma.
    bool m_afterKey = false;
    int m_indent;
    Escapes m_escapes;
};

// Tables are picked by index, so changing an entry's order or an array's length changes every
// document built from them; several entries hold non-ASCII letters, which makes the documents
// carry multi-byte UTF-8.
const std::array<std::string_view, 24> kSurnames = {
    "GARCIA",    "RODRIGUEZ", "MARTINEZ", "HERNANDEZ", "LOPEZ",  "GONZALEZ", "PEREZ",  "SANCHEZ",
    "RAMIREZ",   "TORRES",    "FLORES",   "RIVERA",    "GOMEZ",  "DIAZ",     "MUÑOZ",  "ÁLVAREZ",
    "CASTAÑEDA", "MORALES",   "ORTIZ",    "GUTIÉRREZ", "CHAVEZ", "RAMOS",    "VARGAS", "MENDOZA"};
const std::array<std::string_view, 16> kGivenNames = {
    "MARIA JOSE", "JUAN CARLOS", "ANA",   "LUIS",         "CARMEN",   "JOSÉ",  "SOFIA",  "DIEGO",
    "VALENTINA",  "ANDRES",      "LUCIA", "MIGUEL ANGEL", "ISABELLA", "JORGE", "CAMILA", "PEDRO"};
const std::array<std::string_view, 12> kAirports = {"PTY", "BOG", "MDE", "SJO", "MIA", "CUN",
                                                    "LIM", "UIO", "GUA", "SAL", "DAV", "BOC"};
const std::array<std::string_view, 8> kRegistrations = {
    "HP1829CMP", "HP1830CMP", "HP1531CMP", "HP1532CMP", "HP9901", "HP9902", "HP9903", "HP9904"};
const std::array<std::string_view, 4> kStatuses = {"CHECKED_IN", "BOARDED", "NOT_CHECKED_IN",
                                                   "STANDBY"};
const std::array<std::string_view, 20> kWords = {
    "baggage", "gate",  "weight", "crew",  "fuel", "ramp", "cargo", "seat", "transfer", "delay",
    "manual",  "check", "report", "agent", "tail", "trim", "zone",  "hold", "galley",   "load"};
// Multi-byte UTF-8 text used for the posts, user names and mentions in makeTwitterLike.
const std::array<std::string_view, 10> kJapanese = {
    "名前",         "前田あゆみ",       "第一印象", "なんか怖っ", "今の印象", "とりあえずキモい",
    "好きなところ", "ぶすでキモいとこ", "思い出",   "よろしく"};

// One draw per character from the given alphabet, which must not be empty: code(random, 6, kUpper)
// gives six capitals.
std::string code(Random& random, int length, std::string_view alphabet) {
    std::string out;
    for (int k = 0; k < length; ++k) {
        out += alphabet[static_cast<std::size_t>(random.below(static_cast<int>(alphabet.size())))];
    }
    return out;
}

// Minutes past midnight as HH:MM:00 with the hour wrapped at 24: 1500 minutes is hour 25, written
// 01:00:00.
std::string clock(int minutes) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:00", (minutes / 60) % 24, minutes % 60);
    return buffer;
}

// Picks 'words' entries from kWords joined by single spaces, with no leading or trailing space;
// zero words gives an empty string.
std::string sentence(Random& random, int words) {
    std::string out;
    for (int k = 0; k < words; ++k) {
        out += k == 0 ? "" : " ";
        out += random.pick(kWords);
    }
    return out;
}

constexpr std::string_view kUpper = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

} // namespace

// Bag weights are drawn in a first pass because the flight summary, holding their total, comes
// before the passenger list in the text; the draws therefore precede every passenger draw. Each
// passenger's bag count and tag count follow one rule: 0 for no weight, 2 above 32, otherwise 1.
std::string makeManifest(int passengers) {
    Random random(400);
    Writer w;
    std::vector<int> bags(static_cast<std::size_t>(passengers));
    int total = 0;
    for (int& weight : bags) {
        // When chance(35) wins no further draw is made; otherwise the weight is 7 to 64, for
        // example between(7, 32) = 20 times between(1, 2) = 2 gives 40, which makes two bags and
        // two tags.
        weight = random.chance(35) ? 0 : random.between(7, 32) * random.between(1, 2);
        total += weight;
    }
    w.beginObject().key("flightManifestInformation").beginObject();
    w.key("flightNumber").string("1234").key("flightCarrier").string("WU");
    w.key("flightLegs").beginArray().beginObject();
    w.key("departureAirport").string("PTY").key("arrivalAirport").string("BOG");
    w.key("departureDate").string("2026-12-05").key("departureTime").string("07:45:00");
    w.key("flightSummary").beginObject();
    w.key("baggageInformation").beginObject().key("passengerBaggage").beginObject();
    w.key("totalBaggageWeight").integer(total).key("totalBaggageQuantity").integer(passengers / 2);
    w.endObject().endObject();
    w.key("passengerCount").integer(passengers).key("infantCount").integer(3);
    w.endObject();
    w.key("passengerInfoList").beginArray();
    for (int p = 0; p < passengers; ++p) {
        const int weight = bags[static_cast<std::size_t>(p)];
        w.beginObject();
        w.key("surname").string(random.pick(kSurnames));
        w.key("givenName").string(random.pick(kGivenNames));
        w.key("recordLocator").string(code(random, 6, kUpper));
        w.key("ticketNumber").string("230" + code(random, 10, kDigits));
        w.key("passengerType").string(random.chance(90) ? "ADT" : "CHD");
        w.key("passengerWeight").integer(random.chance(90) ? 75 : 35);
        // A row from 1 to 32 and one of six seat letters, such as 17C.
        w.key("seatNumber")
            .string(std::to_string(random.between(1, 32)) + "ABCDEF"[random.below(6)]);
        w.key("checkInStatus").string(random.pick(kStatuses));
        w.key("boardingSequence").integer(p + 1);
        // About one passenger in ten gets a remark holding a quote and a line feed, so the readers
        // meet escapes in this sample too.
        w.key("remarks").string(random.chance(10) ? "WCHR \"ramp\"\nassist" : "");
        w.key("baggageInformation").beginObject();
        w.key("totalBaggageWeight").integer(weight);
        w.key("baggageQuantity").integer(weight == 0 ? 0 : weight > 32 ? 2 : 1);
        w.key("tags").beginArray();
        // Repeats the bag-count rule of the line above, so the number of tags always equals
        // baggageQuantity.
        for (int t = 0; t < (weight == 0 ? 0 : weight > 32 ? 2 : 1); ++t) {
            w.string("0230" + code(random, 6, kDigits));
        }
        w.endArray().endObject();
        w.key("documents").beginArray().beginObject();
        w.key("type").string("PASSPORT").key("number").string(code(random, 9, kDigits));
        w.key("nationality").string("PA").key("expiry").string("2030-01-31");
        w.endObject().endArray();
        w.key("frequentFlyer").null();
        w.endObject();
    }
    // Closes the passenger list, the single leg object and the leg array; the next line closes the
    // manifest object and adds status at the root.
    w.endArray().endObject().endArray();
    w.endObject().key("status").string("OK").endObject();
    return w.take();
}

// Flight numbers run from 100 upwards; about 15 in 100 flights have two legs, and a second leg
// departs at the first leg's arrival time.
std::string makeFlightList(int flights) {
    Random random(2000);
    Writer w;
    w.beginObject().key("flightList").beginObject().key("flights").beginArray();
    for (int f = 0; f < flights; ++f) {
        w.beginObject();
        w.key("flightNumber").string(std::to_string(100 + f));
        w.key("flightCarrier").string("WU");
        w.key("flightStatus").string(random.chance(90) ? "SCHEDULED" : "DELAYED");
        w.key("flightLegs").beginArray();
        const int legs = random.chance(15) ? 2 : 1;
        // The first departure falls between 00:00 and 23:00; later times may pass midnight, and
        // clock() wraps them.
        int minutes = random.between(0, 23 * 60);
        for (int l = 0; l < legs; ++l) {
            w.beginObject();
            w.key("departureAirport").string(random.pick(kAirports));
            w.key("arrivalAirport").string(random.pick(kAirports));
            w.key("departureDate").string("2026-12-05");
            w.key("departureTime").string(clock(minutes));
            // Arrival is 45 to 240 minutes after departure and becomes the next leg's departure.
            minutes += random.between(45, 240);
            w.key("arrivalTime").string(clock(minutes));
            w.key("flightRegistration").string(random.pick(kRegistrations));
            w.key("aircraftType").string(random.chance(70) ? "B738" : "B737");
            w.key("capacity").beginObject().key("business").integer(16);
            w.key("economy").integer(144).endObject();
            w.key("bookedPassengers").integer(random.between(20, 160));
            // A separate draw from the arrival gap: 90 minutes gives 90 / 60.0 = 1.5, written
            // 1.50.
            w.key("blockTime").decimal(random.between(45, 240) / 60.0, 2);
            w.endObject();
        }
        w.endArray().endObject();
    }
    w.endArray().key("count").integer(flights).endObject().endObject();
    return w.take();
}

// Indented by 2. The size test runs before each record, so the text passes 'bytes' by up to one
// record plus the closing bracket; a 'bytes' of 0 stops right after "[" and yields [].
std::string makeMixed(std::size_t bytes) {
    Random random(20);
    Writer w(2);
    w.beginArray();
    for (long long id = 1; w.size() < bytes; ++id) {
        w.beginObject();
        w.key("id").integer(id);
        w.key("name").string(sentence(random, random.between(1, 4)));
        // Puts a line feed, a tab, quotes and backslashes into every note, so each record
        // exercises all the short escapes.
        w.key("note").string(sentence(random, 3) + "\n\t\"quoted\" C:\\path\\" +
                             sentence(random, 2));
        // 0.000 to 999.999 with three decimals.
        w.key("ratio").decimal(random.below(1000000) / 1000.0, 3);
        // (-1000 to 999) × 1e-7 in exponent form: -500 gives -5.000000e-05.
        w.key("scale").scientific((random.below(2000) - 1000) * 1.0e-7);
        w.key("delta").integer(random.between(-100000, 100000));
        w.key("active").boolean(random.chance(50));
        w.key("parent").null();
        w.key("values").beginArray();
        // Counts down from a draw of 0 to 12, so a record may carry an empty array.
        for (int k = random.between(0, 12); k > 0; --k) {
            w.integer(random.between(0, 9999));
        }
        w.endArray();
        w.key("tags").beginArray();
        for (int k = random.between(0, 4); k > 0; --k) {
            w.string(random.pick(kWords));
        }
        w.endArray();
        w.key("position").beginObject();
        w.key("lat").decimal(random.between(-90000, 90000) / 1000.0, 6);
        w.key("lon").decimal(random.between(-180000, 180000) / 1000.0, 6);
        // The added é and ü are written as raw UTF-8, since this writer uses Escapes::Needed.
        w.key("label").string(std::string(random.pick(kGivenNames)) + " é ü");
        w.endObject();
        w.endObject();
    }
    w.endArray();
    return w.take();
}

// 350 statuses in compact form; each text joins 3 to 9 table entries with a line feed (40 in 100)
// or a space, so non-ASCII text and \n escapes are dense.
std::string makeTwitterLike() {
    Random random(100);
    Writer w;
    w.beginObject().key("statuses").beginArray();
    for (int s = 0; s < 350; ++s) {
        // Large identifiers near 5 × 10^17, written both as integers and as decimal strings.
        const long long id = 505874924095815681ll + random.below(1000000);
        const long long userId = 1186275104ll + random.below(100000000);
        std::string text = "RT @user" + std::to_string(s) + ": ";
        for (int k = random.between(3, 9); k > 0; --k) {
            text += random.pick(kJapanese);
            text += random.chance(40) ? "\n" : " ";
        }
        w.beginObject();
        w.key("metadata").beginObject().key("result_type").string("recent");
        w.key("iso_language_code").string("ja").endObject();
        w.key("created_at").string("Sun Aug 31 00:29:15 +0000 2014");
        w.key("id").integer(id).key("id_str").string(std::to_string(id));
        w.key("text").string(text);
        w.key("source").string("<a href=\"http://twitter.com/download/iphone\" "
                               "rel=\"nofollow\">Twitter for iPhone</a>");
        w.key("truncated").boolean(false);
        w.key("in_reply_to_status_id").null().key("in_reply_to_status_id_str").null();
        w.key("in_reply_to_user_id").null().key("in_reply_to_user_id_str").null();
        w.key("in_reply_to_screen_name").null();
        w.key("user").beginObject();
        w.key("id").integer(userId).key("id_str").string(std::to_string(userId));
        w.key("name").string(random.pick(kJapanese));
        w.key("screen_name").string("user_" + code(random, 8, "abcdefghijklmnop"));
        // Half the users get a location; the others get an empty string rather than null.
        w.key("location").string(random.chance(50) ? "東京" : "");
        w.key("description")
            .string(sentence(random, 12) + " " + std::string(random.pick(kJapanese)));
        w.key("url").null();
        w.key("entities").beginObject().key("description").beginObject();
        // Writes an empty urls array and then closes both the inner description object and the
        // entities object.
        w.key("urls").beginArray().endArray().endObject().endObject();
        w.key("protected").boolean(false);
        w.key("followers_count").integer(random.between(0, 5000));
        w.key("friends_count").integer(random.between(0, 5000));
        w.key("listed_count").integer(random.between(0, 50));
        w.key("created_at").string("Mon Feb 18 03:07:50 +0000 2013");
        w.key("favourites_count").integer(random.between(0, 10000));
        w.key("utc_offset").null().key("time_zone").null();
        w.key("geo_enabled").boolean(false).key("verified").boolean(false);
        w.key("statuses_count").integer(random.between(0, 20000));
        w.key("lang").string("ja");
        w.key("profile_background_color").string("C0DEED");
        w.key("profile_background_image_url")
            .string("http://abs.twimg.com/images/themes/theme1/bg.png");
        w.key("profile_image_url")
            .string("http://pbs.twimg.com/profile_images/" + code(random, 18, kDigits) +
                    "/normal.jpeg");
        w.key("profile_link_color").string("0084B4");
        w.key("profile_use_background_image").boolean(true);
        w.key("default_profile").boolean(true).key("following").boolean(false);
        w.endObject();
        w.key("geo").null().key("coordinates").null().key("place").null();
        w.key("retweet_count").integer(random.between(0, 100));
        w.key("favorite_count").integer(random.between(0, 100));
        w.key("entities").beginObject();
        w.key("hashtags").beginArray().endArray();
        w.key("symbols").beginArray().endArray();
        w.key("urls").beginArray().endArray();
        w.key("user_mentions").beginArray();
        // Zero to two mentions, with ids derived from the user's id so no extra draws are made for
        // them.
        for (int m = random.between(0, 2); m > 0; --m) {
            w.beginObject().key("screen_name").string("user" + std::to_string(m));
            w.key("name").string(random.pick(kJapanese));
            w.key("id").integer(userId + m).key("id_str").string(std::to_string(userId + m));
            w.key("indices").beginArray().integer(3).integer(12).endArray().endObject();
        }
        w.endArray().endObject();
        w.key("favorited").boolean(false).key("retweeted").boolean(false);
        w.key("lang").string("ja");
        w.endObject();
    }
    w.endArray();
    // Written at the root, after the statuses array is closed.
    w.key("search_metadata").beginObject();
    w.key("completed_in").decimal(0.087, 3).key("max_id").integer(505874924095815681ll);
    w.key("query").string("%E4%B8%80").key("count").integer(100).key("since_id").integer(0);
    w.endObject().endObject();
    return w.take();
}

// Indented by 4. Area and event identifiers are kept in vectors while written as object keys, so
// performances later refer to ids that exist: 17 areas from 205705993 in steps of 3, 184 events
// from 138586341 in steps of 7919.
std::string makeCitmLike() {
    Random random(1700);
    Writer w(4);
    std::vector<long long> areas;
    std::vector<long long> events;
    w.beginObject();
    w.key("areaNames").beginObject();
    for (int a = 0; a < 17; ++a) {
        areas.push_back(205705993ll + a * 3);
        w.key(std::to_string(areas.back())).string("Arrière-scène " + sentence(random, 2));
    }
    w.endObject();
    w.key("audienceSubCategoryNames").beginObject().key("337100890").string("Abonné").endObject();
    w.key("blockNames").beginObject().endObject();
    w.key("events").beginObject();
    for (int e = 0; e < 184; ++e) {
        events.push_back(138586341ll + e * 7919);
        w.key(std::to_string(events.back())).beginObject();
        w.key("description").null();
        w.key("id").integer(events.back());
        w.key("logo").string(random.chance(30) ? "/images/UE0AAAAACEKo6QAAAAZDSVRN" : "");
        w.key("name").string(sentence(random, random.between(1, 5)));
        w.key("subTopicIds").beginArray().integer(337184269).integer(337184283).endArray();
        w.key("subjectCode").null().key("subtitle").null();
        w.key("topicIds").beginArray().integer(324846099).integer(107888604).endArray();
        w.endObject();
    }
    w.endObject();
    w.key("performances").beginArray();
    for (int p = 0; p < 243; ++p) {
        w.beginObject();
        // Any of the 184 events, by index.
        w.key("eventId").integer(events[static_cast<std::size_t>(random.below(184))]);
        w.key("id").integer(339887544ll + p);
        w.key("logo").null().key("name").null();
        w.key("prices").beginArray();
        for (int k = random.between(1, 5); k > 0; --k) {
            w.beginObject().key("amount").integer(random.between(10, 200) * 250);
            w.key("audienceSubCategoryId").integer(337100890);
            w.key("seatCategoryId").integer(338937295ll + k).endObject();
        }
        w.endArray();
        w.key("seatCategories").beginArray();
        for (int k = random.between(1, 5); k > 0; --k) {
            w.beginObject().key("areas").beginArray();
            for (int a = random.between(1, 12); a > 0; --a) {
                // a runs from at most 12 down to 1, so a % 17 equals a and only areas 1 to 12 are
                // referenced.
                w.beginObject().key("areaId").integer(areas[static_cast<std::size_t>(a % 17)]);
                w.key("blockIds").beginArray().endArray().endObject();
            }
            w.endArray().key("seatCategoryId").integer(338937295ll + k).endObject();
        }
        w.endArray();
        w.key("seatMapImage").null();
        // One performance per day: 86400000 milliseconds apart from a fixed start.
        w.key("start").integer(1372701600000ll + p * 86400000ll);
        w.key("venueCode").string("PLEYEL_PLEYEL");
        w.endObject();
    }
    w.endArray();
    w.key("venueNames").beginObject().key("PLEYEL_PLEYEL").string("Salle Pleyel").endObject();
    w.endObject();
    return w.take();
}

std::string makeEscapeHeavy() {
    Random random(16);
    Writer w(0, Escapes::AllNonAscii);
    const std::array<std::string_view, 8> pieces = {"Привет", "мир",      "日本語", "テキスト",
                                                    "Ελλάδα", "😀🛫", "ñandú",  "€ ¥ £"};
    w.beginArray();
    for (int k = 0; k < 6000; ++k) {
        std::string text;
        for (int p = random.between(4, 12); p > 0; --p) {
            text += random.pick(pieces);
            text += random.chance(20) ? " - " : "";
        }
        w.beginObject().key("k").integer(k).key("text").string(text).endObject();
    }
    w.endArray();
    return w.take();
}

} // namespace volantix::bench
