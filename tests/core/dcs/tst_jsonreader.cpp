/*
 * Tests the lenient JSON reader ReadJson, its error formatter FormatJsonError, and the JsonValue
 * tree that reads return. Most rows turn a read into a compact dump, so member order, kinds and
 * exact numbers compare as one string. Failed reads compare as their full error description. Other
 * tests pin the 512-level nesting limit, duplicate keys, 1-based array positions, and conversion
 * to text and number. They also show that values stay readable after the root and the source text
 * are gone. Reader failures throw JsonConverterError and lookup failures throw JsonAccessError,
 * and both are caught through JsonError.
 */
#include "dcs/json/JsonConverter.h"

#include <QLocale>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <functional>

using namespace volantix::json;

// Lets JsonRoot be a column type in the data-driven rows.
Q_DECLARE_METATYPE(JsonRoot)

namespace {

// Exact message endings of the reader. Rows append them to the excerpt so that whole descriptions
// are compared.
const QString kExpectingRoot = QStringLiteral("Expecting '{' or '['");
const QString kExpectingValue =
    QStringLiteral("Expecting 'STRING', 'NUMBER', null, true, false, '{', or '['");
const QString kKeyNotQuoted = QStringLiteral("Expecting '\"' or '''");
const QString kExpectingColon = QStringLiteral("Expecting ':'");
const QString kEndOfText = QStringLiteral("Unexpected end of text");
const QString kTooDeep = QStringLiteral("Nesting too deep");

// Strings in the dumps: quoted, with every character outside printable ASCII as \uXXXX so
// CR, LF, tabs and surrogate halves are visible in the expected texts.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + u'"';
}

// A compact, exact picture of a tree: member order, kinds (text numbers are quoted) and values
// at full precision.
QString dump(const JsonValue& value) {
    switch (value.kind()) {
    case JsonKind::Empty:
        return QStringLiteral("~");
    case JsonKind::Null:
        return QStringLiteral("null");
    case JsonKind::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonKind::Number:
        // Minus zero compares equal to 0, so it is found by its sign bit and printed as -0. This
        // lets the minus-zero rows prove the reader gives plain 0.
        if (value.toNumber() == 0 && std::signbit(value.toNumber())) {
            return QStringLiteral("-0");
        }
        // Shortest round-trip form: 1.5e3 prints as 1500, and 0.002 prints as 0.002.
        return QString::number(value.toNumber(), 'g', QLocale::FloatingPointShortest);
    case JsonKind::String:
        return quoted(value.toText());
    case JsonKind::Object: {
        QStringList parts;
        // Members are dumped in the tree's own order, which shows where a repeated key kept its
        // first place.
        for (const auto& [key, member] : value.toObject()) {
            parts << quoted(key.toString()) + u':' + dump(member);
        }
        return u'{' + parts.join(u',') + u'}';
    }
    case JsonKind::Array: {
        QStringList parts;
        for (const JsonValue& element : value.toArray()) {
            parts << dump(element);
        }
        return u'[' + parts.join(u',') + u']';
    }
    }
    // Reached only if kind returns a value outside the cases above.
    return QStringLiteral("?");
}

// What a read gives: the dump of the tree, or the description of the reader error.
QString outcome(const QString& text, JsonRoot root) {
    // ReadJson throws on bad text. The description becomes the outcome, so success and failure
    // rows compare as one string.
    try {
        return dump(ReadJson(text, root));
    } catch (const JsonConverterError& error) {
        return error.description();
    }
}

// The description of the reader error, or an empty text when the read succeeds.
QString readError(const QString& text, JsonRoot root = JsonRoot::Any) {
    try {
        // The tree is thrown away; only whether the read throws matters.
        ReadJson(text, root);
    } catch (const JsonConverterError& error) {
        return error.description();
    }
    return QString();
}

// True only for JsonAccessError. Any other exception escapes and fails the test, and no exception
// gives false.
bool throwsAccessError(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonAccessError&) {
        return true;
    }
    return false;
}

// For example, nested(2, "[", "", "]") gives "[[]]", and the object form gives {"a":{"a":0}}.
QString nested(int depth, const QString& open, const QString& middle, const QString& close) {
    return open.repeated(depth) + middle + close.repeated(depth);
}

} // namespace

class TestJsonReader : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void formatsExcerpt_data();
    void formatsExcerpt();
    void failsAtPosition_data();
    void failsAtPosition();
    void everyCutOfADocumentFails();
    void nesting_data();
    void nesting();
    void duplicateKeys_data();
    void duplicateKeys();
    void largeObjectLookups();
    void repeatedKeysAcrossManyObjects();
    void longStringsWithEscapes_data();
    void longStringsWithEscapes();
    void conversions_data();
    void conversions();
    void lookupFailures_data();
    void lookupFailures();
    void arrayPositions();
    void valuesOutliveTheRoot();
    void treeKeepsItsText();
    void errorIdentity();
};

