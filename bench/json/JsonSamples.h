#pragma once

#include <cstddef>
#include <string>

// Generated JSON documents for the reader benchmark. Every generator is deterministic (its own
// pseudo-random sequence from a fixed seed), so runs on any machine read the same bytes.
// All documents are plain JSON, so every library under comparison accepts them.
namespace volantix::bench {

// A manifest answer: one leg with `passengers` passengers, bag weights and documents.
std::string makeManifest(int passengers);

// A flight list answer with `flights` flights, some of them with two legs.
std::string makeFlightList(int flights);

// Mixed records (objects, arrays, strings with escapes, numbers of every form, words), one per
// line with indentation, until the text reaches `bytes`.
std::string makeMixed(std::size_t bytes);

// Shaped like a social-media search answer: short posts with much non-ASCII text, user
// records, entity lists, long identifiers and many nulls; written without blanks.
std::string makeTwitterLike();

// Shaped like an event catalogue: large objects keyed by numeric identifiers, long arrays of
// small integer objects; written indented.
std::string makeCitmLike();

// Strings written almost entirely as \u escapes, surrogate pairs included.
std::string makeEscapeHeavy();

} // namespace volantix::bench
