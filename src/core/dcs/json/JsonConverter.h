#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

// Reader for the JSON answers of the DCS web API. It only reads; request bodies are built as
// text elsewhere. It accepts a few liberties the service relies on: single-quoted strings,
// optional commas, and number runs too long for a double kept as text.
namespace volantix::json {

class JsonObject;
class JsonArray;
struct JsonDocument; // storage shared by all values of one read

// Common base so a caller can catch every JSON failure in one place and show its description.
class JsonError : public std::exception {
public:
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

protected:
    explicit JsonError(QString description);

private:
    QString m_description;
    QByteArray m_what; // what() must outlive the call, so the UTF-8 form is kept
};

// A syntax error found while reading. The description is built by FormatJsonError.
class JsonConverterError : public JsonError {
public:
    static constexpr int kNumber = 10001;

    explicit JsonConverterError(QString description) : JsonError(std::move(description)) {}
    int number() const { return kNumber; }
    QString source() const { return QStringLiteral("JSONConverter"); }
};

// A read of the tree that the value cannot answer: a lookup inside something that is not an
// object, a position outside an array, null read as text or number, and the like.
class JsonAccessError : public JsonError {
public:
    explicit JsonAccessError(QString description) : JsonError(std::move(description)) {}
};

enum class JsonKind : std::uint8_t { Empty, Null, Boolean, Number, String, Object, Array };

// One value of a tree returned by ReadJson. All values of one read share one store, so copying a
// value never copies text or containers: the copy refers to the same object or array, and
// keeps the whole read alive for as long as it exists. References returned by operator[],
// at() and iteration are valid while a value of the same read is alive.
class JsonValue {
public:
    JsonValue() = default; // the Empty value: what a missing key gives
    JsonValue(const JsonValue& other) noexcept;
    JsonValue(JsonValue&& other) noexcept
        : m_payload(other.m_payload), m_document(other.m_document), m_length(other.m_length),
          m_kind(other.m_kind), m_holds(std::exchange(other.m_holds, false)) {}
    JsonValue& operator=(const JsonValue& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue() {
        if (m_holds) {
            release();
        }
    }

    JsonKind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == JsonKind::Empty; }
    bool isNull() const { return m_kind == JsonKind::Null; }

    // Empty gives "", numbers their plain form (1500, 0.25), booleans "True"/"False".
    // Null, objects and arrays throw JsonAccessError.
    QString toText() const;
    // Empty gives 0; text must read as a number as a whole (blanks around it allowed).
    // Null, booleans, objects, arrays and other text throw JsonAccessError.
    double toNumber() const;
    // Throws JsonAccessError unless the value is a boolean.
    bool toBool() const;
    // A text value as it stands in the read, without a copy; nothing for any other kind.
    std::optional<QStringView> textView() const {
        if (m_kind != JsonKind::String) {
            return std::nullopt;
        }
        return QStringView(m_payload.text, m_length);
    }

    // Member by key; a missing key gives the Empty value. Throws unless this is an object.
    const JsonValue& operator[](QStringView key) const;
    const JsonValue& operator[](const QString& key) const { return (*this)[QStringView(key)]; }
    // Element by position, 1 = first. Throws unless this is an array holding that position.
    const JsonValue& at(qsizetype position) const;

    // The container itself; throws JsonAccessError for any other kind.
    const JsonObject& toObject() const;
    const JsonArray& toArray() const;

private:
    friend struct JsonReader;

    union Payload {
        double number;
        bool boolean;
        const char16_t* text;
        const JsonObject* object;
        const JsonArray* array;
    };

    JsonValue(JsonKind kind, Payload payload, JsonDocument* document = nullptr,
              std::uint32_t length = 0)
        : m_payload(payload), m_document(document), m_length(length), m_kind(kind) {}
    void release() noexcept;

    Payload m_payload{};
    JsonDocument* m_document = nullptr; // set for strings, objects and arrays
    std::uint32_t m_length = 0;         // code units of a string
    JsonKind m_kind = JsonKind::Empty;
    // Values inside the tree only point at their read; values handed out keep it alive.
    bool m_holds = false;
};

// Members in the order they were first seen; keys compared exactly (case-sensitive).
class JsonObject {
public:
    struct Member {
        // Built in place by the reader; a constructor, since not every compiler makes an
        // aggregate from parentheses yet.
        Member() = default;
        Member(QStringView memberKey, JsonValue memberValue)
            : key(memberKey), value(std::move(memberValue)) {}
        QStringView key;
        JsonValue value;
    };

    qsizetype size() const { return m_size; }
    bool contains(QStringView key) const { return find(key) != nullptr; }
    // The Empty value when the key is missing.
    const JsonValue& value(QStringView key) const;
    const JsonValue& value(const QString& key) const { return value(QStringView(key)); }

    const Member* begin() const { return m_members; }
    const Member* end() const { return m_members + m_size; }

private:
    friend struct JsonReader;

    // Below this size a linear scan costs less than a hash index; from it on the object
    // keeps one.
    static constexpr qsizetype kIndexFrom = 64;

    const Member* find(QStringView key) const;

    const Member* m_members = nullptr;
    qsizetype m_size = 0;
    const std::uint32_t* m_slots = nullptr; // large objects: position + 1 per slot, 0 = free
    std::uint32_t m_slotMask = 0;
};

// Values in order; positions for at() count from 1.
class JsonArray {
public:
    qsizetype size() const { return m_size; }
    // Throws JsonAccessError for a position outside 1..size().
    const JsonValue& at(qsizetype position) const;

    const JsonValue* begin() const { return m_values; }
    const JsonValue* end() const { return m_values + m_size; }

private:
    friend struct JsonReader;

    const JsonValue* m_values = nullptr;
    qsizetype m_size = 0;
};

// What the root must be. The DCS answers are objects; Any also takes an array.
enum class JsonRoot { Any, Object, Array };

// Objects and arrays nested deeper than this are refused rather than exhausting the stack.
inline constexpr int kMaxJsonDepth = 512;

// Reads the whole text. Carriage returns, line feeds and tabs are removed first, wherever they
// stand; error positions count in the text without them. Anything after the root is ignored.
// Throws JsonConverterError on any syntax error, on text that ends before the root is closed
// and on nesting deeper than kMaxJsonDepth.
JsonValue ReadJson(const QString& text, JsonRoot root = JsonRoot::Any);

// "Error parsing JSON:", CR LF, up to ten characters either side of `position` (1-based), CR LF,
// a caret under `position`, CR LF, `message`.
QString FormatJsonError(const QString& text, qsizetype position, const QString& message);

} // namespace volantix::json