// Each row: input text, the root kind asked for, and what reading it gives: the dump of the tree
// or the full description of the reader error.
void TestJsonReader::reads_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<JsonRoot>("root");
    QTest::addColumn<QString>("expected");

    // The cases the reader was built around.
    QTest::newRow("single quotes, no comma") << "{ 'a' : 1 'b':[true,false,null] }" << JsonRoot::Any
                                             << R"({"a":1,"b":[true,false,null]})";
    // Elements with no commas between them are still separate elements.
    QTest::newRow("array without commas") << "[1 2 3]" << JsonRoot::Any << "[1,2,3]";
    // A comma right after the opening bracket is skipped, but two commas in a row are an error
    // (see "no value: two commas").
    QTest::newRow("comma right after [") << "[,1]" << JsonRoot::Any << "[1]";
    QTest::newRow("\\n gives CR LF") << R"(["a\nb"])" << JsonRoot::Any << R"(["a\u000d\u000ab"])";
    // The raw tab is removed before reading, even inside a string.
    QTest::newRow("raw tab in a string disappears") << "[\"a\tb\"]" << JsonRoot::Any << R"(["ab"])";
    QTest::newRow("\\u00e9") << R"(["\u00e9"])" << JsonRoot::Any << R"(["\u00e9"])";
    QTest::newRow("\\q gives q") << R"(["\q"])" << JsonRoot::Any << R"(["q"])";
    // A run of 16 digits is kept as text, quoted in the dump, while a run of 15 still reads as a
    // number. The rows below pin where the sign, the point and the exponent move that line.
    QTest::newRow("16 digits stay text")
        << "[1234567890123456]" << JsonRoot::Any << R"(["1234567890123456"])";
    QTest::newRow("15 digits are a number")
        << "[123456789012345]" << JsonRoot::Any << "[123456789012345]";
    QTest::newRow("16 characters with a point are a number")
        << "[0.12345678901234]" << JsonRoot::Any << "[0.12345678901234]";
    // Keys are compared with letter case, so these are two members.
    QTest::newRow("Key and key differ")
        << R"({"Key":1,"key":2})" << JsonRoot::Any << R"({"Key":1,"key":2})";
    // Layout of a description: header, excerpt, caret line and message, joined by CR LF. The caret
    // sits under position 3, the x, after the two spaces.
    QTest::newRow("root neither object nor array")
        << "  x" << JsonRoot::Any << "Error parsing JSON:\r\n  x\r\n  ^\r\n" + kExpectingRoot;
    // The caret is under '}' at position 8. A comma before '}' leaves the reader expecting a
    // quoted key.
    QTest::newRow("comma before }")
        << R"({"a":1,})" << JsonRoot::Any
        << "Error parsing JSON:\r\n{\"a\":1,}\r\n       ^\r\n" + kKeyNotQuoted;

    // Commas, quotes, words and blanks.
    QTest::newRow("comma right after {") << "{,'a':1}" << JsonRoot::Any << R"({"a":1})";
    // Members need no commas; a closing quote or number may be followed directly by the next key.
    QTest::newRow("members without commas")
        << R"({"a":1"b":2 "c":3})" << JsonRoot::Any << R"({"a":1,"b":2,"c":3})";
    QTest::newRow("empty containers") << "[{},[],{ },[ ]]" << JsonRoot::Any << "[{},[],{},[]]";
    QTest::newRow("double quote inside single quotes")
        << R"(['say "hi"'])" << JsonRoot::Any << R"(["say \"hi\""])";
    QTest::newRow("apostrophe inside double quotes")
        << R"(["it's"])" << JsonRoot::Any << R"(["it's"])";
    QTest::newRow("single-quoted key") << "{'k':'v'}" << JsonRoot::Any << R"({"k":"v"})";
    // Words end as soon as they are complete, so null, true and false may run together or into a
    // number.
    QTest::newRow("words back to back")
        << "[nullnull truefalse]" << JsonRoot::Any << "[null,null,true,false]";
    QTest::newRow("word then number") << "[true1]" << JsonRoot::Any << "[true,1]";
    QTest::newRow("text after the root is ignored") << "[1] trailing {" << JsonRoot::Any << "[1]";
    // Reading stops after the first root, so anything after it, even a second document, is
    // ignored.
    QTest::newRow("second root ignored") << "{}{\"a\":1}" << JsonRoot::Any << "{}";
    QTest::newRow("leading spaces") << "   [1]" << JsonRoot::Any << "[1]";
    QTest::newRow("CR LF TAB removed between tokens")
        << "{\r\n\t\"a\" :\r\n\t1\r\n}" << JsonRoot::Any << R"({"a":1})";
    // CR, LF and TAB are removed before reading, even inside numbers, words and keys, so 1, CR LF,
    // 2 reads as 12.
    QTest::newRow("CR LF inside a number joins it") << "[1\r\n2]" << JsonRoot::Any << "[12]";
    QTest::newRow("tab inside a word") << "[tr\tue]" << JsonRoot::Any << "[true]";
    QTest::newRow("line break inside a key")
        << "{\"ke\r\ny\":1}" << JsonRoot::Any << R"({"key":1})";
    // null and the empty string stay different kinds.
    QTest::newRow("null is not empty text")
        << R"({"a":null,"b":""})" << JsonRoot::Any << R"({"a":null,"b":""})";

    // Escapes.
    QTest::newRow("simple escapes")
        << R"(["\"\\\/\'\b\f\r\t"])" << JsonRoot::Any << R"(["\"\\/'\u0008\u000c\u000d\u0009"])";
    // Inside single quotes, an escaped double quote is still read as a double quote.
    QTest::newRow("escaped quote of the other kind") << R"(['\"'])" << JsonRoot::Any << R"(["\""])";
    // An unknown escape keeps only the character after the backslash.
    QTest::newRow("unknown escapes drop the backslash")
        << R"(["\a\z\1"])" << JsonRoot::Any << R"(["az1"])";
    QTest::newRow("uppercase hex") << R"(["\u00C9"])" << JsonRoot::Any << R"(["\u00c9"])";
    // A surrogate pair written as two escapes stays a pair.
    QTest::newRow("surrogate pair")
        << R"(["\ud83d\ude00"])" << JsonRoot::Any << R"(["\ud83d\ude00"])";
    // A lone high surrogate is kept as it is, not replaced.
    QTest::newRow("lone surrogate kept") << R"(["x\uD800y"])" << JsonRoot::Any << R"(["x\ud800y"])";
    QTest::newRow("hex prefix of two") << R"(["\u41zzB"])" << JsonRoot::Any << R"(["AB"])";
    QTest::newRow("run of \\u escapes with a short one")
        << R"(["\u0041\u42zz\u0043\u0044"])" << JsonRoot::Any << R"(["ABCD"])";
    // With no leading hex digit, the code is U+0000 and the four characters are still skipped.
    QTest::newRow("no hex gives U+0000") << R"(["\uzzzzB"])" << JsonRoot::Any << R"(["\u0000B"])";
    // The four characters skipped are 4, the quote, x and y. Only the 4 is decoded, and the next
    // quote ends the string.
    QTest::newRow("four skipped even past the quote")
        << R"(["\u4"xy", 1])" << JsonRoot::Any << R"(["\u0004",1])";
    QTest::newRow("escapes between runs")
        << R"(["abc\tdef\nghi"])" << JsonRoot::Any << R"(["abc\u0009def\u000d\u000aghi"])";
    QTest::newRow("non-ASCII text kept") << QString::fromUtf16(u"[\"\u00e9t\u00e9 \u65e5\"]")
                                         << JsonRoot::Any << R"(["\u00e9t\u00e9 \u65e5"])";

    // Number runs.
    QTest::newRow("exponent") << "[1.5e3]" << JsonRoot::Any << "[1500]";
    // Capital E and a negative exponent are both accepted.
    QTest::newRow("capital exponent, negative") << "[2E-3]" << JsonRoot::Any << "[0.002]";
    QTest::newRow("plus sign") << "[+5]" << JsonRoot::Any << "[5]";
    QTest::newRow("minus sign") << "[-42]" << JsonRoot::Any << "[-42]";
    // A number takes the longest valid prefix of its run, and the rest of the run is dropped: 1-2
    // gives one element, 1.
    QTest::newRow("valid prefix of 1-2") << "[1-2]" << JsonRoot::Any << "[1]";
    QTest::newRow("two points") << "[1.2.3]" << JsonRoot::Any << "[1.2]";
    QTest::newRow("dangling exponent") << "[7e]" << JsonRoot::Any << "[7]";
    QTest::newRow("dangling exponent sign") << "[7e+]" << JsonRoot::Any << "[7]";
    // A sign with no digits reads as 0, and so does a second sign.
    QTest::newRow("sign alone is 0") << "[-]" << JsonRoot::Any << "[0]";
    QTest::newRow("double sign is 0") << "[--1]" << JsonRoot::Any << "[0]";
    // A point may follow a sign with no digit before it, but it may not start a number (see
    // failsAtPosition).
    QTest::newRow("point without leading digit") << "[-.5]" << JsonRoot::Any << "[-0.5]";
    QTest::newRow("trailing point") << "[3.]" << JsonRoot::Any << "[3]";
    // Minus zero in any spelling reads as plain 0; the dump's -0 branch would show it otherwise.
    QTest::newRow("minus zero reads as 0") << "[-0]" << JsonRoot::Any << "[0]";
    QTest::newRow("minus zero with a far exponent reads as 0")
        << "[-0e-30]" << JsonRoot::Any << "[0]";
    QTest::newRow("minus zero with a point reads as 0") << "[-0.0]" << JsonRoot::Any << "[0]";
    // Exponents out of range give infinity, or 0 when they are too small.
    QTest::newRow("huge exponent") << "[1e999]" << JsonRoot::Any << "[inf]";
    QTest::newRow("negative huge exponent") << "[-1e999]" << JsonRoot::Any << "[-inf]";
    QTest::newRow("tiny exponent") << "[1e-999]" << JsonRoot::Any << "[0]";
    QTest::newRow("15 characters with exponent")
        << "[1.2345678901e10]" << JsonRoot::Any << "[12345678901]";
    // The counting goes by characters of the run: 16 characters stay text even with an exponent
    // and no point.
    QTest::newRow("16 characters with exponent, no point")
        << "[1234567890123e10]" << JsonRoot::Any << R"(["1234567890123e10"])";
    QTest::newRow("17 characters with a point stay text")
        << "[0.123456789012345]" << JsonRoot::Any << R"(["0.123456789012345"])";
    QTest::newRow("15 digits with a sign")
        << "[-12345678901234]" << JsonRoot::Any << "[-12345678901234]";
    // The sign counts as a character: 15 digits with a sign make 16 characters and stay text.
    QTest::newRow("16 with a sign stay text")
        << "[-123456789012345]" << JsonRoot::Any << R"(["-123456789012345"])";

    // Errors, each with the complete description: excerpt, caret line and CR LF separators.
    QTest::newRow("empty text") << "" << JsonRoot::Any
                                << "Error parsing JSON:\r\n\r\n^\r\n" + kExpectingRoot;
    // A root of the wrong kind is reported at its first character, position 2, after the leading
    // blank.
    QTest::newRow("object expected")
        << " [1]" << JsonRoot::Object << "Error parsing JSON:\r\n [1]\r\n ^\r\nExpecting '{'";
    QTest::newRow("array expected")
        << "{}" << JsonRoot::Array << "Error parsing JSON:\r\n{}\r\n^\r\nExpecting '['";
    // The second comma, position 4, is where a value was due; the caret follows three spaces.
    QTest::newRow("no value: two commas")
        << "[1,,2]" << JsonRoot::Any
        << "Error parsing JSON:\r\n[1,,2]\r\n   ^\r\n" + kExpectingValue;
    // The caret is under ']' at position 31. The excerpt starts ten characters earlier, at
    // position 21, and is cut at the end of the text.
    QTest::newRow("no value: trailing comma, clipped excerpt")
        << R"({"flight":"WU123","legs":[1,2,]})" << JsonRoot::Any
        << "Error parsing JSON:\r\negs\":[1,2,]}\r\n          ^\r\n" + kExpectingValue;
    // The bare key starts at position 19, so the excerpt runs from position 9 to 29 and is cut on
    // both sides.
    QTest::newRow("key not quoted: bare word, clipped both sides")
        << R"({"flight":"WU123",legs:[1,2,]})" << JsonRoot::Any
        << "Error parsing JSON:\r\n\":\"WU123\",legs:[1,2,]\r\n          ^\r\n" + kKeyNotQuoted;
    // The unclosed string runs to the end. The object then reports a missing key at position 10,
    // one past the last character.
    QTest::newRow("key not quoted: unclosed string, caret past the end")
        << R"({"a":"abc)" << JsonRoot::Any
        << "Error parsing JSON:\r\n{\"a\":\"abc\r\n         ^\r\n" + kKeyNotQuoted;
    // The space between key and value is skipped, and the quote of "PTY" stands where the colon
    // was due.
    QTest::newRow("no colon after a key")
        << R"({"flight":"WU123","legs":[{"from" "PTY"}]})" << JsonRoot::Any
        << "Error parsing JSON:\r\n:[{\"from\" \"PTY\"}]}\r\n          ^\r\n" + kExpectingColon;
    // Positions are counted after CR, LF and TAB are removed, so excerpt and caret are those of
    // the compacted text.
    QTest::newRow("positions count without CR LF TAB")
        << "[\r\n1,\r\n\t,2]" << JsonRoot::Any
        << "Error parsing JSON:\r\n[1,,2]\r\n   ^\r\n" + kExpectingValue;
    // The 513th bracket is refused. The excerpt holds positions 503 to 520: ten before the caret,
    // the caret itself and the seven up to the end.
    QTest::newRow("too deep") << QString(520, u'[') << JsonRoot::Any
                              << "Error parsing JSON:\r\n" + QString(18, u'[') + "\r\n" +
                                     QString(10, u' ') + "^\r\n" + kTooDeep;
}

void TestJsonReader::reads() {
    QFETCH(QString, input);
    QFETCH(JsonRoot, root);
    QFETCH(QString, expected);

    QCOMPARE(outcome(input, root), expected);
}

void TestJsonReader::formatsExcerpt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<QString>("expected");

    const QString digits = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    // The position is 1-based, and the excerpt shows up to ten characters on each side of it.
    QTest::newRow("first character")
        << "abc" << qsizetype(1) << "Error parsing JSON:\r\nabc\r\n^\r\nM";
    // Position 15 is the letter o, so the excerpt runs from position 5 (e) to 25 (y) and the caret
    // follows ten spaces.
    QTest::newRow("ten either side")
        << digits << qsizetype(15)
        << "Error parsing JSON:\r\nefghijklmnopqrstuvwxy\r\n          ^\r\nM";
    // Only three characters stand before position 4, so the excerpt starts at a, ends at position
    // 14 (n), and the caret follows three spaces.
    QTest::newRow("clipped at the start")
        << digits << qsizetype(4) << "Error parsing JSON:\r\nabcdefghijklmn\r\n   ^\r\nM";
    // Position 29 is the 2. The excerpt runs from position 19 to the end of the text at 30.
    QTest::newRow("clipped at the end")
        << digits << qsizetype(29) << "Error parsing JSON:\r\nstuvwxyz0123\r\n          ^\r\nM";
    // One past the end puts the caret just after the last character.
    QTest::newRow("past the end") << "abc" << qsizetype(4)
                                  << "Error parsing JSON:\r\nabc\r\n   ^\r\nM";
    // Empty text gives an empty excerpt line and a caret in the first column.
    QTest::newRow("empty text") << "" << qsizetype(1) << "Error parsing JSON:\r\n\r\n^\r\nM";
}

void TestJsonReader::formatsExcerpt() {
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(QString, expected);

    QCOMPARE(FormatJsonError(text, position, QStringLiteral("M")), expected);
}

// Text that must fail: the message and the caret position (1-based); the layout around them is
// pinned by reads and formatsExcerpt.
void TestJsonReader::failsAtPosition_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qsizetype>("position");

    // Characters that start nothing.
    QTest::newRow("word followed by junk") << "[truex]" << kExpectingValue << qsizetype(6);
    // The no-break space is not skipped as a blank, and it starts no value at position 4.
    QTest::newRow("no-break space is not blank")
        << QString::fromUtf16(u"[1,\u00a02]") << kExpectingValue << qsizetype(4);
    QTest::newRow("form feed is not blank") << "[1,\f2]" << kExpectingValue << qsizetype(4);
    // The vertical tab is neither removed nor skipped, so no root is found at position 1.
    QTest::newRow("vertical tab is not removed") << "\v[1]" << kExpectingRoot << qsizetype(1);
    QTest::newRow("number ends at a letter") << "[12abc]" << kExpectingValue << qsizetype(4);
    QTest::newRow("point cannot start a number") << "[.5]" << kExpectingValue << qsizetype(2);
    QTest::newRow("capital word") << "[True]" << kExpectingValue << qsizetype(2);
    // The blank before '}' is skipped, and the error falls on '}' at position 10, where a key was
    // due.
    QTest::newRow("trailing comma in an object") << "{'a':1 , }" << kKeyNotQuoted << qsizetype(10);
    QTest::newRow("two commas in an object") << "{'a':1,,'b':2}" << kKeyNotQuoted << qsizetype(8);
    // Keys must be quoted; a number is refused at its first digit.
    QTest::newRow("key as number") << "{1:2}" << kKeyNotQuoted << qsizetype(2);
    // Only a colon may separate key and value; '=' at position 5 is refused.
    QTest::newRow("equals for colon") << "{'a'=1}" << kExpectingColon << qsizetype(5);

    // Text cut off inside each kind of value.

    QTest::newRow("array just opened") << "[" << kEndOfText << qsizetype(2);
    QTest::newRow("array after a comma") << "[1," << kEndOfText << qsizetype(4);
    QTest::newRow("array after a value and blank") << "[1 " << kEndOfText << qsizetype(4);
    QTest::newRow("inner array") << "[[[]]" << kEndOfText << qsizetype(6);
    QTest::newRow("object inside array") << "[{}" << kEndOfText << qsizetype(4);
    QTest::newRow("number at the end") << "[12" << kEndOfText << qsizetype(4);
    QTest::newRow("number with dangling exponent") << "[-1.5e" << kEndOfText << qsizetype(7);
    // A long run cut at the end fails like any other number, rather than being kept as text.
    QTest::newRow("long number run at the end")
        << "[12345678901234567" << kEndOfText << qsizetype(19);
    QTest::newRow("number in an object") << R"({"a":1)" << kEndOfText << qsizetype(7);
    QTest::newRow("string in an array") << R"(["abc)" << kEndOfText << qsizetype(6);
    // A backslash at the very end has no character left to escape.
    QTest::newRow("string ending in a backslash") << R"(["ab\)" << kEndOfText << qsizetype(6);
    QTest::newRow("string ending in a short \\u") << R"(["\u12)" << kEndOfText << qsizetype(7);
    // A cut word does not match, and it is reported at its first letter, position 2, as a missing
    // value.
    QTest::newRow("cut word") << "[tr" << kExpectingValue << qsizetype(2);
    // Inside an object, reaching the end where a key is due gives the unquoted-key message
    // instead.
    QTest::newRow("object just opened") << "{" << kKeyNotQuoted << qsizetype(2);
    QTest::newRow("object after a comma") << R"({"a":1,)" << kKeyNotQuoted << qsizetype(8);
    QTest::newRow("object after a member") << R"({"a":true)" << kKeyNotQuoted << qsizetype(10);
    QTest::newRow("object after an array member")
        << R"({"a":[1,2])" << kKeyNotQuoted << qsizetype(11);
    QTest::newRow("string value in an object") << R"({"a":"abc)" << kKeyNotQuoted << qsizetype(10);
    // The unclosed key runs to the end, and the colon is then expected at position 4, one past the
    // last character.
    QTest::newRow("unclosed key") << R"({"a)" << kExpectingColon << qsizetype(4);
    QTest::newRow("key without colon") << R"({"a")" << kExpectingColon << qsizetype(5);
    QTest::newRow("key and colon") << R"({"a":)" << kEndOfText << qsizetype(6);
    // Blanks alone: the root is expected one past the end, at position 4.
    QTest::newRow("only blanks") << "   " << kExpectingRoot << qsizetype(4);
}

void TestJsonReader::failsAtPosition() {
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(qsizetype, position);

    QCOMPARE(readError(input), FormatJsonError(input, position, message));
}

// No proper prefix of a document may read as a document, whatever the cut.
void TestJsonReader::everyCutOfADocumentFails() {
    // Holds every kind of value, escapes, a long number run and a single-quoted key with blanks,
    // so the cuts land inside each of them.
    const QString document = QStringLiteral(
        R"({"a":[1,-2.5e3,"x\ny",'q',true,false,null,{"b":{}},[]],"c":12345678901234567,)"
        R"("d":"\u00e9\ud83d\ude00" 'e' : [ [ ] ] })");
    // The whole document must read before its cuts mean anything.
    QVERIFY(readError(document).isEmpty());
    // Cut 0 is the empty text, and cut size-1 drops only the final '}'.
    for (qsizetype cut = 0; cut < document.size(); ++cut) {
        const QString prefix = document.left(cut);
        QVERIFY2(!readError(prefix).isEmpty(), qPrintable(prefix));
    }
}

void TestJsonReader::nesting_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("depth");         // levels the tree must have; 0 when it fails
    QTest::addColumn<qsizetype>("failsAt"); // position of the refused bracket

    // Up to 512 levels are read; the 513th opening bracket is refused.
    QTest::newRow("500 arrays") << nested(500, "[", "", "]") << 500 << qsizetype(0);
    QTest::newRow("512 arrays") << nested(512, "[", "", "]") << 512 << qsizetype(0);
    // The 513th '[' is at position 513.
    QTest::newRow("513 arrays") << nested(513, "[", "", "]") << 0 << qsizetype(513);
    QTest::newRow("512 objects") << nested(512, R"({"a":)", "0", "}") << 512 << qsizetype(0);
    QTest::newRow("512 mixed") << nested(256, R"([{"a":)", "0", "}]") << 512 << qsizetype(0);
    // Each level, {"a":, is five characters long, so the 513th '{' is at 512*5+1 = 2561.
    QTest::newRow("513 objects") << nested(513, R"({"a":)", "0", "}") << 0
                                 << qsizetype(512 * 5 + 1);
    // Unclosed text still fails on depth, since the limit is reached before the end of the text.
    QTest::newRow("100000 open brackets") << QString(100000, u'[') << 0 << qsizetype(513);
    QTest::newRow("100000 open objects")
        << QStringLiteral(R"({"a":)").repeated(100000) << 0 << qsizetype(512 * 5 + 1);
    // Each [{"a": adds two levels in six characters. After 256 of them (512 levels), the next '['
    // at 256*6+1 = 1537 is refused.
    QTest::newRow("100000 mixed, closed")
        << nested(50000, R"([{"a":)", "0", "}]") << 0 << qsizetype(256 * 6 + 1);
}

void TestJsonReader::nesting() {
    QFETCH(QString, input);
    QFETCH(int, depth);
    QFETCH(qsizetype, failsAt);

    if (depth == 0) {
        QCOMPARE(readError(input), FormatJsonError(input, failsAt, kTooDeep));
        return;
    }
    // Walking down with `value = child of value` also checks that assigning a value from inside
    // itself is safe when the parent goes away.
    JsonValue value = ReadJson(input);
    int levels = 0;
    // Counts one level per container. The empty innermost array, or the 0 under the last "a", ends
    // the walk.
    while (value.kind() == JsonKind::Array || value.kind() == JsonKind::Object) {
        ++levels;
        if (value.kind() == JsonKind::Object) {
            value = value[QStringLiteral("a")];
        } else if (value.toArray().size() > 0) {
            // Arrays are 1-based, so at(1) is the first element.
            value = value.at(1);
        } else {
            // Sets an Empty value to leave the loop once an empty array is reached.
            value = JsonValue();
        }
    }
    QCOMPARE(levels, depth);
}

void TestJsonReader::duplicateKeys_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // A repeated key takes its last value but stays where it first appeared.
    QTest::newRow("last wins, first place kept") << R"({"a":1,"b":2,"a":3})"
                                                 << R"({"a":3,"b":2})";
    QTest::newRow("three times") << R"({"x":1,"y":2,"x":3,"z":4,"x":5})"
                                 << R"({"x":5,"y":2,"z":4})";
    QTest::newRow("object replaced by a number") << R"({"a":{"b":1},"c":0,"a":7})"
                                                 << R"({"a":7,"c":0})";
    // Quote style is not part of the key.
    QTest::newRow("different quotes, same key") << R"({"k":1,'k':2})"
                                                << R"({"k":2})";
    QTest::newRow("escaped key equals plain key") << R"({"k\u0041":1,"kA":2})"
                                                  << R"({"kA":2})";
    // Same length, same start and same end, different middle.
    QTest::newRow("keys differing only inside stay apart")
        << R"({"0123ab6789012345":1,"0123cd6789012345":2})"
        << R"({"0123ab6789012345":1,"0123cd6789012345":2})";
    QTest::newRow("same key in nested objects stays apart") << R"({"a":{"a":1},"b":{"a":2}})"
                                                            << R"({"a":{"a":1},"b":{"a":2}})";

    // Large objects keep a hash index; the rule must hold before and after it exists.
    QString input = QStringLiteral("{");
    QStringList expected;
    for (int k = 0; k < 300; ++k) {
        input += QStringLiteral("\"k%1\":%1,").arg(k);
        // The repeat of k5 comes while the object holds eleven members; k250 is repeated only
        // after all 300 are in.
        if (k == 10) { // a repeat while the object is still small
            input += QStringLiteral(R"("k5":105,)");
        }
        // Each key once, in its first place: k5 holds 105 and k250 holds 1250, their last values.
        expected << QStringLiteral("\"k%1\":%2").arg(k).arg(k == 5 ? 105 : k == 250 ? 1250 : k);
    }
    input += QStringLiteral(R"("k250":1250})");
    QTest::newRow("large object") << input << u'{' + expected.join(u',') + u'}';
}

void TestJsonReader::duplicateKeys() {
    QFETCH(QString, input);
    QFETCH(QString, expected);

    QCOMPARE(dump(ReadJson(input)), expected);
}

void TestJsonReader::largeObjectLookups() {
    QString input = QStringLiteral("{");
    for (int k = 0; k < 200; ++k) {
        // Single-quoted keys with blanks in place of commas.
        input += QStringLiteral("'m%1':%1 ").arg(k);
    }
    input += u'}';
    const JsonValue root = ReadJson(input);
    QCOMPARE(root.toObject().size(), 200);
    for (int k = 0; k < 200; ++k) {
        QCOMPARE(root[QStringLiteral("m%1").arg(k)].toNumber(), double(k));
    }
    // A missing key gives an Empty value rather than throwing, and letter case counts.
    QVERIFY(root[QStringLiteral("m200")].isEmpty());
    QVERIFY(root[QStringLiteral("M1")].isEmpty());
}

// Many distinct keys and short values repeating across objects: each object must keep its
// own keys and values whatever the reader shares between them.
void TestJsonReader::repeatedKeysAcrossManyObjects() {
    QString input = QStringLiteral("[");
    for (int k = 0; k < 3000; ++k) {
        // Keys repeat every 1500 objects, values every 700 and codes every 37, so equal strings
        // turn up across many objects.
        input += QStringLiteral(R"({"key%1":"v%2","id":%3,"code":"c%4"},)")
                     .arg(k % 1500)
                     .arg(k % 700)
                     .arg(k)
                     .arg(k % 37);
    }
    input.back() = u']'; // in place of the last comma: a comma before "]" is an error
    const JsonValue root = ReadJson(input);
    QCOMPARE(root.toArray().size(), 3000);
    for (int k = 0; k < 3000; ++k) {
        // Element k+1, because positions are 1-based.
        const JsonValue& item = root.at(k + 1);
        QCOMPARE(item.toObject().size(), 3);
        QCOMPARE(item[QStringLiteral("key%1").arg(k % 1500)].toText(),
                 QStringLiteral("v%1").arg(k % 700));
        QCOMPARE(item[QStringLiteral("id")].toNumber(), double(k));
        QCOMPARE(item[QStringLiteral("code")].toText(), QStringLiteral("c%1").arg(k % 37));
    }
}

void TestJsonReader::longStringsWithEscapes_data() {
    QTest::addColumn<QString>("body");     // between the quotes
    QTest::addColumn<QString>("expected"); // the string read

    // Escapes at every piece boundary: each \n must become CR LF in place, 20000 times.
    QTest::newRow("many short pieces")
        << QStringLiteral("ab\\n").repeated(20000) << QStringLiteral("ab\r\n").repeated(20000);
    QTest::newRow("long run, then an escape")
        << QString(100000, u'x') + QStringLiteral("\\t") << QString(100000, u'x') + u'\t';
    QTest::newRow("escape, then a long run")
        << QStringLiteral("\\\"") + QString(70000, u'y') << u'"' + QString(70000, u'y');
    QTest::newRow("long run without escapes") << QString(50000, u'z') << QString(50000, u'z');
    // 5000 pairs of escapes, each giving é and A.
    QTest::newRow("many \\u escapes") << QStringLiteral("\\u00e9\\u0041").repeated(5000)
                                      << QString::fromUtf16(u"\u00e9A").repeated(5000);
}

void TestJsonReader::longStringsWithEscapes() {
    QFETCH(QString, body);
    QFETCH(QString, expected);

    // Two strings in a row: the second must not inherit anything from the first.
    const JsonValue root =
        ReadJson(QStringLiteral("[\"") + body + u'"' + QStringLiteral(R"(,"\tshort"])"));
    // The second string starts with an escape; it must not carry over any part of the long first
    // string.
    QCOMPARE(root.at(1).toText(), expected);
    QCOMPARE(root.at(2).toText(), QStringLiteral("\tshort"));
}

// What a value reads as when taken as text and as a number; an empty expected text with
// ok = false marks a read that must throw.
void TestJsonReader::conversions_data() {
    QTest::addColumn<QString>("input"); // an array whose first element is the value
    QTest::addColumn<bool>("textOk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numberOk");
    QTest::addColumn<double>("number");

    QTest::newRow("whole number") << "[1500]" << true << "1500" << true << 1500.0;
    QTest::newRow("exponent form") << "[1.5e3]" << true << "1500" << true << 1500.0;
    QTest::newRow("fraction") << "[0.25]" << true << "0.25" << true << 0.25;
    QTest::newRow("negative") << "[-3]" << true << "-3" << true << -3.0;
    QTest::newRow("weight with decimals") << "[82.5]" << true << "82.5" << true << 82.5;
    // Booleans read as the texts True and False, with capitals, but not as numbers.
    QTest::newRow("true") << "[true]" << true << "True" << false << 0.0;
    QTest::newRow("false") << "[false]" << true << "False" << false << 0.0;
    // null converts to neither text nor number; both attempts throw.
    QTest::newRow("null") << "[null]" << false << "" << false << 0.0;
    QTest::newRow("text number") << R"(["12.5"])" << true << "12.5" << true << 12.5;
    // Blanks around the digits are kept in the text but accepted by the number conversion, giving
    // 7.
    QTest::newRow("text number with blanks") << R"([" 7 "])" << true << " 7 " << true << 7.0;
    QTest::newRow("text number with exponent") << R"(["2e2"])" << true << "2e2" << true << 200.0;
    QTest::newRow("words") << R"(["abc"])" << true << "abc" << false << 0.0;
    // Unlike a number in the source, text with a dangling exponent does not convert by prefix.
    QTest::newRow("dangling exponent in text") << R"(["7e"])" << true << "7e" << false << 0.0;
    QTest::newRow("number then words") << R"(["12kg"])" << true << "12kg" << false << 0.0;
    QTest::newRow("empty text") << R"([""])" << true << "" << false << 0.0;
    // A 17-digit run is kept as text, and converting it gives the nearest double,
    // 12345678901234568.
    QTest::newRow("long run kept as text")
        << "[12345678901234567]" << true << "12345678901234567" << true << 12345678901234568.0;
    // Containers convert to neither text nor number.
    QTest::newRow("object") << "[{}]" << false << "" << false << 0.0;
    QTest::newRow("array") << "[[]]" << false << "" << false << 0.0;
}

void TestJsonReader::conversions() {
    QFETCH(QString, input);
    QFETCH(bool, textOk);
    QFETCH(QString, text);
    QFETCH(bool, numberOk);
    QFETCH(double, number);

    const JsonValue root = ReadJson(input);
    // The value under test is the array's first element, position 1.
    const JsonValue& value = root.at(1);
    if (textOk) {
        QCOMPARE(value.toText(), text);
    } else {
        // The value must throw when taken as text rather than return something.
        QVERIFY(throwsAccessError([&] { value.toText(); }));
    }
    if (numberOk) {
        QCOMPARE(value.toNumber(), number);
    } else {
        QVERIFY(throwsAccessError([&] { value.toNumber(); }));
    }
}

// A path of keys (and "#n" for position n) that must throw the access error at its last step.
void TestJsonReader::lookupFailures_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("path");

    // A path walks the tree; only its last step is checked for the throw.
    QTest::newRow("inside null") << R"({"a":null})" << QStringList{"a", "b"};
    // Looking up x gives Empty, and looking inside that Empty value throws.
    QTest::newRow("inside a missing member") << R"({"a":{}})" << QStringList{"a", "x", "y"};
    QTest::newRow("key of an array") << R"([1])" << QStringList{"a"};
    QTest::newRow("inside text") << R"({"a":"s"})" << QStringList{"a", "b"};
    QTest::newRow("inside a number") << R"({"a":5})" << QStringList{"a", "b"};
    // Position 0 is before the first element.
    QTest::newRow("position 0") << R"([1])" << QStringList{"#0"};
    QTest::newRow("position past the end") << R"([1,2])" << QStringList{"#3"};
    QTest::newRow("position in an empty array") << R"({"legs":[]})" << QStringList{"legs", "#1"};
    QTest::newRow("position of an object") << R"({"a":1})" << QStringList{"#1"};
    // The missing legs member gives Empty, and asking it for a position throws.
    QTest::newRow("position of a missing member") << R"({})" << QStringList{"legs", "#1"};
}

void TestJsonReader::lookupFailures() {
    QFETCH(QString, input);
    QFETCH(QStringList, path);

    const JsonValue root = ReadJson(input);
    // A "#n" part steps by 1-based position; any other part steps by key.
    const auto step = [](const JsonValue& from, const QString& part) -> const JsonValue& {
        return part.startsWith(u'#') ? from.at(part.mid(1).toLongLong()) : from[part];
    };
    const JsonValue* value = &root;
    // Every step but the last must succeed, so each row fails only where it is meant to.
    for (qsizetype k = 0; k + 1 < path.size(); ++k) {
        value = &step(*value, path[k]);
    }
    QVERIFY(throwsAccessError([&] { step(*value, path.last()); }));
}

void TestJsonReader::arrayPositions() {
    const JsonValue root = ReadJson(QStringLiteral("['a','b','c']"));
    // The array is taken by reference from the root, which stays alive for the whole test.
    const JsonArray& array = root.toArray();
    QCOMPARE(array.size(), 3);
    QCOMPARE(array.at(1).toText(), QStringLiteral("a"));
    QCOMPARE(array.at(3).toText(), QStringLiteral("c"));
    QStringList walked;
    for (const JsonValue& value : array) {
        walked << value.toText();
    }
    QCOMPARE(walked, (QStringList{"a", "b", "c"}));
    // Positions past the size, or below 1, throw JsonAccessError.
    QVERIFY(throwsAccessError([&] { array.at(4); }));
    QVERIFY(throwsAccessError([&] { array.at(-1); }));
}

// Copies share the containers of the read, and a copy keeps what it refers to readable after
// every other value of the read is gone.
void TestJsonReader::valuesOutliveTheRoot() {
    // The three values start Empty and take parts of a root that goes out of scope below.
    JsonValue legs;
    JsonValue from;
    JsonValue weight;
    {
        const JsonValue root =
            ReadJson(QStringLiteral(R"({"legs":[{"from":"P\u0054Y","kg":"82.5"}]})"));
        legs = root[QStringLiteral("legs")];
        // Same address: a member lookup returns the container the root holds, not a copy of it.
        QCOMPARE(&legs.toArray(), &root[QStringLiteral("legs")].toArray());
        from = legs.at(1)[QStringLiteral("from")];
        // The text "82.5" converts to 82.5 when taken as a number.
        weight = root[QStringLiteral("legs")].at(1)[QStringLiteral("kg")];
    }
    QCOMPARE(from.toText(), QStringLiteral("PTY"));
    QCOMPARE(weight.toNumber(), 82.5);
    // With legs and the root gone, only the two string values keep the read alive.
    legs = JsonValue(); // the string copies alone must still hold the read
    QCOMPARE(from.toText(), QStringLiteral("PTY"));

    JsonValue walk = ReadJson(QStringLiteral(R"({"a":[{"b":"deep"}]})"));
    // Assigns a child to the only variable that holds its parent; the child must survive the
    // parent's release.
    walk = walk[QStringLiteral("a")]; // the only holder of the parent is replaced
    walk = walk.at(1);
    walk = walk[QStringLiteral("b")];
    QCOMPARE(walk.toText(), QStringLiteral("deep"));
}

// Strings of the tree may point into the text that was read; changing or dropping that text
// afterwards must not change them.
void TestJsonReader::treeKeepsItsText() {
    QString text = QStringLiteral(R"(["abc",'def'])");
    const JsonValue shared = ReadJson(text);
    // Changing and then clearing the source after the read must not affect the strings already
    // read.
    text[2] = u'x';
    text.clear();
    QCOMPARE(shared.at(1).toText(), QStringLiteral("abc"));

    char16_t characters[] = u"[\"abc\"]";
    // fromRawData wraps the buffer without copying it. The seven characters leave out the
    // terminating zero.
    const JsonValue borrowed =
        ReadJson(QString::fromRawData(reinterpret_cast<const QChar*>(characters), 7));
    // Writing to the raw buffer after the read must not change the string that was read.
    characters[2] = u'x';
    QCOMPARE(borrowed.at(1).toText(), QStringLiteral("abc"));
}

void TestJsonReader::errorIdentity() {
    try {
        ReadJson(QStringLiteral("x"));
        QFAIL("bad text was read");
    } catch (const JsonConverterError& error) {
        // Reader errors carry the number 10001 and the source JSONConverter.
        QCOMPARE(error.number(), 10001);
        QCOMPARE(error.source(), QStringLiteral("JSONConverter"));
        QCOMPARE(error.description(),
                 QStringLiteral("Error parsing JSON:\r\nx\r\n^\r\n") + kExpectingRoot);
        // what() returns the description encoded as UTF-8.
        QCOMPARE(QByteArray(error.what()), error.description().toUtf8());
    }
    // Callers catch every JSON failure through the common base.
    bool caught = false;
    try {
        // Taking null as text throws an access error, caught here only through the common base
        // JsonError.
        ReadJson(QStringLiteral("[null]")).at(1).toText();
    } catch (const JsonError& error) {
        caught = !error.description().isEmpty();
    }
    QVERIFY(caught);
}

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
